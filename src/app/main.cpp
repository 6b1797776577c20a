/*
 * Starts the program: a batch command is tried first and ends the process with its own status, and
 * a negative status means that the windows are wanted. Then come the display check, the
 * application object, the program directory, the context and the windows, each step needing the
 * ones before it.
 */
#include "app/app_composition_ui.h"
#include "app/command_line_page.h"
#include "app/display_check.h"
#include "app/qt_message_filter.h"
#include "base/file_writer.h"
#include "base/program_directory.h"
#include "base/program_translation.h"
#include "batch/batch_check.h"
#include "projects/program_context.h"
#include "widgets/qt_desktop_ui.h"
#include "widgets/window_helpers_ui.h"

#include <QApplication>
#include <QCoreApplication>
#include <QStandardPaths>
#include <cstdio>

int main(int argc, char* argv[])
{
    vs::IgnoreFileSizeLimitSignal();
    // The command-line check runs before any window exists, without a display.
    if (const int status = vs::RunBatchCommand(argc, argv); status >= 0)
        return status;
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // This has to come before QApplication is constructed, since that is where Qt would abort.
    if (const QString message = vs::NoDisplayMessage(arguments); !message.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
        return 1;
    }
    vs::InstallQtMessageFilter();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("HTML Veriscribe"));
    QApplication::setOrganizationName(QStringLiteral("Veriscribe"));
    QApplication::setApplicationVersion(QStringLiteral(VERISCRIBE_VERSION_TEXT));
    const QString shipped = vs::ShippedDataDirectory(QCoreApplication::applicationDirPath());
    vs::InstallTranslations(app, shipped);

    // The names set above come first because Qt builds the AppDataLocation path from them.
    const vs::ProgramDirectory dir = vs::ResolveProgramDirectory(qEnvironmentVariable("VERISCRIBE_HOME"),
        shipped, QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    if (dir.path.isEmpty()) {
        vs::QtDesktop desktop;
        vs::ShowWarning(
            desktop, dir.error + QCoreApplication::translate("main", "\r\nHTML Veriscribe cannot start."));
        return 2;
    }

    // Destruction runs in reverse order, so the windows go before the context they refer to, and
    // the context before the desktop.
    vs::QtDesktop desktop;
    desktop.SetHelpFile(vs::HelpFileFor(dir.path));
    vs::ProgramContext context(desktop, dir.path);
    vs::AppComposition composition(context);
    QApplication::setWindowIcon(vs::ProgramIcon());
    // QApplication has already removed the options it knows, so the value after "-platform" is not
    // mistaken for a page.
    if (const QString page = vs::CommandLinePage(QCoreApplication::arguments()); !page.isEmpty()) {
        if (vs::ChooseCommandLinePage(context, page))
            composition.mainWindow().ShowCurrentSelection();
        else
            vs::ShowWarning(desktop,
                QCoreApplication::translate("main", "%1 is not a file that can be checked.").arg(page));
    }
    composition.mainWindow().show();
    return app.exec();
}
