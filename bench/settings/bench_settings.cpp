// Loading the project table reads eight keys per project, each through
// ReadINI, and every read must see the file as it is on disk. This measures
// LoadProjects over a settings file of 999 projects against one read and
// parse of the same file (a fresh store's first ReadINI), in the same run,
// and prints the ratio of their medians.
#include "../common/bench_arguments.h"
#include "../common/quiet_desktop.h"
#include "base/desktop.h"
#include "base/settings_store.h"
#include "projects/project_table.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

// 999 projects as the program writes them, each with a real site directory
// (half of them with an index.html, so both home-page defaults are taken).
QByteArray settingsFile(const QString& sites)
{
    QByteArray data = "[Settings]\r\nNumber of Projects=999\r\nCurrent Project=500\r\nConfirm Refresh=Yes\r\n"
                      "[Veriscribe]\r\nMake Backups=Yes\r\nDictionary Language=American\r\n"
                      "[Windows]\r\nMain Horiz=1200\r\nMain Vert=900\r\n[Projects]\r\n";
    for (int n = 1; n <= 999; ++n)
        data += "Project" + QByteArray::number(n) + "=S" + QByteArray::number(n) + "\r\n";
    for (int n = 1; n <= 999; ++n) {
        const QByteArray num = QByteArray::number(n);
        const QByteArray dir = QFile::encodeName(sites) + "/site" + num;
        QDir().mkpath(QFile::decodeName(dir));
        if (n % 2 == 0)
            QFile(QFile::decodeName(dir + "/index.html")).open(QIODevice::WriteOnly);
        data += "[Project:S" + num + "]\r\nName=Web site " + num + "\r\nDirectory=" + dir
            + "\r\nInclude Subdirectories=Yes\r\nOnly Scan Linked Files=No\r\nBackup To=" + dir
            + ".bak\r\nFile Mask=*.htm*\r\n";
        if (n % 3 == 0)
            data += "Home Page=start.html\r\n";
    }
    return data;
}

using Clock = std::chrono::steady_clock;

template <typename F> double seconds(F&& f)
{
    const auto start = Clock::now();
    f();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char* argv[])
{
    if (!ArgumentsKnown(argc, argv, {}, {}, "bench_settings"))
        return 2;
    QTemporaryDir tmp;
    if (!tmp.isValid())
        return 1;
    const QString ini = tmp.filePath("htmlquil.ini");
    {
        QFile f(ini);
        if (!f.open(QIODevice::WriteOnly) || f.write(settingsFile(tmp.filePath("sites"))) < 0)
            return 1;
    }
    QuietDesktop desktop;

    auto loadProjects = [&] {
        vs::SettingsStore store(ini, &desktop);
        vs::ProjectTable table(store, desktop);
        table.LoadProjects();
        if (table.intProjectCount != 999)
            std::abort();
    };
    auto readAndParse = [&] {
        vs::SettingsStore store(ini, &desktop);
        if (store.ReadINI("Settings", "Number of Projects", "0") != QLatin1String("999"))
            std::abort();
    };

    // Right after a write, each read compares the file's bytes, for as long
    // as a timestamp tick could hide a change.
    std::vector<double> fresh, freshRef;
    for (int i = 0; i < 3; ++i) {
        vs::SettingsStore(ini).WriteINI("Settings", "Current Project", QString::number(500 + i % 2));
        fresh.push_back(seconds(loadProjects));
        freshRef.push_back(seconds(readAndParse));
    }

    // At start-up the file was written by an earlier run.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    loadProjects();
    readAndParse();
    std::vector<double> load, ref;
    for (int i = 0; i < 31; ++i) {
        load.push_back(seconds(loadProjects));
        ref.push_back(seconds(readAndParse));
    }

    const double ratio = median(load) / median(ref);
    std::printf("load_projects: ratio %.2f (aim at most 10)\n", ratio);
    std::printf("  LoadProjects %.3f ms, one read and parse %.3f ms (medians of %zu, file %lld bytes)\n",
        median(load) * 1e3, median(ref) * 1e3, load.size(), qint64(QFile(ini).size()));
    std::printf("  within 100 ms of a write: LoadProjects %.3f ms, ratio %.2f (not the aim's case)\n",
        median(fresh) * 1e3, median(fresh) / median(freshRef));
    return 0;
}
