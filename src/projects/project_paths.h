#pragma once

#include <QString>

namespace vs {

// A project's directories as they are stored and compared.

// The path trimmed of blanks, made absolute against the process's current
// directory and cleaned ("/web/./old//" gives "/web/old"); empty stays empty.
// Stored this way, a project never depends on where the program was started
// or where the directory browser left the current directory.
QString AbsoluteDirectory(const QString& path);

// The directory the path names on disk, symlinks resolved: the deepest part
// of it that exists is resolved and the rest is appended, so a directory that
// is still to be made compares right too. Empty stays empty.
QString RealDirectory(const QString& path);

} // namespace vs
