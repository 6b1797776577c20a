#pragma once

#include <QString>
#include <QStringList>

namespace vs {

class Desktop;
class SettingsStore;

// What to walk: the files and directories named, with the mask and the
// subdirectory setting that directories are walked with.
struct WalkRequest {
    QStringList paths;
    QString mask;
    bool subdirectories = true;
    QStringList notUtf8; // those of `paths` that were named in bytes that are not UTF-8
};

// A path that could not be checked: as shown, and the line naming it with the reason.
struct WalkError {
    QString path;
    QString message;
};

struct WalkResult {
    QStringList files; // absolute, each once, in the walk's order
    QList<WalkError> errors;
};

// The files to check. A file named is checked whatever the mask; a
// directory is walked as the file list walks a project's directory. A path
// that is missing, a directory or folder below it that cannot be read, a
// name that is not UTF-8 and anything that is no regular file (a FIFO, a
// device) are errors, and the walk goes on. The path "-" stands for standard
// input and is handed on as it is, once. Folders are shown relative to
// `currentDir` as DisplayPath shows them.
WalkResult CollectFiles(const WalkRequest& request, Desktop& desktop, const QString& currentDir);

// Empty when every pattern of the mask can be used.
QString MaskError(const QString& mask, Desktop& desktop);

// The walk of project `code` of the settings file; false with a one-line
// reason when the settings hold no such project.
bool ProjectWalkRequest(
    SettingsStore& settings, Desktop& desktop, const QString& code, WalkRequest* request, QString* error);

// The path as the output shows it: relative to `currentDir` when it lies
// below it, otherwise as it is.
QString DisplayPath(const QString& absolutePath, const QString& currentDir);

} // namespace vs
