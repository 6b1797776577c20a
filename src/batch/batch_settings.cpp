/*
 * Settles which paths, file mask, subdirectory setting and option values a check works with, and
 * keeps track of where they came from. BaseWalkRequest lays the ground from a stored project or
 * the named paths; FindSite needs those paths to look for a site file, and FinishWalkRequest then
 * lays the site's values and last the command line's over the request. WalkSources is filled in
 * step with WalkRequest, so a layer that changes a value must change its source too. SettingsText
 * prints the outcome, given the options that MergedOverrides joined.
 */
#include "batch/batch_settings.h"

#include "base/settings_store.h"
#include "batch/batch_desktop.h"
#include "batch/batch_jobs.h"
#include "batch/batch_options.h"
#include "options/option_keys.h"
#include "options/option_table.h"
#include "projects/program_context.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace vs {

namespace {

const QString kDefaultBatchMask = QStringLiteral("*.htm*");

} // namespace

// A project replaces the named paths altogether: with `project` set, `options.paths` is not looked
// at here. When only --files-from is given, `request->paths` stays empty, which FindSite reads as
// the current directory.
bool BaseWalkRequest(const BatchOptions& options, ProgramContext& context, BatchDesktop& desktop,
    WalkRequest* request, WalkSources* sources, QString* error)
{
    const QString byDefault = QCoreApplication::translate("vs::BatchCheck", "default");
    if (!options.project.isEmpty()) {
        if (!ProjectWalkRequest(context.settings, desktop, options.project, request, error))
            return false;
        sources->mask = sources->subdirectories
            = QCoreApplication::translate("vs::BatchCheck", "project %1 in the settings")
                  .arg(options.project);
        return true;
    }
    request->paths = options.paths;
    // --show-settings alone shows what a check of the current directory would use.
    if (options.paths.isEmpty() && options.filesFrom.isEmpty())
        request->paths << QStringLiteral(".");
    request->mask = kDefaultBatchMask;
    request->subdirectories = true;
    sources->mask = sources->subdirectories = byDefault;
    return true;
}

// Later layers win, so the order of the blocks is the precedence. With "*.html" from the site and
// "*.php" from --mask, the request ends with "*.php" and the source "command line". A value no
// layer sets keeps what BaseWalkRequest gave it.
bool FinishWalkRequest(const BatchOptions& options, const SiteSettings& site, BatchDesktop& desktop,
    WalkRequest* request, WalkSources* sources, QString* error)
{
    const QString commandLine = QCoreApplication::translate("vs::BatchOptions", "command line");
    if (site.mask) {
        request->mask = *site.mask;
        sources->mask = site.projectSource;
    }
    if (site.subdirectories) {
        request->subdirectories = *site.subdirectories;
        sources->subdirectories = site.projectSource;
    }
    if (options.mask) {
        request->mask = *options.mask;
        sources->mask = commandLine;
    }
    // The command line can turn subdirectories off but not on, so this has no counterpart for
    // true.
    if (options.noSubdirs) {
        request->subdirectories = false;
        sources->subdirectories = commandLine;
    }
    // Checked after the last layer, so a bad mask in a project or site file does no harm when a
    // later layer replaces it.
    const QString maskError = MaskError(request->mask, desktop);
    if (maskError.isEmpty())
        return true;
    // Tested from the highest layer down, so the message blames the layer whose mask is in force.
    if (options.mask)
        *error = maskError + QCoreApplication::translate("vs::BatchCheck", " for --mask");
    else if (site.mask)
        *error = maskError + QStringLiteral(" (%1)").arg(sources->mask);
    else
        *error = maskError + QCoreApplication::translate("vs::BatchCheck", " in project ") + options.project;
    return false;
}

