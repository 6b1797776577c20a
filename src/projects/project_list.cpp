#include "projects/project_list.h"

#include "projects/project_table.h"

#include <QCoreApplication>
#include <algorithm>

namespace vs {

QString ProjectListEntry(const QString& name, const QString& code)
{
    return name + QStringLiteral(" (") + code + QLatin1Char(')');
}

QVector<ProjectListItem> ProjectListEntries(const ProjectTable& table)
{
    QVector<ProjectListItem> items;
    items.reserve(table.intProjectCount);
    for (int row = 1; row <= table.intProjectCount; ++row)
        items.append({ ProjectListEntry(table.field(colName, row), table.field(colCode, row)), row });
    std::stable_sort(items.begin(), items.end(), [](const ProjectListItem& a, const ProjectListItem& b) {
        return a.text.compare(b.text, Qt::CaseInsensitive) < 0;
    });
    return items;
}

int FindProjectByCode(const ProjectTable& table, const QString& code)
{
    for (int row = 1; row <= table.intProjectCount; ++row) {
        if (table.field(colCode, row).compare(code, Qt::CaseInsensitive) == 0)
            return row;
    }
    return 0;
}

void ReestablishCurrentProject(ProjectTable& table, const QString& code, int fileCount)
{
    const int row = FindProjectByCode(table, code);
    if (row == 0) {
        table.SelectProject(1);
        return;
    }
    table.SelectProject(row);
    // SelectProject sets the row's file count to 0, so the kept count has to be stored after it.
    table.setFileCount(row, fileCount);
}

int SelectionAfterNew(const ProjectTable& table, int countBefore, int positionBefore)
{
    if (table.intProjectCount == countBefore)
        return positionBefore;
    const QVector<ProjectListItem> entries = ProjectListEntries(table);
    for (int i = 0; i < int(entries.size()); ++i) {
        // A new project is the last row, but sorting can put its entry anywhere, so it is looked
        // up by row.
        if (entries[i].row == table.intProjectCount)
            return i;
    }
    return -1;
}

int SelectionAfterRemove(const ProjectTable& table, int positionBefore)
{
    // Removing position 4 of five entries leaves a count of 4, so the result is min(4, 3) = 3.
    return std::min(positionBefore, table.intProjectCount - 1);
}

void CurrentBeforeRemovals::NoteRemoval(const ProjectTable& table)
{
    // After one removal the current row may already name another project, so a later note would
    // remember the wrong code.
    if (removed_)
        return;
    removed_ = true;
    code_ = table.field(colCode, table.intCurrentProject);
    fileCount_ = table.currentFileCount();
}

void CurrentBeforeRemovals::Reestablish(ProjectTable& table)
{
    if (removed_)
        ReestablishCurrentProject(table, code_, fileCount_);
    removed_ = false;
}

bool CanAddProject(const ProjectTable& table)
{
    return table.intProjectCount < kMaxProjects;
}

QString TableFullMessage()
{
    return QCoreApplication::translate("vs::ProjectList",
        "No more projects can be defined: %1 projects is the most this program can hold. "
        "Remove a project before you create a new one.")
        .arg(kMaxProjects);
}

} // namespace vs
