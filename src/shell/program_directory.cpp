/*
 * Picks the one directory the program works in and makes sure it can be written. The candidates
 * are tried in a fixed order, and a directory chosen in place of the executable's own is filled
 * with the files it lacks before its path is returned. Each failure comes back as an empty path
 * with a text for the user.
 */
#include "shell/program_directory.h"

#include "shell/path_utils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace vs {

namespace {

bool isWritableDirectory(const QString& dir)
{
    // Creating a file in a directory takes both write and search permission, so one without the
    // other is not enough.
    return ::access(QFile::encodeName(dir).constData(), W_OK | X_OK) == 0;
}

void seed(const QString& from, const QString& to)
{
    QDir source(from);
    const QStringList names
        = source.entryList({ QStringLiteral("*.vtd"), QStringLiteral("SPELL.HLP") }, QDir::Files);
    // Canonical paths also match when one directory is reached through a symbolic link; copying
    // onto itself would be pointless.
    if (QFileInfo(from).canonicalFilePath() == QFileInfo(to).canonicalFilePath())
        return;
    for (const QString& name : names) {
        // A file already there is kept, even if the executable's copy differs.
        if (!QFileInfo::exists(to + name))
            QFile::copy(source.filePath(name), to + name);
    }
}

} // namespace

ProgramDirectory ResolveProgramDirectory(
    const QString& homeVariable, const QString& executableDir, const QString& userDataDir)
{
    if (!homeVariable.isEmpty()) {
        const QFileInfo info(homeVariable);
        if (info.exists() && !info.isDir())
            return { {},
                QStringLiteral("VERISCRIBE_HOME names %1, which is not a directory.").arg(homeVariable) };
        if (!info.exists() && !QDir().mkpath(homeVariable))
            return { {},
                QStringLiteral("The program directory %1 named by VERISCRIBE_HOME could not be created.")
                    .arg(homeVariable) };
        const QString dir = QFileInfo(homeVariable).absoluteFilePath();
        if (!isWritableDirectory(dir))
            return { {},
                QStringLiteral("The program directory %1 named by VERISCRIBE_HOME cannot be written.")
                    .arg(homeVariable) };
        // A fresh program directory gets the help file and the manifests it needs.
        seed(AddBackslash(executableDir), AddBackslash(dir));
        return { AddBackslash(dir), {} };
    }
    if (isWritableDirectory(executableDir))
        return { AddBackslash(QFileInfo(executableDir).absoluteFilePath()), {} };
    // The order counts: the directory is created before it is tested, and an empty name stops the
    // chain before mkpath sees it.
    if (userDataDir.isEmpty() || !QDir().mkpath(userDataDir) || !isWritableDirectory(userDataDir))
        return { {},
            QStringLiteral("Neither the program directory %1 nor the data directory %2 can be written.")
                .arg(executableDir, userDataDir) };
    const QString dir = AddBackslash(QFileInfo(userDataDir).absoluteFilePath());
    seed(AddBackslash(executableDir), dir);
    return { dir, {} };
}

} // namespace vs
