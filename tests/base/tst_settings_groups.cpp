// Settings changes that belong together reach the file as one write, and two
// copies of the program writing at once lose nothing: proved with separate
// processes, killed at the write or run side by side.
#include "base/settings_store.h"
#include "common/fault_injection.h"
#include "common/recording_desktop.h"
#include "common/temp_program_dir.h"
#include "projects/project_table.h"

#include <QProcess>
#include <QTest>

using vs::SettingsStore;

namespace {

// Builds a whole settings file for the given codes. Entries count from 1 while the list counts
// from 0, so { "A", "B" } gives Project1=A and Project2=B, followed by the sections [Project:A]
// and [Project:B].
QByteArray projectsFile(const QList<QByteArray>& codes)
{
    QByteArray data = "[Settings]\r\nNumber of Projects=" + QByteArray::number(codes.size())
        + "\r\nCurrent Project=1\r\n[Projects]\r\n";
    for (int n = 1; n <= codes.size(); ++n)
        data += "Project" + QByteArray::number(n) + "=" + codes[n - 1] + "\r\n";
    for (const QByteArray& code : codes)
        data += "[Project:" + code + "]\r\nName=Site " + code + "\r\nDirectory=/srv/" + code
            + "\r\nBackup To=\r\nInclude Subdirectories=No\r\nOnly Scan Linked Files=No\r\n"
              "Home Page=\r\nFile Mask=*.htm*\r\n";
    return data;
}

// The defaults describe a helper that did not finish: exit code -1 can't be mistaken for success.
struct Outcome {
    bool crashed = false;
    int exitCode = -1;
    QString out;
};

// Runs the helper program to its end and collects what it printed. Only a run with faults gets the
// fault environment; without them it gets the ordinary one.
Outcome runHelper(const QStringList& args, const QMap<QString, QString>& faults = {})
{
    QProcess helper;
    helper.setProcessEnvironment(
        faults.isEmpty() ? QProcessEnvironment::systemEnvironment() : FaultShimEnvironment(faults));
    helper.start(VS_FAULT_HELPER, args);
    Outcome o;
    // After a minute the defaults are returned, and the QProcess destructor kills the helper that
    // is still running.
    if (!helper.waitForFinished(60000))
        return o;
    o.crashed = helper.exitStatus() == QProcess::CrashExit;
    o.exitCode = helper.exitCode();
    o.out = QString::fromLocal8Bit(helper.readAllStandardOutput() + helper.readAllStandardError());
    return o;
}

} // namespace

// The tests start the program named by VS_FAULT_HELPER, so it has to be built before they run.
class TestSettingsGroups : public QObject {
    Q_OBJECT

private slots:
    void projectOperationKilledAtAnyWrite_data();
    void projectOperationKilledAtAnyWrite();
    void removalFrom999ProjectsIsOneWrite();
    void twoProcessesWritingAtOnceLoseNothing();
};

void TestSettingsGroups::projectOperationKilledAtAnyWrite_data()
{
    QTest::addColumn<QStringList>("operation");
    QTest::addColumn<int>("killAt"); // how many renames pass before the kill
    // Kill at 0 stops the first rename. A number above the renames an operation makes lets it run
    // to its end.
    for (int k : { 0, 1, 2, 4 }) {
        QTest::newRow(qPrintable(QString("remove, kill at rename %1").arg(k)))
            << QStringList { "remove", "2" } << k;
        QTest::newRow(qPrintable(QString("new code, kill at rename %1").arg(k)))
            << QStringList { "recode", "2", "NEW" } << k;
    }
}

