#pragma once
// Files as the whole-program tests lay them out before a run and read them
// back after it.

#include <QByteArray>
#include <QFile>
#include <QString>

namespace vb::test {

inline QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

inline bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.flush();
}

} // namespace vb::test
