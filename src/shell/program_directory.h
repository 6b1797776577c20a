#pragma once

#include <QString>

namespace vs {

struct ProgramDirectory {
    QString path; // with a trailing separator; empty on failure
    QString error; // for the user, when path is empty
};

// Where the program keeps its settings, help file and dictionaries:
// VERISCRIBE_HOME when set (created when missing; it must be a writable
// directory), else the executable's directory, or the per-user data
// directory when that cannot be written (an installed copy). A directory
// other than the executable's is seeded with the help file and the
// dictionary manifests it lacks.
ProgramDirectory ResolveProgramDirectory(
    const QString& homeVariable, const QString& executableDir, const QString& userDataDir);

} // namespace vs
