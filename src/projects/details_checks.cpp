/*
 * Checks what was entered for a project and reports the first thing wrong, as a check number, a
 * message and the field to focus. CheckDetails runs the tests in a fixed order: name, code, mask,
 * directory, backup directory. Some entries are tidied on the way: name and code are changed in
 * place as they are tested, the two directories only once everything has passed. The backup tests
 * compare paths in two forms and can also be called on their own.
 */
#include "projects/details_checks.h"

#include "base/path_utils.h"
#include "projects/key_filters.h"
#include "projects/project_paths.h"
#include "projects/project_table.h"

#include <QCoreApplication>

namespace vs {

namespace {

// QT_TRANSLATE_NOOP only marks these texts for the translation tools; translate() looks them up
// when a check fails. Both must give the same context, "vs::DetailsChecks", or the untranslated
// text is shown.
const char* const kNameMissing = QT_TRANSLATE_NOOP(
    "vs::DetailsChecks", "The project name is missing. Each defined project must have a name.");
const char* const kNameExists = QT_TRANSLATE_NOOP("vs::DetailsChecks",
    "The project name you entered already exists. Each defined project name must be unique.");
const char* const kCodeMissing = QT_TRANSLATE_NOOP(
    "vs::DetailsChecks", "The project code is missing. Each defined project must have a code.");
const char* const kCodeCharacters = QT_TRANSLATE_NOOP(
    "vs::DetailsChecks", "The project code may contain only the letters A to Z and the digits 0 to 9.");
const char* const kMaskCharacters = QT_TRANSLATE_NOOP("vs::DetailsChecks",
    "The HTML file mask may not contain blanks, line breaks or "
    "any of the characters < > \" \\ / : |.");
const char* const kCodeExists = QT_TRANSLATE_NOOP("vs::DetailsChecks",
    "The project code you entered already exists. Each defined project code must be unique.");
const char* const kDirectoryInaccessible = QT_TRANSLATE_NOOP("vs::DetailsChecks",
    "Unable to access the specified directory. Make sure that the full path of an existing directory is "
    "specified.");
const char* const kBackupIsProject = QT_TRANSLATE_NOOP(
    "vs::DetailsChecks", "The backup directory must be different from the project directory.");
const char* const kBackupBelowProject = QT_TRANSLATE_NOOP("vs::DetailsChecks",
    "The backup directory may not exist below the project "
    "directory when Include subdirectories is selected.");

// Names of files are compared as the platform's file system compares them.
constexpr Qt::CaseSensitivity kPathCase =
#ifdef Q_OS_WIN
    Qt::CaseInsensitive;
#else
    Qt::CaseSensitive;
#endif

// Two forms of a directory: as written (absolute and cleaned, so that
// "/web/./old" and "/web//old" are /web/old) and as the file system finds it
// (symlinks resolved). The walk follows directory symlinks, so a backup
// directory is inside the project when either form says so.
struct ComparablePaths {
    // Both forms end in a separator, or are both empty when the path has no absolute form.
    QString written;
    QString real;
};

ComparablePaths comparablePaths(const QString& path)
{
    const QString written = AbsoluteDirectory(path);
    if (written.isEmpty())
        return {};
    // The closing separator lets pathBelow compare whole names: "/web/" does not start
    // "/web2/old/", while "/web" without it would start "/web2/old".
    return { AddBackslash(written), AddBackslash(RealDirectory(written)) };
}

bool samePath(const QString& a, const QString& b)
{
    return a.compare(b, kPathCase) == 0;
}

// A directory counts as below itself here, so callers that need the difference must test samePath
// first.
bool pathBelow(const QString& path, const QString& directory)
{
    return path.startsWith(directory, kPathCase);
}

// The key filter's rule over the whole code: small letters become capitals;
// false when any character is refused.
bool codeByKeyRule(QString& code)
{
    // The code is overwritten only after the refusal count is known, so a refused one keeps the
    // characters the user entered.
    const FilteredText filtered = FilterCodeText(code, 0);
    if (filtered.refused > 0)
        return false;
    code = filtered.text;
    return true;
}

// Rows count from 1 up to and including intProjectCount. The edited row is skipped so that a
// project may keep its own name and code. Case is ignored: "Docs" clashes with "DOCS".
bool otherRowHas(const ProjectTable& table, int editedRow, int column, const QString& value)
{
    for (int row = 1; row <= table.intProjectCount; ++row) {
        if (row != editedRow && table.field(column, row).compare(value, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The number names the check, not the message: 4 covers both a missing code and one with wrong
// characters, and 7 both mask failures.
DetailsCheckResult failure(int check, const QString& message, DetailsFocus focus)
{
    return { check, message, focus };
}

DetailsCheckResult badName(const ProjectTable& table, int editedRow, DetailsEntries& entries)
{
    // Trimmed in place before the tests, so that " Docs " is found equal to an existing "Docs" and
    // the caller gets the trimmed name back.
    entries.name = entries.name.trimmed();
    if (entries.name.isEmpty())
        return failure(1, QCoreApplication::translate("vs::DetailsChecks", kNameMissing), DetailsFocus::Name);
    if (entries.name.compare(kReservedName, Qt::CaseInsensitive) == 0)
        return failure(2,
            QCoreApplication::translate("vs::DetailsChecks", "The project name ") + kReservedName
                + QCoreApplication::translate(
                    "vs::DetailsChecks", " is a reserved name. Please enter a different one."),
            DetailsFocus::Name);
    if (otherRowHas(table, editedRow, colName, entries.name))
        return failure(3, QCoreApplication::translate("vs::DetailsChecks", kNameExists), DetailsFocus::Name);
    return {};
}

DetailsCheckResult badCode(const ProjectTable& table, int editedRow, DetailsEntries& entries)
{
    // Trimming has to come before the character rule, and that rule before the two comparisons. A
    // code entered as " ab1 " is then compared, and handed back, as "AB1".
    entries.code = entries.code.trimmed();
    if (entries.code.isEmpty())
        return failure(4, QCoreApplication::translate("vs::DetailsChecks", kCodeMissing), DetailsFocus::Code);
    // Typed text is filtered as it is entered; text set by other means (an
    // input method, the accessibility interface) is not, and a code outside
    // A-Z 0-9 names a settings section that does not read back.
    if (!codeByKeyRule(entries.code))
        return failure(
            4, QCoreApplication::translate("vs::DetailsChecks", kCodeCharacters), DetailsFocus::Code);
    if (entries.code.compare(kReservedCode, Qt::CaseInsensitive) == 0)
        return failure(5,
            QCoreApplication::translate("vs::DetailsChecks", "The project code ") + kReservedCode
                + QCoreApplication::translate(
                    "vs::DetailsChecks", " is a reserved code. Please enter a different one."),
            DetailsFocus::Code);
    if (otherRowHas(table, editedRow, colCode, entries.code))
        return failure(6, QCoreApplication::translate("vs::DetailsChecks", kCodeExists), DetailsFocus::Code);
    return {};
}

} // namespace

bool BackupIsProjectDirectory(const QString& backup, const QString& directory)
{
    const ComparablePaths b = comparablePaths(backup);
    const ComparablePaths d = comparablePaths(directory);
    if (b.written.isEmpty() || d.written.isEmpty())
        return false;
    // One matching form is enough. If /bak is a symlink to /web, the written forms differ but both
    // real forms are /web, so the two count as the same directory.
    return samePath(b.written, d.written) || samePath(b.real, d.real);
}

bool BackupLiesBelowProject(const QString& backup, const QString& directory)
{
    const ComparablePaths b = comparablePaths(backup);
    const ComparablePaths d = comparablePaths(directory);
    // Without an absolute form on both sides there is nothing to compare. The answer must be false
    // here, because every path starts with an empty one.
    if (b.written.isEmpty() || d.written.isEmpty())
        return false;
    // A symlink /web/old that leads to /srv/old is below /web as written, though its real form is
    // not. It still counts, since a walk of /web would follow it.
    return pathBelow(b.written, d.written) || pathBelow(b.real, d.real);
}

DetailsCheckResult CheckDetails(
    const ProjectTable& table, int editedRow, DetailsEntries& entries, const DetailsProbes& probes)
{
    if (auto result = badName(table, editedRow, entries); !result.passed())
        return result;
    if (auto result = badCode(table, editedRow, entries); !result.passed())
        return result;
    // A trimmed copy: entries.mask itself keeps its blanks.
    const QString mask = entries.mask.trimmed();
    // This failure carries an empty message, unlike the character test after it, so a caller
    // cannot take an empty text to mean success.
    if (!probes.validateMask(mask))
        return failure(7, QString(), DetailsFocus::Mask);
    if (FilterMaskText(mask, 0).refused > 0)
        return failure(
            7, QCoreApplication::translate("vs::DetailsChecks", kMaskCharacters), DetailsFocus::Mask);
    // Held in a local variable for now; a failure further down leaves the directory as it was
    // typed.
    const QString directory = AbsoluteDirectory(entries.directory);
    if (!probes.isDirAccessible(directory))
        return failure(8, QCoreApplication::translate("vs::DetailsChecks", kDirectoryInaccessible),
            DetailsFocus::Directory);
    // Must come before the next test, which would also match equal directories and report them as
    // 10 instead of 9.
    if (BackupIsProjectDirectory(entries.backupTo, entries.directory))
        return failure(
            9, QCoreApplication::translate("vs::DetailsChecks", kBackupIsProject), DetailsFocus::Backup);
    // Without subdirectories the walk never enters a backup directory below the project, so that
    // place is allowed.
    if (entries.includeSubdirectories && BackupLiesBelowProject(entries.backupTo, entries.directory))
        return failure(
            10, QCoreApplication::translate("vs::DetailsChecks", kBackupBelowProject), DetailsFocus::Backup);
    // Everything has passed, so both directories are replaced by their absolute forms.
    entries.directory = directory;
    entries.backupTo = AbsoluteDirectory(entries.backupTo);
    return {};
}

} // namespace vs
