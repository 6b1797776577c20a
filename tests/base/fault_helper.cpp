// Performs one settings write or one whole-file write and prints what came of
// it, so that a test can run it under the fault shim and even let it be
// killed half-way.
//
//   fault_helper store FILE SECTION KEY VALUE
//   fault_helper atomic FILE TEXT
//   fault_helper atomic-size FILE N     writes N bytes
//   fault_helper reread FILE SECTION KEY TEXT
//       reads the key, rewrites the file in place with TEXT, reads it again
//       and prints both values
//   fault_helper append FILE WORD
//       opens the custom dictionary FILE and appends WORD
//   fault_helper many FILE SECTION PREFIX N
//       writes the keys PREFIX1 .. PREFIXN, one write each
//   fault_helper remove FILE ROW
//       loads the project table and removes the project in ROW
//   fault_helper recode FILE ROW CODE
//       loads the project table and saves the project in ROW with a new code
//
// Prints "ok" or "failed: MESSAGE", then "message: TEXT" for every message
// box the store showed. Exits 0 on success, 1 on a reported failure.
#include "base/file_writer.h"
#include "base/settings_store.h"
#include "common/recording_desktop.h"
#include "projects/project_table.h"
#include "spelling/custom_dictionary.h"

#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int report(const vs::WriteResult& result, const RecordingDesktop& desktop)
{
    if (result.ok)
        std::printf("ok\n");
    else
        std::printf("failed: %s\n", qPrintable(result.message));
    for (const QString& text : desktop.texts())
        std::printf("message: %s\n", qPrintable(text));
    std::fflush(stdout);
    return result.ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    vs::IgnoreFileSizeLimitSignal(); // as the program does
    RecordingDesktop desktop;
    if (argc == 4 && std::strcmp(argv[1], "append") == 0) {
        vs::CustomDictionary::Result opened;
        auto dict = vs::CustomDictionary::Open(QString::fromLocal8Bit(argv[2]), &opened);
        const vs::CustomDictionary::Result added
            = dict ? dict->Append(QString::fromLocal8Bit(argv[3])) : opened;
        if (added.code == 0)
            std::printf("ok\n");
        else
            std::printf("failed: %s\n", qPrintable(added.message));
        return added.code == 0 ? 0 : 1;
    }
    if (argc == 6 && std::strcmp(argv[1], "store") == 0) {
        vs::SettingsStore store(QString::fromLocal8Bit(argv[2]), &desktop);
        store.WriteINI(QString::fromLocal8Bit(argv[3]), QString::fromLocal8Bit(argv[4]),
            QString::fromLocal8Bit(argv[5]));
        return report(store.lastWrite(), desktop);
    }
    if (argc == 6 && std::strcmp(argv[1], "reread") == 0) {
        const QString file = QString::fromLocal8Bit(argv[2]);
        vs::SettingsStore store(file, &desktop);
        const QString section = QString::fromLocal8Bit(argv[3]), key = QString::fromLocal8Bit(argv[4]);
        std::printf("first: %s\n", qPrintable(store.ReadINI(section, key, QStringLiteral("dflt"))));
        QFile f(file);
        if (!f.open(QIODevice::ReadWrite) || f.write(argv[5]) != qint64(std::strlen(argv[5])))
            return 2;
        f.close();
        std::printf("second: %s\n", qPrintable(store.ReadINI(section, key, QStringLiteral("dflt"))));
        return 0;
    }
    if (argc == 6 && std::strcmp(argv[1], "many") == 0) {
        vs::SettingsStore store(QString::fromLocal8Bit(argv[2]), &desktop);
        const QString section = QString::fromLocal8Bit(argv[3]), prefix = QString::fromLocal8Bit(argv[4]);
        const int n = std::atoi(argv[5]);
        for (int i = 1; i <= n; ++i) {
            store.WriteINI(section, prefix + QString::number(i), QStringLiteral("v"));
            if (!store.lastWrite().ok)
                break;
        }
        return report(store.lastWrite(), desktop);
    }
    if ((argc == 4 && std::strcmp(argv[1], "remove") == 0)
        || (argc == 5 && std::strcmp(argv[1], "recode") == 0)) {
        vs::SettingsStore store(QString::fromLocal8Bit(argv[2]), &desktop);
        vs::ProjectTable table(store, desktop);
        table.LoadProjects();
        const int row = std::atoi(argv[3]);
        if (argc == 4) {
            table.RemoveProject(row);
        } else {
            vs::ProjectFields f;
            f.code = QString::fromLocal8Bit(argv[4]);
            f.name = table.field(vs::colName, row);
            f.directory = table.field(vs::colDirectory, row);
            f.backupTo = table.field(vs::colBackupTo, row);
            f.fileMask = table.field(vs::colFileMask, row);
            f.homePage = table.field(vs::colHomePage, row);
            table.SaveProject(row, 1, f);
        }
        return report(store.lastWrite(), desktop);
    }
    if (argc == 4 && std::strcmp(argv[1], "atomic") == 0)
        return report(vs::WriteFileAtomically(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3])), desktop);
    if (argc == 4 && std::strcmp(argv[1], "atomic-size") == 0)
        return report(
            vs::WriteFileAtomically(QString::fromLocal8Bit(argv[2]), QByteArray(std::atoi(argv[3]), 'x')),
            desktop);
    std::fprintf(stderr, "usage: fault_helper store FILE SECTION KEY VALUE | atomic FILE TEXT\n");
    return 2;
}
