#pragma once

#include <QString>

namespace vs {

// The platform's separator ("/" here); "\" is accepted where a path is taken apart.
inline constexpr QChar kSeparator = QLatin1Char('/');

// Empty for an empty or blank path; otherwise the path with one trailing separator.
QString AddBackslash(const QString& path);

// Opens the file for reading and closes it at once:
// 0 opened, 1 missing (the directory exists), 2 bad name or path, refused
// access, a directory, or a name too long, 3 device or input/output error,
// 4 anything else.
int TestFileOpen(const QString& file);

// The text after the last "/" or "\" (a final separator gives ""), trimmed.
QString GetFileNamePart(const QString& path);

// Creates every missing directory along an absolute path; false when the
// path is not absolute, is the root or starts with two separators, or a
// component cannot be created or the last one exists as a file. Directories
// made before a failure stay.
bool MakeDirectoryPath(const QString& path);

} // namespace vs
