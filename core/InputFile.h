#pragma once
// The one way into a file that the user or another program may have put in
// place: the book, the settings and lists, the files to import.
//
// The name is opened without waiting (a FIFO with nobody writing to it would
// otherwise hold the program up for good, and a device may never end), and
// the open descriptor, not the name, is asked what it is, so nothing can be
// swapped in between. Only a regular file is read. A FIFO, a device, a socket
// or a folder, also at the end of a link, is a file that cannot be opened.
//
// Reading ends at the size the file had when it was opened, or earlier at the
// limit its reader gives for its kind of file: no reader runs on for a file
// that keeps growing.

#include <QIODevice>
#include <QString>

namespace vb {

class InputFile : public QIODevice {
public:
    enum class Kind { Missing, Regular, Folder, Other };

    // Far beyond any book the record list can hold.
    static constexpr qint64 kBookLimit = qint64(1) << 30;
    // Far beyond any settings file or list the program writes.
    static constexpr qint64 kSettingsLimit = qint64(64) << 20;
    // Far beyond the contact files of phones and mail programs, photos and all.
    static constexpr qint64 kImportLimit = qint64(4) << 30;

    // Opens the file read-only when it is a regular file this process may
    // read; isOpen() tells.
    InputFile(const QString& name, qint64 limit);
    ~InputFile() override;
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // What stood under the name, links followed (Missing also when it could
    // not be looked at): a Regular file that is not open was not ours to read.
    Kind kind() const { return m_kind; }
    // The file is longer than the limit: it reads as if it ended there.
    bool isCut() const { return m_cut; }
    // The open file belongs to this process's user and nobody else may read
    // or write it (for a file that holds a secret).
    bool isPrivate() const { return m_private; }

    // What the name leads to now, links followed, without opening it.
    static Kind kindOf(const QString& name);

    bool isSequential() const override { return false; }
    qint64 size() const override { return m_size; }
    bool seek(qint64 pos) override;
    void close() override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 maxSize) override;

private:
    int m_fd = -1;
    Kind m_kind = Kind::Missing;
    qint64 m_size = 0;
    qint64 m_offset = 0;
    bool m_cut = false;
    bool m_private = false;
};

} // namespace vb
