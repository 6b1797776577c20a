#pragma once

#include <QHash>
#include <QString>

namespace vs {

// A value that stands over the settings file's for one check or one run: a
// site file's, or the command line's. `source` says where it came from.
struct OptionOverride {
    QString value;
    QString source;
};
// By option key, case-folded (OverrideKey); only keys of section "Veriscribe".
using OptionOverrides = QHash<QString, OptionOverride>;

} // namespace vs
