// The program started several times over one program directory: each start
// opens the windows that store their placement, leaves them as they came
// and exits. Every stored position and size stays as the first start left it.
#include "app/main_window.h"
#include "common/program_fixture.h"
#include "correct/check_word_dialog.h"
#include "filelist/files_dialog.h"
#include "widgets/window_helpers_ui.h"

#include <QMap>
#include <QTest>

namespace {

// Every key of the settings file's "Windows" section with its value.
QMap<QString, QString> storedGeometry(const QByteArray& ini)
{
    QMap<QString, QString> keys;
    bool windows = false;
    for (const QByteArray& raw : ini.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith(QLatin1Char('[')))
            windows = line.compare(QLatin1String("[Windows]"), Qt::CaseInsensitive) == 0;
        else if (windows && line.contains(QLatin1Char('=')))
            keys.insert(line.section(QLatin1Char('='), 0, 0), line.section(QLatin1Char('='), 1));
    }
    return keys;
}

// Shown until framed, as a person opening the window sees it.
bool shownFramed(QWidget* window)
{
    window->show();
    return QTest::qWaitForWindowExposed(window)
        && QTest::qWaitFor([window] { return !vs::KnownFrameMargins(window).isNull(); });
}

} // namespace

class TestWindowGeometry : public QObject {
    Q_OBJECT
private slots:
    void everyStoredGeometryHolds()
    {
        ProjectsFixture f;
        f.load(TwoProjectsIni(f.site()));
        QMap<QString, QString> first;
        for (int start = 1; start <= 4; ++start) {
            RecordingDesktop desktop;
            vs::ProgramContext context(desktop, f.program.appPath());
            context.projects.LoadProjects();
            vs::frmMain main(context, {});
            QVERIFY(shownFramed(&main));
            vs::frmFiles files(context, &main);
            const int built = files.timesBuilt();
            QVERIFY(shownFramed(&files));
            QTRY_VERIFY(files.timesBuilt() > built);
            files.hide();
            vs::frmCheckWord word(context, &main);
            QVERIFY(shownFramed(&word));
            word.hide();
            // The exit: each loaded window saves its placement as it is unloaded.
            main.ExitProgram();
            const QMap<QString, QString> stored = storedGeometry(f.ini());
            QVERIFY(stored.contains(QStringLiteral("Files Width")));
            QVERIFY(stored.contains(QStringLiteral("Speller Word Width")));
            if (start == 1)
                first = stored;
            QCOMPARE(stored, first);
        }
    }
};

QTEST_MAIN(TestWindowGeometry)
#include "tst_window_geometry.moc"
