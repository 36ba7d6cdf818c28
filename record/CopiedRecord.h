#pragma once
// The record texts Copy Record leaves for Paste Record: the nineteen texts of
// a saved page, the date in stored form. It belongs to the open book and is
// cleared when another book takes its place.

#include <QByteArray>
#include <array>
#include <optional>

namespace vb {

class CopiedRecord {
public:
    using Texts = std::array<QByteArray, 19>;

    bool isSet() const { return m_texts.has_value(); }
    const Texts& texts() const { return *m_texts; }
    void set(const Texts& texts) { m_texts = texts; }
    void clear() { m_texts.reset(); }

private:
    std::optional<Texts> m_texts;
};

} // namespace vb
