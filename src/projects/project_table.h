#pragma once

#include <QString>
#include <QVector>
#include <array>

namespace vs {

class Desktop;
class SettingsStore;

// The eight fields of a project, by column.
enum ProjectColumn {
    colCode = 0,
    colName = 1,
    colDirectory = 2,
    colIncludeSubs = 3,
    colOnlyLinked = 4,
    colHomePage = 5,
    colBackupTo = 6,
    colFileMask = 7,
};

using ProjectRow = std::array<QString, 8>;

// What the Properties dialog hands to SaveProject.
struct ProjectFields {
    QString code, name, directory, backupTo, fileMask, homePage;
    bool includeSubdirectories = false;
    bool onlyScanLinkedFiles = false;
};

inline constexpr int kMaxProjects = 999;

// All projects, held in memory and written to the settings file by every
// operation at once. Row n (1..intProjectCount) is project n of the file;
// row 0 holds nothing, row intProjectCount + 1 is the slot a new project is
// edited into. intFileCount holds, per row, the size of the list last built
// for that project (0 = not refreshed).
class ProjectTable {
public:
    ProjectTable(SettingsStore& settings, Desktop& desktop);

    void LoadProjects();
    // intDetailsMode: 0 new, 1 edit of intEditRow.
    void SaveProject(int intEditRow, int intDetailsMode, const ProjectFields& fields);
    void RemoveProject(int row);
    void SelectProject(int row);

    // Empty for a row or column outside the table.
    const QString& field(int column, int row) const;
    const QString& currentName() const { return field(colName, intCurrentProject); }
    int currentFileCount() const { return intFileCount.value(intCurrentProject); }
    void setFileCount(int row, int count);
    // True when the Yes/No field reads as yes (any letter case).
    bool isYes(int column, int row) const;

    QVector<ProjectRow> strProjects;
    int intProjectCount = 0;
    int intCurrentProject = 0;
    QVector<int> intFileCount;
    bool booNoProjects = false;

private:
    void loadRow(int n);
    void writeProjectSection(int row);

    SettingsStore& settings_;
    Desktop& desktop_;
};

} // namespace vs
