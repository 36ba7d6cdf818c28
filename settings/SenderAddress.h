#pragma once
// One stored return address: five lines, any of them empty, each as long as
// the envelope dialog's edits take.

#include <QByteArray>
#include <array>

namespace vb {

struct SenderAddress {
    static constexpr int kLineCount = 5;
    static constexpr int kMaxLine = 39;

    std::array<QByteArray, kLineCount> lines;

    const QByteArray& key() const { return lines[0]; }
    bool operator==(const SenderAddress&) const = default;
};

} // namespace vb
