#pragma once

#include <QString>
#include <QStringList>

class QListWidget;
class QWidget;

namespace vs {

class ProgramContext;
struct LeftOut;

enum class BuildOutcome {
    Built, // the target holds the list (possibly empty, possibly cut short by an error or Cancel)
    BadMask, // the invalid-mask message has been shown; the target is empty
    BadDirectory, // the directory cannot be listed; nothing was shown; the target is empty
};

// Builds the list of a directory and mask, in display order: through the
// "Building file list..." progress window when subdirectories are included,
// otherwise directly under the hourglass. `leftOut`, when given, counts what
// the build left out (see LeftOut).
BuildOutcome BuildFileList(ProgramContext& context, QWidget* parent, const QString& directory,
    const QString& mask, bool includeSubdirectories, QStringList& sorted, LeftOut* leftOut = nullptr);

// The same into a list widget, emptied first (the Project Properties preview).
BuildOutcome BuildFileListInto(ProgramContext& context, QWidget* parent, const QString& directory,
    const QString& mask, bool includeSubdirectories, QListWidget* target);

} // namespace vs
