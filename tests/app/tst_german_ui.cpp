// The program in German, as a user with LANG=de_DE.UTF-8 sees it: the
// translations built into the program directory, and Qt's own.
#include "app/main_window.h"
#include "app/ready_to_check.h"
#include "base/program_translation.h"
#include "projects/program_context.h"

#include "common/recording_desktop.h"
#include "common/temp_program_dir.h"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLibraryInfo>
#include <QPushButton>
#include <QTest>

using namespace vs;

// The translators are installed in main before the tests run, so the windows made here take their
// captions in German from the start.
class TestGermanUi : public QObject {
    Q_OBJECT
private slots:
    void mainWindowInGerman_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::newRow("project") << "cmdProject"
                                 << "Projekt &auswählen...";
        QTest::newRow("files") << "cmdFiles"
                               << "Datei&liste aktualisieren";
        QTest::newRow("spell check") << "cmdTool"
                                     << "Rechtschreib&prüfung";
        QTest::newRow("help") << "cmdHelp"
                              << "&Hilfe";
        QTest::newRow("options") << "cmdOptions"
                                 << "&Optionen";
        QTest::newRow("exit") << "cmdExit"
                              << "&Beenden";
    }
    void mainWindowInGerman()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        RecordingDesktop desktop;
        TempProgramDir dir;
        ProgramContext context(desktop, dir.appPath());
        // No dialogs are passed, as the captions must be right whether or not the buttons have
        // something to open.
        frmMain window(context, {});
        window.show();
        auto* button = window.findChild<QPushButton*>(name);
        QVERIFY(button);
        QCOMPARE(button->text(), text);
        QCOMPARE(window.findChild<QGroupBox*>(QStringLiteral("Frame3D2"))->title(),
            QStringLiteral("Aktuelle Auswahl"));
    }

    void messageInGerman()
    {
        RecordingDesktop desktop;
        TempProgramDir dir;
        ProgramContext context(desktop, dir.appPath());
        context.projects.LoadProjects();
        // Two files and a confirm setting of "Yes" make ReadyToCheck ask. The answer No keeps the
        // list and still returns true, so the empty files dialog callback is enough.
        context.projects.setFileCount(context.projects.intCurrentProject, 2);
        desktop.defaultAnswer = MsgAnswer::No;
        QVERIFY(ReadyToCheck(context, QStringLiteral("Yes"), [](const QString&) {}));
        QCOMPARE(desktop.texts(),
            QStringList {
                QStringLiteral("Möchten Sie die Dateiliste aktualisieren, bevor Sie fortfahren?") });
        // A caption kept in English in a constant is translated where it is shown.
        QCOMPARE(TranslatedText("vs::ReadyToCheck", kProceedCaption), QStringLiteral("&Fortfahren"));
    }

    void qtsOwnTextsInGerman()
    {
        // Qt's own catalogue is installed separately from the program's, so its absence skips the
        // test and does not fail it.
        if (!QFile::exists(
                QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_de.qm")))
            QSKIP("Qt's German translation is not installed (qt6-translations-l10n)");
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
    }

    void germanHelpFile()
    {
        TempProgramDir dir;
        // With no German file yet the plain one is the fallback. Once SPELL_de.HLP is written the
        // same call returns it, so the lookup follows what is on the disk at that moment.
        QCOMPARE(HelpFileFor(dir.appPath()), dir.path(QStringLiteral("SPELL.HLP")));
        QVERIFY(dir.write(QStringLiteral("SPELL_de.HLP"), "@topic 1 Schnellstart\n"));
        QCOMPARE(HelpFileFor(dir.appPath()), dir.path(QStringLiteral("SPELL_de.HLP")));
        // A German file must not be offered to other languages: the C and French locales have no
        // file of their own here and get the plain one.
        QCOMPARE(HelpFileFor(dir.appPath(), QLocale::c()), dir.path(QStringLiteral("SPELL.HLP")));
        QCOMPARE(HelpFileFor(dir.appPath(), QLocale(QLocale::French)), dir.path(QStringLiteral("SPELL.HLP")));
    }
};

// Written by hand in place of QTEST_MAIN because the environment has to be set before the
// QApplication is made and the locale is read from it.
int main(int argc, char* argv[])
{
    // The locale as the user's session gives it; nothing else may override it.
    qunsetenv("LANGUAGE");
    // LC_ALL and LC_MESSAGES take precedence over LANG, so either one left set could keep the
    // texts in another language.
    qunsetenv("LC_ALL");
    qunsetenv("LC_MESSAGES");
    qputenv("LANG", "de_DE.UTF-8");
    QApplication app(argc, argv);
    // Stops with one clear message where otherwise each German text would fail on its own.
    if (QLocale().language() != QLocale::German) {
        std::fprintf(stderr, "the locale is not German\n");
        return 1;
    }
    // Has to come before the tests, since a text fetched before its translator is installed stays
    // in English.
    InstallTranslations(app, QStringLiteral(VERISCRIBE_PROGRAM_DIR));
    TestGermanUi test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_german_ui.moc"
