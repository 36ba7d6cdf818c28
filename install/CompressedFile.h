#pragma once
// Files on the distribution disk, compressed in the SZDD format of the old
// compression tool or stored as they are. Expansion goes through libmspack.

#include <QByteArray>
#include <QString>
#include <optional>

namespace vb {

class CompressedFile {
public:
    struct Info {
        bool compressed = false;
        // The character the compressor replaced with "_" (0 when none).
        char missing = 0;
        // Bytes the file expands to.
        qint64 length = 0;
    };

    // Empty when the file cannot be read or its compressed header is damaged.
    static std::optional<Info> inspect(const QString& path);

    // Writes the expanded content of source (or a plain copy) to destination,
    // creating or truncating it. False when anything failed, including an
    // expansion that came out shorter than its header says.
    static bool expand(const QString& source, const QString& destination);
};

} // namespace vb
