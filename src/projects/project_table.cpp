/*
 * Mirrors the project list of the settings file in rows. The file numbers the projects
 * ("Project1", "Project2" and so on) and stores a code under each number; the code names the
 * section, "Project:" plus the code, that holds the other fields. LoadProjects must run before
 * rows are used, and it rebuilds them all. Saving and removing change the file in one group and
 * keep the rows in step, while the file counts live in memory only.
 */
#include "projects/project_table.h"

#include "base/desktop.h"
#include "base/number_text.h"
#include "base/path_utils.h"
#include "base/settings_store.h"

#include <cmath>

namespace vs {

namespace {

// These names are the format of the settings file. With one of them changed, values stored earlier
// are no longer found and the defaults load instead.
const QString kSettings = QStringLiteral("Settings");
const QString kProjects = QStringLiteral("Projects");
const QString kNumberKey = QStringLiteral("Number of Projects");
const QString kCurrentKey = QStringLiteral("Current Project");

QString projectKey(int n)
{
    return QStringLiteral("Project") + QString::number(n);
}

QString projectSection(const QString& code)
{
    return QStringLiteral("Project:") + code;
}

QString yesNo(bool yes)
{
    return yes ? QStringLiteral("Yes") : QStringLiteral("No");
}

} // namespace

ProjectTable::ProjectTable(SettingsStore& settings, Desktop& desktop)
    : settings_(settings)
    , desktop_(desktop)
{
}

// Returns a reference, so callers must copy a value they need after the row changes or the table
// reloads. The static empty string gives calls outside the table something lasting to refer to.
const QString& ProjectTable::field(int column, int row) const
{
    static const QString kNone;
    if (row < 0 || row >= strProjects.size() || column < 0 || column >= int(ProjectRow().size()))
        return kNone;
    return strProjects[row][column];
}

// Anything but "yes" counts as no, including an empty field or a row outside the table.
bool ProjectTable::isYes(int column, int row) const
{
    return field(column, row).compare(QLatin1String("Yes"), Qt::CaseInsensitive) == 0;
}

// A row outside the table is ignored. Row intProjectCount + 1 lies inside it, so a project not yet
// saved has a place for its count.
void ProjectTable::setFileCount(int row, int count)
{
    if (row >= 0 && row < intFileCount.size())
        intFileCount[row] = count;
}

void ProjectTable::LoadProjects()
{
    PointerHourglass(desktop_);
    const double stored = LeadingNumber(settings_.ReadINI(kSettings, kNumberKey, QStringLiteral("0")));
    qint64 count = std::llabs(RoundHalfEven(stored));
    // The sign is dropped and the size capped: a stored -4 loads 4 projects, a stored 1200 loads
    // 999.
    if (count >= 1000)
        count = kMaxProjects;

    // At least one project row, plus row 0 and spare rows: 5 projects give 8 rows, indexes 0 to 7,
    // so row 6 is ready for a new project.
    const int rows = int(std::max<qint64>(count, 1)) + 3;
    strProjects = QVector<ProjectRow>(rows);
    intFileCount.resize(rows); // keeps the counts already held, by row

    // With no project stored, row 1 is still loaded, usually from the defaults. The table then
    // shows one project, and booNoProjects tells that state from a real single project.
    if (count == 0) {
        intProjectCount = 1;
        booNoProjects = true;
        loadRow(1);
    } else {
        intProjectCount = int(count);
        for (int n = 1; n <= intProjectCount; ++n)
            loadRow(n);
    }

    const int current = WholeNumberFromText(settings_.ReadINI(kSettings, kCurrentKey, QStringLiteral("0")));
    // A current project outside 1 to intProjectCount, such as 7 of 5, falls back to the first.
    intCurrentProject = (current > intProjectCount || current <= 0) ? 1 : current;
    PointerDefault(desktop_);
}

// Reads the code first, because it names the section of all the other fields. Missing entries get
// defaults, so a number without a code becomes "NEWPR". Two numbers with the same code read the
// same section.
void ProjectTable::loadRow(int n)
{
    ProjectRow& row = strProjects[n];
    row[colCode] = settings_.ReadINI(kProjects, projectKey(n), QStringLiteral("NEWPR"));
    const QString section = projectSection(row[colCode]);
    row[colName] = settings_.ReadINI(section, QStringLiteral("Name"), QStringLiteral("New Project"));
    row[colDirectory] = settings_.ReadINI(section, QStringLiteral("Directory"), QString());
    row[colIncludeSubs]
        = settings_.ReadINI(section, QStringLiteral("Include Subdirectories"), QStringLiteral("No"));
    row[colOnlyLinked]
        = settings_.ReadINI(section, QStringLiteral("Only Scan Linked Files"), QStringLiteral("No"));
    row[colBackupTo] = settings_.ReadINI(section, QStringLiteral("Backup To"), QString());

    const QString dir = AddBackslash(row[colDirectory]);
    // The home page default is "index.html" only if TestFileOpen returns 0 for that file in the
    // project's directory. It matters only when the section has no home page entry.
    const QString homeDefault = !dir.isEmpty() && TestFileOpen(dir + QStringLiteral("index.html")) == 0
        ? QStringLiteral("index.html")
        : QString();
    row[colHomePage] = settings_.ReadINI(section, QStringLiteral("Home Page"), homeDefault);
    row[colFileMask] = settings_.ReadINI(section, QStringLiteral("File Mask"), QStringLiteral("*.htm*"));
}

void ProjectTable::writeProjectSection(int row)
{
    const ProjectRow& r = strProjects[row];
    const QString section = projectSection(r[colCode]);
    settings_.WriteINI(kProjects, projectKey(row), r[colCode]);
    settings_.WriteINI(section, QStringLiteral("Name"), r[colName]);
    settings_.WriteINI(section, QStringLiteral("Directory"), r[colDirectory]);
    settings_.WriteINI(section, QStringLiteral("Backup To"), r[colBackupTo]);
    settings_.WriteINI(section, QStringLiteral("Include Subdirectories"), r[colIncludeSubs]);
    settings_.WriteINI(section, QStringLiteral("Only Scan Linked Files"), r[colOnlyLinked]);
    settings_.WriteINI(section, QStringLiteral("Home Page"), r[colHomePage]);
    settings_.WriteINI(section, QStringLiteral("File Mask"), r[colFileMask]);
}

// Writes one project, new or edited. An edit needs a row from 1 to intProjectCount. A new project
// ignores the row passed in and takes the next number. All text is trimmed on its way into the
// row, and the file is then written from the row.
void ProjectTable::SaveProject(int intEditRow, int intDetailsMode, const ProjectFields& fields)
{
    const bool isNew = intDetailsMode == 0;
    if (!isNew && (intEditRow < 1 || intEditRow > intProjectCount))
        return;
    // A 1000th project would be cut off by the next load; the Project Manager refuses it first.
    if (isNew && intProjectCount >= kMaxProjects)
        return;
    PointerHourglass(desktop_);
    QString oldCode;
    if (isNew) {
        ++intProjectCount;
        intEditRow = intProjectCount;
        // The vectors grow before r is taken below; growing them afterwards could leave r pointing
        // at freed memory.
        if (strProjects.size() < intProjectCount + 3)
            strProjects.resize(intProjectCount + 3);
        if (intFileCount.size() < intProjectCount + 3)
            intFileCount.resize(intProjectCount + 3);
    } else {
        // Kept as a copy, since the row's code is overwritten before the old section can be
        // deleted.
        oldCode = field(colCode, intEditRow);
    }

    ProjectRow& r = strProjects[intEditRow];
    r[colName] = fields.name.trimmed();
    r[colCode] = fields.code.trimmed();
    r[colDirectory] = fields.directory.trimmed();
    r[colBackupTo] = fields.backupTo.trimmed();
    r[colFileMask] = fields.fileMask.trimmed();
    r[colHomePage] = fields.homePage.trimmed();
    r[colIncludeSubs] = yesNo(fields.includeSubdirectories);
    r[colOnlyLinked] = yesNo(fields.onlyScanLinkedFiles);

    // One write: a crash leaves the file with the project as it was or as saved.
    settings_.ApplyGroup([&] {
        writeProjectSection(intEditRow);
        // A changed code moves the project to a new section, so the old one goes. Case is ignored:
        // "abc" changed to "ABC" deletes nothing.
        if (!isNew && r[colCode].compare(oldCode, Qt::CaseInsensitive) != 0)
            settings_.DeleteINISection(projectSection(oldCode));
        settings_.WriteINI(kSettings, kNumberKey, QString::number(intProjectCount));
    });
    // The reload replaces strProjects, so r must not be used after it. File counts are kept by
    // row, so the count from a preview of the new project stays with it.
    if (isNew)
        LoadProjects();
    PointerDefault(desktop_);
}

// Takes a project out and closes the gap in the numbers. Removing 2 of 5 writes the codes of 3, 4
// and 5 under 2, 3 and 4, deletes "Project5" and stores 4 as the number. The other sections stay
// put, since they are named by code and not by number.
void ProjectTable::RemoveProject(int row)
{
    if (row < 1 || row > intProjectCount)
        return;
    PointerHourglass(desktop_);
    // One write, however many projects follow: a crash never leaves a
    // project listed twice or a gap in the numbers.
    settings_.ApplyGroup([&] {
        settings_.DeleteINISection(projectSection(field(colCode, row)));
        for (int j = row + 1; j <= intProjectCount; ++j)
            settings_.WriteINI(kProjects, projectKey(j - 1), field(colCode, j));
        settings_.DeleteINIKey(kProjects, projectKey(intProjectCount));
        settings_.WriteINI(kSettings, kNumberKey, QString::number(intProjectCount - 1));
    });
    // The rows move only after the file is written, because the writes above read the codes from
    // their old places.
    for (int j = row; j < intProjectCount; ++j)
        strProjects[j] = strProjects[j + 1];
    --intProjectCount;
    PointerDefault(desktop_);
}

// Resets the row's file count, so the selected project counts as not refreshed. The row is stored
// unchecked; LoadProjects replaces one out of range by 1.
void ProjectTable::SelectProject(int row)
{
    intCurrentProject = row;
    setFileCount(row, 0);
    settings_.WriteINI(kSettings, kCurrentKey, QString::number(row));
}

} // namespace vs
