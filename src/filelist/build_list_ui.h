#pragma once

#include <QString>

class QListWidget;
class QWidget;

namespace vs {

class ProgramContext;

enum class BuildOutcome {
    Built, // the target holds the list (possibly empty, possibly cut short by an error or Cancel)
    BadMask, // the invalid-mask message has been shown; the target is empty
    BadDirectory, // the directory cannot be listed; nothing was shown; the target is empty
};

// Builds the list of a directory and mask into a list widget, emptied first:
// through the "Building file list..." progress window when subdirectories are
// included, otherwise directly under the hourglass. Used by the project files
// dialog and the Project Properties preview.
BuildOutcome BuildFileListInto(ProgramContext& context, QWidget* parent, const QString& directory,
    const QString& mask, bool includeSubdirectories, QListWidget* target);

} // namespace vs
