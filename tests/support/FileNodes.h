#pragma once
// What a user or another program may leave under a file's name instead of a
// file: a FIFO, a Unix socket, a folder, a link to a FIFO, a device. Tests
// make them and check afterwards that each is still what it was.

#include <QByteArray>
#include <QString>
#include <map>

namespace vb::test {

enum class FileNode { Fifo, Socket, Folder, LinkToFifo, Device };

// Every kind, named for the rows of a test table.
struct NamedNode {
    const char* name;
    FileNode node;
};
inline constexpr NamedNode kFileNodes[] = {
    {"fifo", FileNode::Fifo},     {"socket", FileNode::Socket},
    {"folder", FileNode::Folder}, {"link to a fifo", FileNode::LinkToFifo},
    {"device", FileNode::Device},
};

// Makes the node under path (a link's FIFO goes beside it); false, with the
// reason in why, when it cannot be made (a device needs root).
bool makeNode(const QString& path, FileNode node, QString* why = nullptr);

// What stands under the path, links and folders described with what they
// lead to or hold, so that two descriptions differ when anything changed.
QByteArray describeNode(const QString& path);
// Every entry of a folder, described so.
std::map<QString, QByteArray> describeFolder(const QString& dir);

} // namespace vb::test
