// Prints, for scripts to read:
//   build_30k_vs_find: ratio X (aim at most 1.5)
//   files_dialog_30k_vs_find: ratio X (aim at most 2)
//   add_entry_32k_vs_1k: ratio X (aim at most 2)
#include "../common/bench_arguments.h"
#include "../common/quiet_desktop.h"
#include "base/desktop.h"
#include "filelist/file_list_entries.h"
#include "filelist/files_dialog.h"
#include "filelist/list_builder.h"
#include "projects/program_context.h"
#include "projects/project_table.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

void touch(const QByteArray& path)
{
    const int fd = ::open(path.constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
    if (fd >= 0)
        ::close(fd);
}

// 30 top directories with 9 subdirectories each (300 directories), 100 HTML
// files and 10 others in each.
void makeTree(const QString& root)
{
    for (int top = 0; top < 30; ++top) {
        for (int sub = 0; sub < 10; ++sub) {
            QString dir = root + QStringLiteral("/section%1").arg(top, 2, 10, QLatin1Char('0'));
            if (sub > 0)
                dir += QStringLiteral("/part%1").arg(sub);
            QDir().mkpath(dir);
            const QByteArray base = QFile::encodeName(dir) + "/";
            for (int f = 0; f < 100; ++f)
                touch(base + "page" + QByteArray::number(f) + (f % 2 ? ".html" : ".HTM"));
            for (int f = 0; f < 10; ++f)
                touch(base + "style" + QByteArray::number(f) + ".css");
        }
    }
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// find's whole run, its output read through a pipe as we would read it.
double timeFind(const QString& root, qint64& lines)
{
    const QByteArray dir = QFile::encodeName(root);
    const char* argv[] = { "find", dir.constData(), "-type", "f", "-iname", "*.htm*", nullptr };
    int fds[2];
    if (::pipe(fds) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    QElapsedTimer timer;
    timer.start();
    pid_t pid = 0;
    if (posix_spawnp(&pid, "find", &actions, nullptr, const_cast<char**>(argv), environ) != 0)
        return -1;
    ::close(fds[1]);
    char buffer[65536];
    lines = 0;
    ssize_t got;
    while ((got = ::read(fds[0], buffer, sizeof buffer)) > 0)
        lines += std::count(buffer, buffer + got, '\n');
    ::close(fds[0]);
    ::waitpid(pid, nullptr, 0);
    const double elapsed = timer.nsecsElapsed() / 1e6;
    posix_spawn_file_actions_destroy(&actions);
    return elapsed;
}

// The walk and the list in display order, as the dialog gets it.
double timeBuild(const QString& root, int& count)
{
    QuietDesktop desktop;
    QElapsedTimer timer;
    timer.start();
    vs::FileListEntries list;
    vs::WalkDirectoryTree(desktop, root, QStringLiteral("*.htm*"), list, [](int) { return true; });
    const QStringList shown = list.sortedForDisplay();
    const double elapsed = timer.nsecsElapsed() / 1e6;
    count = int(shown.size());
    return elapsed;
}

// The user at the screen lets the window run between directories, as the
// program's own desktop does.
class YieldingDesktop : public QuietDesktop {
public:
    void DoEvents() override { QCoreApplication::processEvents(); }
};

// The project files dialog over the tree, built offscreen as the program
// builds it: from the click (the dialog shown) to its list of 30,000 files
// shown, through the "Building file list..." window.
class DialogTiming {
public:
    explicit DialogTiming(const QString& root)
        : context_(desktop_, QDir(program_.path()).absolutePath() + QLatin1Char('/'))
    {
        context_.projects.LoadProjects();
        auto& row = context_.projects.strProjects[context_.projects.intCurrentProject];
        row[vs::colName] = QStringLiteral("Bench");
        row[vs::colDirectory] = root;
        row[vs::colFileMask] = QStringLiteral("*.htm*");
        row[vs::colIncludeSubs] = QStringLiteral("Yes");
        dialog_ = std::make_unique<vs::frmFiles>(context_);
    }

    double run(int& count)
    {
        const int before = dialog_->timesBuilt();
        QElapsedTimer timer;
        timer.start();
        dialog_->show();
        while (dialog_->timesBuilt() == before)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::processEvents();
        dialog_->repaint(); // the list on the screen, not only in the model
        const double elapsed = timer.nsecsElapsed() / 1e6;
        count = dialog_->findChild<QAbstractItemView*>(QStringLiteral("lstFileList"))->model()->rowCount();
        dialog_->cmdCancel_Click();
        QCoreApplication::processEvents();
        return elapsed;
    }

private:
    YieldingDesktop desktop_;
    QTemporaryDir program_;
    vs::ProgramContext context_;
    std::unique_ptr<vs::frmFiles> dialog_;
};

QString entryPath(int i)
{
    return QStringLiteral("/srv/www/site/section%1/part%2/page%3.html")
        .arg(i / 1000)
        .arg(i / 100 % 10)
        .arg(i);
}

// Nanoseconds per entry for adding `batch` entries to a list that holds
// `held`. The batch's paths are made just before, as the walk makes each
// path just before adding it, so both sizes start from warm input.
double addSample(int held, int batch)
{
    vs::FileListEntries list;
    for (int i = 0; i < held; ++i)
        list.add(entryPath(i));
    std::vector<QString> paths;
    paths.reserve(size_t(batch));
    for (int i = held; i < held + batch; ++i)
        paths.push_back(entryPath(i));
    QElapsedTimer timer;
    timer.start();
    for (const QString& path : paths)
        list.add(path);
    return double(timer.nsecsElapsed()) / batch;
}

// Both sizes measured in alternation, so that the machine's moods fall on both.
void timeAdds(double& at1k, double& at32k)
{
    std::vector<double> small, large;
    for (int round = 0; round < 61; ++round) {
        small.push_back(addSample(1000, 700));
        large.push_back(addSample(32000, 700));
    }
    at1k = median(small);
    at32k = median(large);
}

} // namespace

int main(int argc, char* argv[])
{
    if (!ArgumentsKnown(argc, argv, {}, {}, "bench_filelist"))
        return 2;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir root;
    if (!root.isValid())
        return 1;
    makeTree(root.path());

    std::vector<double> ours, theirs;
    int count = 0;
    qint64 lines = 0;
    timeBuild(root.path(), count); // warm the caches for both
    timeFind(root.path(), lines);
    for (int round = 0; round < 9; ++round) {
        ours.push_back(timeBuild(root.path(), count));
        theirs.push_back(timeFind(root.path(), lines));
    }
    if (count != 30000 || lines != 30000) {
        std::fprintf(stderr, "listed %d files, find %lld\n", count, static_cast<long long>(lines));
        return 1;
    }
    const double build = median(ours), find = median(theirs);
    std::printf("build 30k: %.1f ms, find: %.1f ms\n", build, find);
    std::printf("build_30k_vs_find: ratio %.2f (aim at most 1.5)\n", build / find);

    DialogTiming dialog(root.path());
    std::vector<double> shown, found;
    dialog.run(count); // loads the dialog, as its first use does
    for (int round = 0; round < 9; ++round) {
        shown.push_back(dialog.run(count));
        found.push_back(timeFind(root.path(), lines));
    }
    if (count != 30000) {
        std::fprintf(stderr, "the dialog listed %d files\n", count);
        return 1;
    }
    const double dialogMs = median(shown), findMs = median(found);
    std::printf("files dialog 30k: %.1f ms, find: %.1f ms\n", dialogMs, findMs);
    std::printf("files_dialog_30k_vs_find: ratio %.2f (aim at most 2)\n", dialogMs / findMs);

    double at1k = 0, at32k = 0;
    timeAdds(at1k, at32k);
    std::printf("add entry at 1,000: %.0f ns, at 32,000: %.0f ns\n", at1k, at32k);
    std::printf("add_entry_32k_vs_1k: ratio %.2f (aim at most 2)\n", at32k / at1k);
    return 0;
}
