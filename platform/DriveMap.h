#pragma once
// DOS drive letters and serial ports on a system that has neither.
//
// Drive C: is the user's home folder unless configured otherwise; further
// letters (and C: itself) and the ports COM1-COM4 are configured the way Wine
// does it: a folder of symbolic links named "d:", "com1", ... pointing at a
// folder or a device. Paths keep their DOS form ("C:\VELLBOOK\") inside the
// programs and become native paths only here.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <optional>

namespace vb {

class DriveMap {
public:
    // home is C:'s folder when dosdevices has no "c:" entry.
    DriveMap(QString home, QString dosdevices);
    virtual ~DriveMap() = default;
    DriveMap(const DriveMap&) = default;
    DriveMap& operator=(const DriveMap&) = default;

    // The user's home and ~/.config/vellbook/dosdevices (XDG config home).
    static DriveMap standard();
    static QString standardDosdevices();

    // The folder a letter stands for (no trailing slash; "/" for the root), or
    // empty when the letter is not mapped. Letters are taken in either case.
    std::optional<QString> folder(char letter) const;
    // Whether the mapped folder exists and can be entered.
    bool canEnter(char letter) const;
    // Bytes free on the file system of the letter's folder; empty when unknown.
    // Virtual so that tests can run out of room without filling a disk.
    virtual std::optional<quint64> freeSpace(char letter) const;
    // Letters A-Z whose folders can be entered, in order.
    QList<char> enterableDrives() const;

    // "C:\VELLBOOK\HELP\" -> "<home>/VELLBOOK/HELP". Each part is matched to an
    // existing entry ignoring letter case when no entry has the exact name, as
    // DOS names are. Empty for anything that is not "X:" followed by
    // backslash-separated names, and for ".", ".." or "/" in a part, so a path
    // never leaves its drive's folder.
    std::optional<QString> toNative(QByteArrayView dosPath) const;
    // The reverse: the drive whose folder holds path (the deepest one when
    // folders nest) and the path below it, "C:\VELLBOOK" or "C:" for the
    // folder itself. Empty when no drive holds it or a name has no
    // Windows-1252 form.
    std::optional<QByteArray> toDos(const QString& nativePath) const;
    std::optional<char> driveOf(const QString& nativePath) const;

    // Device path of COM1..COM4: the "comN" entry's target, /dev/ttyS(N-1)
    // by default. Empty for other numbers.
    std::optional<QString> comPort(int number) const;

    const QString& home() const { return m_home; }
    const QString& dosdevices() const { return m_dosdevices; }

private:
    std::optional<QString> entryTarget(const QString& name) const;

    QString m_home;
    QString m_dosdevices;
};

} // namespace vb
