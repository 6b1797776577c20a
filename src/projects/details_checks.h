#pragma once

#include <QString>
#include <functional>

namespace vs {

class ProjectTable;

// What the Project Properties dialog's OK checks, as the user typed it.
struct DetailsEntries {
    QString name;
    QString code;
    QString directory;
    QString backupTo;
    QString mask;
    bool includeSubdirectories = false;
};

// The two file-system questions of the checks. validateMask shows the
// invalid-mask message itself when it fails.
struct DetailsProbes {
    std::function<bool(const QString& mask)> validateMask;
    std::function<bool(const QString& directory)> isDirAccessible;
};

enum class DetailsFocus { Unchanged, Name, Code, Directory, Backup, Mask };

struct DetailsCheckResult {
    int failedCheck = 0; // 0 when every check passed, else 1..10 in the order they run
    QString message; // to show; empty when passed or when the check showed its own
    DetailsFocus focus = DetailsFocus::Unchanged;

    bool passed() const { return failedCheck == 0; }
    // The code's checks (4 to 6) were reached, so the entries hold the code
    // trimmed, in capitals, to put back into its box.
    bool codeChecked() const { return failedCheck == 0 || failedCheck >= 4; }
};

inline const QString kReservedName = QStringLiteral("New Project");
inline const QString kReservedCode = QStringLiteral("NEWPR");

// Runs the ten checks in order and stops at the first that fails. Name and
// code are trimmed in `entries` once their checks are reached, so the dialog
// can put the trimmed text back. Check 4 also refuses a code with a
// character the code box's key filter refuses (small letters become
// capitals), check 7 a mask with one the mask box's filter refuses, each
// with its own message. When every check passes, the directory and the
// backup directory in `entries` are absolute and cleaned, ready to be saved.
// `editedRow` is left out of the duplicate checks (0 for a new project,
// which is compared with every row).
DetailsCheckResult CheckDetails(
    const ProjectTable& table, int editedRow, DetailsEntries& entries, const DetailsProbes& probes);

// Checks 9 and 10, relative paths taken from the current directory: each
// fails when the paths as written (cleaned) or the real directories they
// name (symlinks resolved, also for a backup directory still to be made)
// are the same, or lie one below the other, as the file system compares
// names. An empty backup passes both.
bool BackupIsProjectDirectory(const QString& backup, const QString& directory);
bool BackupLiesBelowProject(const QString& backup, const QString& directory);

} // namespace vs
