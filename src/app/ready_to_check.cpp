/*
 * Decides whether a spell check may start, opening the files dialog first when needed and taking
 * the context's cancel flag as the answer.
 */
#include "app/ready_to_check.h"

#include "base/desktop.h"
#include "projects/program_context.h"

#include <QCoreApplication>

namespace vs {

bool ReadyToCheck(ProgramContext& context, const QString& strConfirmRefresh, const ShowFilesDialog& showFiles)
{
    if (context.projects.currentFileCount() < 1) {
        showFiles(kProceedCaption);
        return !context.booFilesCancelled;
    }
    if (strConfirmRefresh != QLatin1String("Yes"))
        return true;
    // Declining the refresh still returns true: the run goes ahead with the list at hand.
    if (!AskYesNo(context.desktop,
            QCoreApplication::translate(
                "vs::ReadyToCheck", "Do you want to refresh the file list before proceeding?")))
        return true;
    showFiles(kProceedCaption);
    return !context.booFilesCancelled;
}

} // namespace vs