void TestSettingsGroups::projectOperationKilledAtAnyWrite()
{
    QFETCH(QStringList, operation);
    QFETCH(int, killAt);
    const QByteArray before = projectsFile({ "A", "B", "C", "D" });

    TempProgramDir reference;
    QVERIFY(reference.write("htmlquil.ini", before));
    // The file name goes between the operation and its arguments, as in remove, file, 2. This
    // undisturbed run yields the one acceptable result besides the old file.
    const Outcome clean = runHelper(QStringList { operation[0], reference.iniFile() } + operation.mid(1));
    QVERIFY2(clean.exitCode == 0, qPrintable(clean.out));
    const QByteArray after = reference.read("htmlquil.ini");
    // If the operation changed nothing, the comparison further down would pass whatever happened.
    QVERIFY(after != before);

    TempProgramDir dir;
    QVERIFY(dir.write("htmlquil.ini", before));
    // The fault directory and the helper's file name use the same canonical path, so a symbolic
    // link in the temporary path can't make them differ.
    const QString canonical = QDir(dir.appPath()).canonicalPath();
    const Outcome killed
        = runHelper(QStringList { operation[0], canonical + "/htmlquil.ini" } + operation.mid(1),
            { { "VS_FAULT_DIR", canonical }, { "VS_FAULT_OP", "rename" }, { "VS_FAULT_MODE", "kill" },
                { "VS_FAULT_AFTER", QString::number(killAt) } });
    const QByteArray left = dir.read("htmlquil.ini");
    // Either all of the old file or all of the new one. An operation split over two writes would
    // leave a mixture when killed between them.
    QVERIFY2(left == before || left == after, left.constData());
    // A helper killed at a rename has not put the new file in place, so the old one must still be
    // whole.
    if (killed.crashed)
        QCOMPARE(left, before);
}

void TestSettingsGroups::removalFrom999ProjectsIsOneWrite()
{
    QList<QByteArray> codes;
    for (int n = 1; n <= 999; ++n)
        codes << "P" + QByteArray::number(n);
    TempProgramDir dir;
    QVERIFY(dir.write("htmlquil.ini", projectsFile(codes)));
    RecordingDesktop desktop;
    SettingsStore store(dir.iniFile(), &desktop);
    vs::ProjectTable table(store, desktop);
    table.LoadProjects();

    // Counted after loading, so that only the removal is measured. Taking out project 1 shifts the
    // numbers of the 998 others, yet it must come to a single write.
    const int writes = store.writeCount();
    table.RemoveProject(1);
    QCOMPARE(store.writeCount(), writes + 1);

    // A second store and table read the result from disk rather than from what the first ones hold
    // in memory.
    SettingsStore fresh(dir.iniFile());
    vs::ProjectTable reloaded(fresh, desktop);
    reloaded.LoadProjects();
    QCOMPARE(reloaded.intProjectCount, 998);
    QCOMPARE(reloaded.field(vs::colCode, 1), QString("P2"));
    QCOMPARE(reloaded.field(vs::colCode, 998), QString("P999"));
    // The list is one shorter, so the entry with the old highest number must not be left over.
    QCOMPARE(fresh.ReadINI("Projects", "Project999", "gone"), QString("gone"));
    QCOMPARE(fresh.ReadINI("Project:P1", "Name", "gone"), QString("gone"));
}

void TestSettingsGroups::twoProcessesWritingAtOnceLoseNothing()
{
    TempProgramDir dir;
    QVERIFY(dir.write("htmlquil.ini", projectsFile({ "A" })));
    const int n = 150;
    QProcess first, second;
    // Both helpers are started before either is waited for, so that their writes overlap. They
    // share a section but use different key names, so a missing key can only mean that one wrote
    // back a file lacking the other's change.
    first.start(VS_FAULT_HELPER, { "many", dir.iniFile(), "Shared", "First", QString::number(n) });
    second.start(VS_FAULT_HELPER, { "many", dir.iniFile(), "Shared", "Second", QString::number(n) });
    QVERIFY(first.waitForFinished(60000) && second.waitForFinished(60000));
    QCOMPARE(first.exitCode(), 0);
    QCOMPARE(second.exitCode(), 0);

    SettingsStore store(dir.iniFile());
    QStringList lost;
    for (int i = 1; i <= n; ++i) {
        for (const QString& prefix : { QString("First"), QString("Second") }) {
            if (store.ReadINI("Shared", prefix + QString::number(i), "lost") != "v")
                lost << prefix + QString::number(i);
        }
    }
    // The message lists the lost keys by name, which shows which process lost them and at what
    // point.
    QVERIFY2(lost.isEmpty(), qPrintable(QString("%1 keys lost: %2").arg(lost.size()).arg(lost.join(' '))));
    // What was in the file before both runs must also have survived.
    QCOMPARE(store.ReadINI("Project:A", "Name", ""), QString("Site A"));
    // The lock file stays after the writers have finished; other tests that list the directory
    // have to reckon with it.
    QVERIFY(QFile::exists(dir.iniFile() + ".lock"));
}

QTEST_GUILESS_MAIN(TestSettingsGroups)
#include "tst_settings_groups.moc"
