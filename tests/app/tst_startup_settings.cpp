// The main window meets a settings file it cannot read: the user is told
// once, at start-up, and the file is never written over.
#include "app/main_window.h"
#include "common/recording_desktop.h"
#include "common/temp_program_dir.h"
#include "projects/program_context.h"

#include <QTest>

using namespace vs;

class TestStartupSettings : public QObject {
    Q_OBJECT

private slots:
    void unreadableSettingsAreToldOnceAndKept();
};

void TestStartupSettings::unreadableSettingsAreToldOnceAndKept()
{
    TempProgramDir dir;
    // FF FE is the byte order mark of little-endian UTF-16. The loop below adds a zero byte after
    // each ASCII character, so '[' becomes 5B 00.
    QByteArray utf16("\xFF\xFE");
    for (char c : QByteArray("[Settings]\r\nNumber of Projects=1\r\n"))
        utf16 += QByteArray(1, c) + '\0';
    QVERIFY(dir.write(QStringLiteral("htmlquil.ini"), utf16));
    RecordingDesktop desktop;
    ProgramContext context(desktop, dir.appPath());
    {
        frmMain window(context, MainWindowDialogs {});
        QCOMPARE(desktop.messages.size(), 1);
        QVERIFY2(desktop.messages.first().text.startsWith(QStringLiteral("The settings file ") + dir.iniFile()
                     + QStringLiteral(" could not be read")),
            qPrintable(desktop.messages.first().text));
        QCOMPARE(desktop.messages.first().icon, MsgIcon::Warning);
        // Selecting a project and closing the window come after the warning, and the window is
        // destroyed at the end of this block. The last two checks therefore cover all of that: no
        // second message, and the file byte for byte as it was written.
        context.projects.SelectProject(1);
        window.close();
    }
    QCOMPARE(desktop.messages.size(), 1);
    QCOMPARE(dir.read(QStringLiteral("htmlquil.ini")), utf16);
}

QTEST_MAIN(TestStartupSettings)
#include "tst_startup_settings.moc"
