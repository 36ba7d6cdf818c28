#pragma once
// The files a first run on an empty directory leaves at exit, byte by byte,
// written out by hand from their layouts.

#include <QByteArray>
#include <QString>
#include <initializer_list>
#include <utility>
#include <vector>

namespace vb::test {

inline QByteArray le16(int v) {
    QByteArray b;
    b.append(char(v & 0xFF));
    b.append(char((v >> 8) & 0xFF));
    return b;
}

inline QByteArray le32(int v) {
    return le16(v & 0xFFFF) + le16((v >> 16) & 0xFFFF);
}

inline QByteArray counted(const QByteArray& text) {
    return le16(int(text.size())) + text;
}

// Sixteen palette indexes: black on teal buttons, black on yellow labels,
// light grey pages; the detail page's black on cyan, navy labels.
inline QByteArray defaultColorFile() {
    QByteArray b;
    for (int v : {15, 11, 15, 3, 1, 1, 1, 15, 2, 15, 0, 12, 1, 1, 1, 1})
        b += le32(v);
    return b;
}

inline QByteArray defaultOptionsFile() {
    QByteArray b;
    for (int v : {0, 1, 0, 0, 1, 0, 0, 1, 0}) // MM/DD/YY, COM2, Tone
        b += le16(v);
    for (int v : {0, 0, 1, 2}) // sort by Company Name; company, first, last
        b += le16(v);
    for (int i = 0; i < 5; ++i)
        b += counted({});
    b += le16(5000);
    b += counted("ATZ^M");
    b += counted("~~~+++ATH0^M");
    b += counted("ATE1Q0M1X1V1^M");
    b += counted("Default");
    return b;
}

// A pick list holding only "Unknown": count 1, capacity 1, growth 1.
inline QByteArray unknownOnlyListFile() {
    return le16(1) + le16(1) + le16(1) + counted("Unknown") + QByteArray(1, '\0');
}

inline QByteArray emptyBookFile() {
    const QByteArray signature("Vellumark Address Book");
    return le16(0xFE20) + QByteArray(1, char(signature.size())) + signature + QByteArray(2, '\0') +
           le16(0) + le16(1) + le16(1) + QByteArray(1, '\1');
}

// Every file of the first exit, by name.
inline std::vector<std::pair<QString, QByteArray>> firstExitFiles() {
    std::vector<std::pair<QString, QByteArray>> files = {
        {QStringLiteral("color.lst"), defaultColorFile()},
        {QStringLiteral("quorvan.opt"), defaultOptionsFile()},
        {QStringLiteral("DATA.dat"), emptyBookFile()},
    };
    for (int i = 1; i <= 6; ++i)
        files.push_back({QStringLiteral("LIST%1.cmb").arg(i), unknownOnlyListFile()});
    return files;
}

} // namespace vb::test
