#pragma once
// Files copied from a DOS disk arrive with their names in any case: DATA.DAT
// for DATA.dat, LIST1.CMB for LIST1.cmb. The program looks for its own name
// first and takes such a name only when that one is missing, so a file is read
// and written back under the one name it already has.

#include <QString>

namespace vb {

// The path of name in directory: the exact name when an entry has it (a
// dangling link included), else the first entry, in name order, that matches
// it without regard to ASCII letter case, else the exact name.
QString lookUpFile(const QString& directory, const QString& name);

// A read-only file the program ships (modems.inf): the directory's own,
// found as lookUpFile() finds it, comes first; else the one in the starter
// directory; else the directory's exact name.
QString lookUpStarterFile(const QString& directory, const QString& starterDirectory,
                          const QString& name);

} // namespace vb
