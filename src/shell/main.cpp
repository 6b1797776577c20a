/*
 * Starts the program in stages that can each end the run: the command-line check may answer with
 * an exit status, then a program directory must be found, and only after that are the desktop, the
 * context and the main window built. The later objects take references to the earlier ones, so the
 * order of declaration matters.
 */
#include "batch/batch_check.h"
#include "shell/app_composition_ui.h"
#include "shell/program_context.h"
#include "shell/program_directory.h"
#include "shell/qt_desktop_ui.h"
#include "shell/splash_window.h"
#include "shell/window_helpers_ui.h"

#include <QApplication>
#include <QStandardPaths>

int main(int argc, char* argv[])
{
    // The command-line check runs before any window exists, without a display.
    if (const int status = vs::RunBatchCommand(argc, argv); status >= 0)
        return status;
    QApplication app(argc, argv);
    // The per-user data path asked for below is built from these names, so they have to be set
    // first.
    QApplication::setApplicationName(QStringLiteral("HTML Veriscribe"));
    QApplication::setOrganizationName(QStringLiteral("Veriscribe"));
    QApplication::setApplicationVersion(QStringLiteral(VERISCRIBE_VERSION_TEXT));

    const vs::ProgramDirectory dir = vs::ResolveProgramDirectory(qEnvironmentVariable("VERISCRIBE_HOME"),
        QCoreApplication::applicationDirPath(),
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    if (dir.path.isEmpty()) {
        // No context exists yet, so the warning gets a desktop of its own.
        vs::QtDesktop desktop;
        vs::ShowWarning(desktop, dir.error + QStringLiteral("\r\nHTML Veriscribe cannot start."));
        return 2;
    }

    vs::QtDesktop desktop;
    desktop.SetHelpFile(dir.path + QStringLiteral("SPELL.HLP"));
    vs::ProgramContext context(desktop, dir.path);
    vs::frmSplash splash;
    desktop.SetBeforeNoteBox([&] {
        if (context.booStartingUp)
            splash.CancelTopMost();
    });
    vs::AppComposition composition(context);
    QApplication::setWindowIcon(vs::ProgramIcon());
    composition.mainWindow().show();
    return app.exec();
}
