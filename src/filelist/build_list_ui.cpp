/*
 * Turns a directory and a mask into a sorted list of files, and wraps the same steps as callbacks
 * for the project preview. BuildFileList checks the mask, then the directory, gathers entries
 * through the progress window or a direct listing, and sorts them at the end.
 */
#include "filelist/build_list_ui.h"

#include "base/path_utils.h"
#include "filelist/build_list_dialog.h"
#include "filelist/directory_reader.h"
#include "filelist/file_list_entries.h"
#include "filelist/file_mask.h"
#include "projects/program_context.h"

namespace vs {

BuildOutcome BuildFileList(ProgramContext& context, QWidget* parent, const QString& directory,
    const QString& mask, bool includeSubdirectories, QStringList& sorted, LeftOut* leftOut)
{
    // Emptied before the checks, so a bad mask or directory does not leave the caller's old list
    // standing.
    sorted.clear();
    const QString strBuildMask = mask;
    const QString strBuildDir = AddBackslash(directory);
    if (!ValidateMask(context.desktop, strBuildMask))
        return BuildOutcome::BadMask;
    if (!IsDirAccessible(strBuildDir))
        return BuildOutcome::BadDirectory;
    FileListEntries entries;
    if (includeSubdirectories) {
        frmBuildList progress(context, parent);
        // A cancelled walk leaves an empty list, and nothing to account for.
        if (progress.Build(strBuildDir, strBuildMask, entries, leftOut) == BuildStatus::Cancelled && leftOut)
            *leftOut = LeftOut();
    } else {
        ListFilesByMask(context.desktop, strBuildDir, strBuildMask, entries, leftOut);
    }
    // A cancelled walk comes through here too and is reported as Built.
    sorted = entries.sortedForDisplay();
    return BuildOutcome::Built;
}

ProjectPreview ProjectPreviewFor(ProgramContext& context)
{
    ProjectPreview preview;
    // The callbacks hold a reference to context, which must therefore outlive the preview.
    preview.buildList = [&context](QWidget* parent, const QString& directory, const QString& mask,
                            bool includeSubdirectories, QStringList& sorted) {
        return BuildFileList(context, parent, directory, mask, includeSubdirectories, sorted);
    };
    preview.probes.validateMask
        = [&context](const QString& mask) { return ValidateMask(context.desktop, mask); };
    preview.probes.isDirAccessible = &IsDirAccessible;
    return preview;
}

} // namespace vs
