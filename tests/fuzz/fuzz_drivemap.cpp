// Fuzz target for the drive map's path conversions. An input starting with
// '/' is a native path below C:'s folder; anything else is a DOS path. A DOS
// path becomes a native one only inside its drive's folder, and converts back
// to itself; a native path inside a drive converts to a DOS path that leads
// back to it.

#include "platform/DriveMap.h"

#include "platform/Codec.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

struct Drives {
    QTemporaryDir root;
    QString home;
    QString other;
    std::optional<vb::DriveMap> map;

    Drives() {
        if (!root.isValid())
            std::abort();
        const QDir r(root.path());
        home = root.filePath(QStringLiteral("home"));
        other = root.filePath(QStringLiteral("other"));
        for (const char* dir :
             {"home/VELLBOOK/HELP", "home/Reports", "other/Book Files", "dosdevices"})
            r.mkpath(QString::fromLatin1(dir));
        QFile(home + QStringLiteral("/VELLBOOK/DATA.DAT")).open(QIODevice::WriteOnly);
        const QString dosdevices = root.filePath(QStringLiteral("dosdevices"));
        QFile::link(other, dosdevices + QStringLiteral("/d:"));
        QFile::link(QStringLiteral("/dev/ttyUSB0"), dosdevices + QStringLiteral("/com1"));
        map.emplace(home, dosdevices);
    }
};

bool inside(const QString& folder, const QString& path) {
    return path == folder || path.startsWith(folder + QLatin1Char('/'));
}

// "c:\A\b\" -> "C:\A\b": the form toDos gives.
QString plainDos(QByteArrayView dos) {
    QString s = vb::Codec::toUnicode(dos);
    s[0] = s[0].toUpper();
    if (s.endsWith(QLatin1Char('\\')))
        s.chop(1);
    return s;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Drives drives;
    const vb::DriveMap& map = *drives.map;
    const QByteArrayView input(reinterpret_cast<const char*>(data), qsizetype(size));

    if (!input.isEmpty() && input[0] == '/') {
        const QString native = drives.home + QString::fromUtf8(input.data(), input.size());
        const auto dos = map.toDos(native);
        if (!dos)
            return 0;
        if (dos->size() < 2 || dos->at(1) != ':' || dos->contains('/'))
            std::abort();
        if (const auto back = map.toNative(*dos)) {
            const QString expected = QDir::cleanPath(native);
            if (back->compare(expected, Qt::CaseInsensitive) != 0)
                std::abort();
        }
        return 0;
    }

    const auto native = map.toNative(input);
    if (!native)
        return 0;
    const char letter = char(input[0] & ~0x20);
    const QString folder = letter == 'C' ? drives.home : drives.other;
    if ((letter != 'C' && letter != 'D') || !inside(folder, *native) ||
        QDir::cleanPath(*native) != *native)
        std::abort();
    // Control characters never reach a native name.
    for (QChar ch : *native) {
        if (ch.unicode() < 0x20)
            std::abort();
    }
    const auto dos = map.toDos(*native);
    if (!dos)
        return 0; // a name without a Windows-1252 form
    if (vb::Codec::toUnicode(*dos).compare(plainDos(input), Qt::CaseInsensitive) != 0)
        std::abort();
    if (map.toNative(*dos) != native)
        std::abort();
    return 0;
}
