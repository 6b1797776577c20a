#pragma once

#include <QString>
#include <QVector>

namespace vs {

class ProjectTable;

// One entry of the Project Manager's list and the table row it stands for.
struct ProjectListItem {
    QString text;
    int row = 0;
};

// "Name (Code)", as the Project Manager lists a project.
QString ProjectListEntry(const QString& name, const QString& code);

// The entries of rows 1..intProjectCount, sorted as the list shows them:
// by text without regard to case, equal texts by row.
QVector<ProjectListItem> ProjectListEntries(const ProjectTable& table);

// The row whose code equals `code` without regard to case; 0 when none does.
int FindProjectByCode(const ProjectTable& table, const QString& code);

// A removal leaves the current row as it was, so after removals the row may
// name another project or none. The project that was current is found again
// by its code and keeps its file count; when it is gone, project 1 becomes
// current. The row is stored either way.
void ReestablishCurrentProject(ProjectTable& table, const QString& code, int fileCount);

// Where the Project Manager's selection goes once a dialog step has
// changed the list; positions count from 0, -1 selects nothing.
// After New: the remembered position when nothing was added, else the
// entry of the new project, the table's last row.
int SelectionAfterNew(const ProjectTable& table, int countBefore, int positionBefore);
// After Remove: the same position, or the last entry when that is now past the end.
int SelectionAfterRemove(const ProjectTable& table, int positionBefore);

// The project that was current when the Project Manager first removed a
// project in one opening, found again (ReestablishCurrentProject) when the
// dialog is left without Select.
class CurrentBeforeRemovals {
public:
    // Called before each removal; only the first of an opening is remembered.
    void NoteRemoval(const ProjectTable& table);
    // After a removal: the remembered project becomes current again. Either
    // way the memory is cleared for the next opening.
    void Reestablish(ProjectTable& table);
    void Forget() { removed_ = false; }

private:
    bool removed_ = false;
    QString code_;
    int fileCount_ = 0;
};

// False when the table is full and New must be refused.
bool CanAddProject(const ProjectTable& table);
QString TableFullMessage();

} // namespace vs
