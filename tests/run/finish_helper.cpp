// Finishes one changed page as the run does, so that a test can run it under
// the fault shim and let it be killed at any step.
//
//   finish_helper PAGE NEWTEXT PROJECTDIR [BACKUPDIR]
//   finish_helper --restore RECORDSFOLDER
//
// Reads PAGE, then backs it up into BACKUPDIR (when given) and replaces it
// with NEWTEXT, and prints each report line as "line: TEXT" (CR LF dropped).
// With --restore, restores every page of the newest run record instead, as
// Restore does, and prints its lines the same way.
#include "html/file_snapshot.h"
#include "run/finish_file.h"
#include "run/run_records.h"

#include <QFile>

#include <cstdio>

namespace {

int RestoreNewest(const QString& folder)
{
    QList<vs::RunRecord> records = vs::ReadRunRecords(folder);
    if (records.isEmpty())
        return 2;
    QList<int> all;
    for (int i = 0; i < records.first().pages.size(); ++i)
        all << i;
    for (const QString& line : vs::RestorePages(folder, records.first(), all, false).lines)
        std::printf("line: %s\n", qPrintable(line));
    std::fflush(stdout);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && QByteArray(argv[1]) == "--restore")
        return RestoreNewest(QString::fromLocal8Bit(argv[2]));
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: finish_helper PAGE NEWTEXT PROJECTDIR [BACKUPDIR]\n");
        return 2;
    }
    vs::FinishedFile file;
    file.path = QString::fromLocal8Bit(argv[1]);
    QFile page(file.path);
    if (!page.open(QIODevice::ReadOnly))
        return 2;
    file.readBytes = page.readAll();
    page.close();
    file.readSnapshot = vs::TakeSnapshot(file.path);
    file.newBytes = QByteArray(argv[2]);
    file.intFileChanges = 1;
    vs::BackupSettings backups;
    backups.projectDir = QString::fromLocal8Bit(argv[3]);
    if (argc == 5) {
        backups.makeBackups = true;
        backups.backupDir = QString::fromLocal8Bit(argv[4]);
    }
    for (QString line : vs::FinishFile(file, backups)) {
        line.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
        std::printf("line: %s\n", qPrintable(line));
    }
    std::fflush(stdout);
    return 0;
}
