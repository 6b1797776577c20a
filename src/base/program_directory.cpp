#include "base/program_directory.h"

#include "base/file_writer.h"
#include "base/path_utils.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace vs {

namespace {

bool isWritableDirectory(const QString& dir)
{
    return ::access(QFile::encodeName(dir).constData(), W_OK | X_OK) == 0;
}

QByteArray readAll(const QString& path, bool* ok)
{
    QFile file(path);
    *ok = file.open(QIODevice::ReadOnly);
    return *ok ? file.readAll() : QByteArray();
}

// Copies `name` from one directory to the other; `replace` also overwrites a
// copy that differs. A file that cannot be read is left out.
void copyFile(const QString& from, const QString& to, const QString& name, bool replace)
{
    bool ok = false;
    const QByteArray bytes = readAll(from + name, &ok);
    if (!ok)
        return;
    if (QFileInfo::exists(to + name)) {
        bool present = false;
        if (!replace || readAll(to + name, &present) == bytes)
            return;
    }
    WriteFileAtomically(to + name, bytes);
}

bool sameDirectory(const QString& a, const QString& b)
{
    return QFileInfo(a).canonicalFilePath() == QFileInfo(b).canonicalFilePath();
}

// A program directory other than the executable's gets the manifests it
// lacks, and always the help file of this version (the help belongs to the
// program; a manifest may have been edited by the user).
void seed(const QString& from, const QString& to)
{
    if (sameDirectory(from, to))
        return;
    for (const QString& name : QDir(from).entryList({ QStringLiteral("*.vtd") }, QDir::Files))
        copyFile(from, to, name, false);
    for (const QString& name : QDir(from).entryList({ QStringLiteral("SPELL*.HLP") }, QDir::Files))
        copyFile(from, to, name, true);
}

// Settings and custom dictionaries that an earlier version kept beside the
// executable move along once, so the user's projects are not left behind.
void adoptEarlierSettings(const QString& from, const QString& to)
{
    if (sameDirectory(from, to) || QFileInfo::exists(to + kSettingsFileName)
        || !QFileInfo::exists(from + kSettingsFileName))
        return;
    for (const QString& name : QDir(from).entryList({ QStringLiteral("*.vtc") }, QDir::Files))
        copyFile(from, to, name, false);
    copyFile(from, to, kSettingsFileName, false);
}

} // namespace

QString ShippedDataDirectory(const QString& executableDir)
{
    const QString installed
        = QDir::cleanPath(QDir(executableDir).filePath(QStringLiteral(VERISCRIBE_DATA_FROM_BIN)));
    if (QFileInfo::exists(installed + QStringLiteral("/SPELL.HLP")))
        return installed;
    return executableDir;
}

ProgramDirectory ResolveProgramDirectory(
    const QString& homeVariable, const QString& executableDir, const QString& userDataDir)
{
    const QString shipped = AddBackslash(executableDir);
    if (!homeVariable.isEmpty()) {
        const QFileInfo info(homeVariable);
        if (info.exists() && !info.isDir())
            return { {},
                QCoreApplication::translate(
                    "vs::ProgramDirectory", "VERISCRIBE_HOME names %1, which is not a directory.")
                    .arg(homeVariable) };
        if (!info.exists() && !QDir().mkpath(homeVariable))
            return { {},
                QCoreApplication::translate("vs::ProgramDirectory",
                    "The program directory %1 named by VERISCRIBE_HOME could not be created.")
                    .arg(homeVariable) };
        const QString dir = QFileInfo(homeVariable).absoluteFilePath();
        if (!isWritableDirectory(dir))
            return { {},
                QCoreApplication::translate("vs::ProgramDirectory",
                    "The program directory %1 named by VERISCRIBE_HOME cannot be written.")
                    .arg(homeVariable) };
        seed(shipped, AddBackslash(dir));
        return { AddBackslash(dir), {} };
    }
    // The user's projects live apart from the build or installation, which a
    // rebuild or an update may wipe.
    if (!userDataDir.isEmpty() && QDir().mkpath(userDataDir) && isWritableDirectory(userDataDir)) {
        const QString dir = AddBackslash(QFileInfo(userDataDir).absoluteFilePath());
        adoptEarlierSettings(shipped, dir);
        seed(shipped, dir);
        return { dir, {} };
    }
    if (isWritableDirectory(executableDir))
        return { AddBackslash(QFileInfo(executableDir).absoluteFilePath()), {} };
    return { {},
        QCoreApplication::translate("vs::ProgramDirectory",
            "Neither the data directory %1 nor the program directory %2 can be written.")
            .arg(userDataDir, executableDir) };
}

} // namespace vs
