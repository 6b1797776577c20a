#include "projects/details_checks.h"

#include "projects/project_table.h"
#include "shell/path_utils.h"

#include <QDir>

namespace vs {

namespace {

const QString kNameMissing
    = QStringLiteral("The project name is missing. Each defined project must have a name.");
const QString kNameExists = QStringLiteral(
    "The project name you entered already exists. Each defined project name must be unique.");
const QString kCodeMissing
    = QStringLiteral("The project code is missing. Each defined project must have a code.");
const QString kCodeExists = QStringLiteral(
    "The project code you entered already exists. Each defined project code must be unique.");
const QString kDirectoryInaccessible = QStringLiteral(
    "Unable to access the specified directory. Make sure that the full path of an existing directory is "
    "specified.");
const QString kBackupIsProject
    = QStringLiteral("The backup directory must be different from the project directory.");
const QString kBackupBelowProject = QStringLiteral("The backup directory may not exist below the project "
                                                   "directory when Include subdirectories is selected.");

// Names of files are compared as the platform's file system compares them.
constexpr Qt::CaseSensitivity kPathCase =
#ifdef Q_OS_WIN
    Qt::CaseInsensitive;
#else
    Qt::CaseSensitive;
#endif

QString comparablePath(const QString& path)
{
    const QString trimmed = path.trimmed();
    if (trimmed.isEmpty())
        return {};
    // "/web/./old" and "/web//old" name the same directory as "/web/old".
    return AddBackslash(QDir::cleanPath(trimmed));
}

bool otherRowHas(const ProjectTable& table, int editedRow, int column, const QString& value)
{
    for (int row = 1; row <= table.intProjectCount; ++row) {
        if (row != editedRow && table.field(column, row).compare(value, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

DetailsCheckResult failure(int check, const QString& message, DetailsFocus focus)
{
    return { check, message, focus };
}

DetailsCheckResult badName(const ProjectTable& table, int editedRow, DetailsEntries& entries)
{
    entries.name = entries.name.trimmed();
    if (entries.name.isEmpty())
        return failure(1, kNameMissing, DetailsFocus::Name);
    if (entries.name.compare(kReservedName, Qt::CaseInsensitive) == 0)
        return failure(2,
            QStringLiteral("The project name ") + kReservedName
                + QStringLiteral(" is a reserved name. Please enter a different one."),
            DetailsFocus::Name);
    if (otherRowHas(table, editedRow, colName, entries.name))
        return failure(3, kNameExists, DetailsFocus::Name);
    return {};
}

DetailsCheckResult badCode(const ProjectTable& table, int editedRow, DetailsEntries& entries)
{
    entries.code = entries.code.trimmed();
    if (entries.code.isEmpty())
        return failure(4, kCodeMissing, DetailsFocus::Code);
    if (entries.code.compare(kReservedCode, Qt::CaseInsensitive) == 0)
        return failure(5,
            QStringLiteral("The project code ") + kReservedCode
                + QStringLiteral(" is a reserved code. Please enter a different one."),
            DetailsFocus::Code);
    if (otherRowHas(table, editedRow, colCode, entries.code))
        return failure(6, kCodeExists, DetailsFocus::Code);
    return {};
}

} // namespace

bool BackupIsProjectDirectory(const QString& backup, const QString& directory)
{
    const QString b = comparablePath(backup);
    return !b.isEmpty() && b.compare(comparablePath(directory), kPathCase) == 0;
}

bool BackupLiesBelowProject(const QString& backup, const QString& directory)
{
    const QString b = comparablePath(backup);
    const QString d = comparablePath(directory);
    return !b.isEmpty() && !d.isEmpty() && b.startsWith(d, kPathCase);
}

DetailsCheckResult CheckDetails(
    const ProjectTable& table, int editedRow, DetailsEntries& entries, const DetailsProbes& probes)
{
    if (auto result = badName(table, editedRow, entries); !result.passed())
        return result;
    if (auto result = badCode(table, editedRow, entries); !result.passed())
        return result;
    if (!probes.validateMask(entries.mask.trimmed()))
        return failure(7, QString(), DetailsFocus::Unchanged);
    if (!probes.isDirAccessible(entries.directory.trimmed()))
        return failure(8, kDirectoryInaccessible, DetailsFocus::Directory);
    if (BackupIsProjectDirectory(entries.backupTo, entries.directory))
        return failure(9, kBackupIsProject, DetailsFocus::Backup);
    if (entries.includeSubdirectories && BackupLiesBelowProject(entries.backupTo, entries.directory))
        return failure(10, kBackupBelowProject, DetailsFocus::Backup);
    return {};
}

} // namespace vs
