#pragma once
// modems.inf, the list of known modems with their command strings: line 1 is
// a title; the lines after it up to the first empty line name the modems;
// a line "[name]" anywhere starts that modem's section, which runs to the
// next empty line and holds "InitCmd=", "HangupCmd=" and "ConfigCmd=" lines.
// Lines may end in CR LF or LF alone.

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QList>
#include <QString>
#include <optional>

namespace vb {

struct ModemCommands {
    QByteArray init;
    QByteArray hangUp;
    QByteArray config;
    bool operator==(const ModemCommands&) const = default;
};

class ModemList {
public:
    static const QString kFileName; // modems.inf
    // Longest line taken; the rest of a longer line is dropped.
    static constexpr int kMaxLine = 1024;
    // Names and command strings are cut to what the dialog's fields hold.
    static constexpr int kMaxText = 127;
    // A line count beyond any real modem list; the rest of the file is not read.
    static constexpr int kMaxLines = 100000;
    static const QByteArray kDefaultInit;   // ATZ^M
    static const QByteArray kDefaultHangUp; // ~~~+++ATH0^M
    static const QByteArray kDefaultConfig; // ATE1Q0M1X1V1^M

    void read(QIODevice& device);
    // Empty when the file cannot be opened.
    static std::optional<ModemList> load(const QString& path);

    // The modem names in file order.
    const QList<QByteArray>& names() const { return m_names; }
    // The commands of the first section of exactly this name, with the
    // defaults for keys it lacks; empty when there is no such section.
    std::optional<ModemCommands> commands(QByteArrayView name) const;

private:
    QList<QByteArray> m_lines;
    QList<QByteArray> m_names;
};

} // namespace vb
