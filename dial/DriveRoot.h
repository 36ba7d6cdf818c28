#pragma once
// The root folder of the current drive, where files shared by every book
// (the dialling prefixes, the envelope senders) live: the folder of the
// drive that holds the working directory, or the working directory itself
// when no drive holds it.

#include "platform/DriveMap.h"

#include <QString>

namespace vb {

QString currentDriveRoot(const DriveMap& drives, const QString& workingDirectory);

} // namespace vb
