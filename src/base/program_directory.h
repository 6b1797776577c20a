#pragma once

#include <QString>

namespace vs {

inline const QString kSettingsFileName = QStringLiteral("htmlquil.ini");

struct ProgramDirectory {
    QString path; // with a trailing separator; empty on failure
    QString error; // for the user, when path is empty
};

// Where the program keeps its settings, help file and dictionaries:
// VERISCRIBE_HOME when set (created when missing; it must be a writable
// directory), else the per-user data directory, so that rebuilding or
// reinstalling the program never touches the user's projects. Only when
// that cannot be used does the executable's own directory serve.
//
// The directory chosen is seeded from the executable's: the dictionary
// manifests it lacks and the help file of this version. The first time the
// per-user directory is used, the settings and custom dictionaries that an
// earlier version kept beside the executable are copied over.
ProgramDirectory ResolveProgramDirectory(
    const QString& homeVariable, const QString& executableDir, const QString& userDataDir);

// Where the files shipped with the program (manifests, help files,
// translations) are: an installed copy keeps them in share/veriscribe beside
// its bin directory, under whatever prefix it was installed; a copy in the
// build folder has them next to the executable.
QString ShippedDataDirectory(const QString& executableDir);

} // namespace vs
