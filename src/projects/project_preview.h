#pragma once

#include "projects/details_checks.h"

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace vs {

enum class BuildOutcome {
    Built, // the list is built (possibly empty, possibly cut short by an error or Cancel)
    BadMask, // the invalid-mask message has been shown; the list is empty
    BadDirectory, // the directory cannot be listed; nothing was shown; the list is empty
};

// What Project Properties asks of the file lists, which rank above it: the
// list that Refresh previews, and the two file-system questions of OK. The
// file lists fill it in (ProjectPreviewFor), and whoever builds the dialog
// hands it over.
struct ProjectPreview {
    // The files that the directory and mask select, in display order, built
    // as the project files dialog builds them (a progress window over
    // `parent` when subdirectories are included).
    std::function<BuildOutcome(QWidget* parent, const QString& directory, const QString& mask,
        bool includeSubdirectories, QStringList& sorted)>
        buildList;
    DetailsProbes probes;
};

} // namespace vs