// Returns true with `*site` untouched when --no-site is given or no site file is found, so the
// caller must pass in settings that stand for "no site".
bool FindSite(const BatchOptions& options, const WalkRequest& request, SiteSettings* site, QString* error)
{
    if (options.noSite)
        return true;
    QStringList files;
    // The entries of --files-from are relative to the current directory, and
    // so is a page from standard input.
    const QStringList starts = request.paths.isEmpty() ? QStringList { QStringLiteral(".") } : request.paths;
    for (const QString& path : starts) {
        const QFileInfo info(path);
        // A directory is searched from itself, a file from the directory that holds it.
        const QString file = FindSiteFile(info.isDir() ? info.absoluteFilePath() : info.absolutePath());
        // Each site file is listed once: many pages of one site leave one entry, so more than one
        // entry means different sites.
        if (!file.isEmpty() && !files.contains(file))
            files << file;
    }
    if (files.size() > 1) {
        *error = QCoreApplication::translate("vs::BatchCheck",
            "the paths lie in different sites (%1 and %2): check each site on its own, or add --no-site")
                     .arg(files[0], files[1]);
        return false;
    }
    if (files.isEmpty())
        return true;
    *site = ReadSiteSettings(files.first());
    // Warnings are told even when the settings turn out unusable below.
    for (const QString& warning : site->warnings)
        Complain(QCoreApplication::translate("vs::BatchCheck", "warning: ") + warning);
    if (site->usable())
        return true;
    // `error` carries one line, the first; the others are told here, starting at index 1 so that
    // the first is not told twice.
    for (qsizetype i = 1; i < site->errors.size(); ++i)
        Complain(site->errors[i]);
    *error = site->errors.first();
    return false;
}

OptionOverrides MergedOverrides(const BatchOptions& options, const SiteSettings& site)
{
    OptionOverrides merged = site.options;
    // Inserting under a key the site has already set replaces the site's value and its source
    // together.
    for (auto it = options.set.cbegin(); it != options.set.cend(); ++it)
        merged.insert(it.key(), it.value());
    return merged;
}

QString SettingsText(const BatchOptions& options, SettingsStore& settings, const OptionOverrides& overrides,
    const SiteSettings& site, const WalkRequest& request, const WalkSources& sources)
{
    // Gives, for example, "File Mask=*.htm*  (default)". The three texts go into one arg() call,
    // so a "%1" inside a value is not filled in by a later one.
    const auto line = [](const QString& key, const QString& value, const QString& source) {
        return QStringLiteral("%1=%2  (%3)\n").arg(key, value, source);
    };
    const QString commandLine = QCoreApplication::translate("vs::BatchOptions", "command line");
    QString text
        = QCoreApplication::translate("vs::BatchCheck", "Settings file: %1\n").arg(settings.fileName());
    text += site.file.isEmpty()
        ? QCoreApplication::translate("vs::BatchCheck", "Site file: none\n")
        : QCoreApplication::translate("vs::BatchCheck", "Site file: %1\n").arg(site.file);
    text += QStringLiteral("[%1]\n").arg(kOptionsSection);
    const OptionReader reader(settings, &overrides);
    // A stored value never holds a line end: this stands for "missing".
    const QString missing = QStringLiteral("\n");
    for (const OptionRow& row : OptionTable()) {
        QString value = row.current(reader);
        QString source;
        // The override is named as the source only if its value is the one in force. When the row
        // reads it as something else, the source stays empty and is looked up in the settings
        // below.
        if (const auto found = overrides.constFind(OverrideKey(row.key)); found != overrides.constEnd())
            source = found->value == value ? found->source : QString();
        if (source.isEmpty()) {
            source = settings.ReadINI(kOptionsSection, row.key, missing) == missing
                ? QCoreApplication::translate("vs::BatchCheck", "default")
                : QCoreApplication::translate("vs::BatchCheck", "settings");
        }
        // These three have options of their own, so they are laid over whatever the reader and the
        // overrides gave, value and source alike.
        if (row.key == kKeyDictionaryLanguage && options.language) {
            value = *options.language;
            source = commandLine + QStringLiteral(" --lang");
        } else if (row.key == kKeySecondaryLanguage && options.secondary) {
            value = *options.secondary;
            source = commandLine + QStringLiteral(" --secondary");
        } else if (row.key == kKeyCustomDictionary && options.custom) {
            value = QFileInfo(*options.custom).absoluteFilePath();
            source = commandLine + QStringLiteral(" --custom");
        }
        text += line(row.key, value, source);
    }
    // Written before the next section header, so that the line falls under the options section.
    if (!site.wordsFile.isEmpty())
        text += line(kSiteWordsKey, site.wordsFile, site.wordsSource);
    text += QStringLiteral("[%1]\n").arg(kSiteProjectSection);
    text += line(QStringLiteral("File Mask"), request.mask, sources.mask);
    text += line(QStringLiteral("Include Subdirectories"), request.subdirectories ? kYes : kNo,
        sources.subdirectories);
    return text;
}

} // namespace vs
