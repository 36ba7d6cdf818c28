#pragma once
// Settings files (colours, options, pick lists, templates) are replaced whole:
// the new content goes to a temporary file that takes the file's name only
// once everything is written.

#include <QIODevice>
#include <QString>
#include <functional>

namespace vb {

// False when the file could not be written; the old file then stays as it was.
bool saveSettingsFile(const QString& fileName, const std::function<bool(QIODevice&)>& write);

} // namespace vb
