#pragma once
// Files on the distribution disk, compressed in the SZDD format of the old
// compression tool (either of its two headers) or stored as they are. Only
// regular files inside the distribution folder are read (DistSource).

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
        // Bytes the file expands to: the header's length, or a plain file's size.
        qint64 length = 0;
    };

    // Empty when the file cannot be read or its compressed header is damaged.
    static std::optional<Info> inspect(const QString& path);

    // Writes the expanded content of source (or a plain copy) to destination,
    // creating or truncating it. Never writes more than the length inspect()
    // gives: a file that would grow past it is stopped there. False when
    // anything failed, including content longer or shorter than that length.
    static bool expand(const QString& source, const QString& destination);
};

} // namespace vb
