#pragma once

#include "batch/batch_walk.h"
#include "options/option_reader.h"
#include "options/site_settings.h"

#include <QString>

namespace vs {

class BatchDesktop;
class ProgramContext;
class SettingsStore;
struct BatchOptions;

// Where the mask and the subdirectory setting came from, for --show-settings.
struct WalkSources {
    QString mask;
    QString subdirectories;
};

// The files asked for: a project's directory, mask and subdirectory setting
// from the settings, or the paths named with the default mask.
bool BaseWalkRequest(const BatchOptions& options, ProgramContext& context, BatchDesktop& desktop,
    WalkRequest* request, WalkSources* sources, QString* error);
// The site's mask and subdirectory setting over those, then the command
// line's; false with the reason when the mask cannot be used.
bool FinishWalkRequest(const BatchOptions& options, const SiteSettings& site, BatchDesktop& desktop,
    WalkRequest* request, WalkSources* sources, QString* error);

// The one site file of the paths checked, read, its warnings told; false
// with the reason when it cannot be used or the paths lie in different sites.
bool FindSite(const BatchOptions& options, const WalkRequest& request, SiteSettings* site, QString* error);

// The site's values, then the command line's over them.
OptionOverrides MergedOverrides(const BatchOptions& options, const SiteSettings& site);

// "--show-settings": each value in force and where it came from.
QString SettingsText(const BatchOptions& options, SettingsStore& settings, const OptionOverrides& overrides,
    const SiteSettings& site, const WalkRequest& request, const WalkSources& sources);

} // namespace vs
