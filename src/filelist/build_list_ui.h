#pragma once

#include "projects/project_preview.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace vs {

class ProgramContext;
struct LeftOut;

// Builds the list of a directory and mask, in display order: through the
// "Building file list..." progress window when subdirectories are included,
// otherwise directly under the hourglass. `leftOut`, when given, counts what
// the build left out (see LeftOut).
BuildOutcome BuildFileList(ProgramContext& context, QWidget* parent, const QString& directory,
    const QString& mask, bool includeSubdirectories, QStringList& sorted, LeftOut* leftOut = nullptr);

// Project Properties' preview and checks over these lists: Refresh builds
// with BuildFileList, OK asks ValidateMask and IsDirAccessible.
ProjectPreview ProjectPreviewFor(ProgramContext& context);

} // namespace vs
