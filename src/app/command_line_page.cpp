/*
 * Takes the first argument that is no option as the page, and makes that page the whole file list
 * of the current project.
 */
#include "app/command_line_page.h"

#include "projects/program_context.h"

#include <QFileInfo>

namespace vs {

QString CommandLinePage(const QStringList& arguments)
{
    bool optionsEnded = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // After "--" a leading dash no longer marks an option: "-- -a.html" names the page
        // -a.html, while "-a.html" alone is skipped.
        if (!optionsEnded && argument == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        if (!optionsEnded && argument.startsWith(QLatin1Char('-')))
            continue;
        if (!argument.isEmpty())
            return QFileInfo(argument).absoluteFilePath();
    }
    return {};
}

bool ChooseCommandLinePage(ProgramContext& context, const QString& page)
{
    if (!QFileInfo(page).isFile())
        return false;
    context.projects.setFileCount(context.projects.intCurrentProject, 1);
    context.files.replace({ page });
    context.booFilesCancelled = false;
    return true;
}

} // namespace vs
