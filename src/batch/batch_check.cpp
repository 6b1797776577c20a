#include "batch/batch_check.h"

#include "batch/basic_word_finder.h"
#include "batch/batch_desktop.h"
#include "batch/batch_dictionaries.h"
#include "batch/batch_options.h"
#include "batch/batch_report.h"
#include "batch/batch_walk.h"
#include "correct/spell_control.h"
#include "options/option_keys.h"
#include "shell/program_context.h"
#include "shell/program_directory.h"
#include "spellrun/text_encoding.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <optional>
#include <thread>
#include <unistd.h>

namespace vs {

namespace {

const QString kDefaultBatchMask = QStringLiteral("*.htm*");
constexpr qint64 kMaxBatchFileBytes = qint64(1) << 30;
constexpr int kProgressIntervalMs = 100;

void WriteErr(const QString& line)
{
    const QByteArray bytes = line.toUtf8() + '\n';
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(STDERR_FILENO, bytes.constData() + done, size_t(bytes.size() - done));
        if (n <= 0)
            return;
        done += n;
    }
}

void Complain(const QString& message)
{
    WriteErr(QStringLiteral("veriscribe: ") + message);
}

// A page that says it is UTF-8 (a byte order mark, or a charset in its
// first kilobyte) and is not: any column given for it would be wrong.
bool DeclaresUtf8(const QByteArray& bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return true;
    const QByteArray head = bytes.left(1024).toLower();
    for (qsizetype at = head.indexOf("charset"); at >= 0; at = head.indexOf("charset", at + 1)) {
        qsizetype i = at + 7;
        while (i < head.size() && (head[i] == ' ' || head[i] == '=' || head[i] == '"' || head[i] == '\''))
            ++i;
        if (head.mid(i, 5) == "utf-8" || head.mid(i, 4) == "utf8")
            return true;
    }
    return false;
}

// Reads one file for the finder; empty with the reason on failure.
std::optional<QByteArray> ReadPage(const QString& path, const QString& shown, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = shown + QStringLiteral(": cannot be read: ") + file.errorString();
        return std::nullopt;
    }
    if (file.size() > kMaxBatchFileBytes) {
        *error = shown + QStringLiteral(": too large to check");
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        *error = shown + QStringLiteral(": cannot be read: ") + file.errorString();
        return std::nullopt;
    }
    if (DeclaresUtf8(bytes) && !IsValidUtf8(bytes)) {
        *error = shown + QStringLiteral(": not valid UTF-8, though it declares UTF-8");
        return std::nullopt;
    }
    return bytes;
}

CheckedFile CheckOne(WordFinder& finder, const QString& path, const QString& shown)
{
    CheckedFile checked;
    checked.path = shown;
    const std::optional<QByteArray> bytes = ReadPage(path, shown, &checked.error);
    if (!bytes)
        return checked;
    FileCheck check = finder.Find(*bytes);
    switch (check.status) {
    case FileCheck::Status::Ok:
        break;
    case FileCheck::Status::NotText:
        checked.error = shown + QStringLiteral(": binary data, not an HTML page");
        return checked;
    case FileCheck::Status::LineTooLong:
        checked.error = shown + QStringLiteral(": a line too long to read");
        return checked;
    }
    checked.words = check.words;
    PositionCounter counter(check.text, check.format);
    checked.positions.reserve(check.findings.size());
    for (const Finding& finding : check.findings)
        checked.positions.push_back(counter.At(finding.start, finding.length));
    checked.findings = std::move(check.findings);
    return checked;
}

// The files, spread over worker threads that each own a spelling control;
// the report takes them in the walk's order whatever finishes first.
class Pool {
public:
    Pool(const QStringList& files, const QStringList& shown, const BatchDictionaries& dictionaries,
        const FinderOptions& options)
        : files_(files)
        , shown_(shown)
        , dictionaries_(dictionaries)
        , options_(options)
        , results_(size_t(files.size()))
    {
    }

    // False when a worker's dictionaries could not be loaded (`error` says why).
    bool Run(int jobs, BatchReport& report, QString* error)
    {
        std::vector<std::thread> workers;
        for (int j = 0; j < jobs; ++j)
            workers.emplace_back([this] { Work(); });
        const bool progress = ::isatty(STDERR_FILENO) == 1;
        QElapsedTimer shown;
        shown.start();
        bool ok = true;
        for (qsizetype i = 0; i < files_.size(); ++i) {
            std::unique_lock lock(mutex_);
            while (!results_[size_t(i)] && setupError_.isEmpty()) {
                ready_.wait_for(lock, std::chrono::milliseconds(kProgressIntervalMs));
                if (progress && shown.elapsed() >= kProgressIntervalMs) {
                    ShowProgress(i);
                    shown.restart();
                }
            }
            if (!results_[size_t(i)]) {
                *error = setupError_;
                ok = false;
                break;
            }
            CheckedFile file = std::move(*results_[size_t(i)]);
            results_[size_t(i)].reset();
            lock.unlock();
            if (!file.error.isEmpty()) {
                ClearProgress();
                Complain(file.error);
            }
            report.Add(std::move(file));
        }
        stop_ = true;
        for (std::thread& worker : workers)
            worker.join();
        ClearProgress();
        return ok;
    }

private:
    void Work()
    {
        SpellControl control;
        QString error;
        if (!dictionaries_.SetUp(control, &error)) {
            std::lock_guard lock(mutex_);
            if (setupError_.isEmpty())
                setupError_ = error;
            ready_.notify_all();
            return;
        }
        BasicWordFinder finder(control, options_);
        for (;;) {
            const qsizetype i = next_++;
            if (i >= files_.size() || stop_)
                return;
            CheckedFile file = CheckOne(finder, files_[i], shown_[i]);
            std::lock_guard lock(mutex_);
            results_[size_t(i)] = std::move(file);
            ready_.notify_all();
        }
    }

    // One line on the terminal, rewritten in place when the count moves.
    void ShowProgress(qsizetype done)
    {
        if (done == progressShown_)
            return;
        progressShown_ = done;
        const QByteArray line = QStringLiteral("\rChecking: %1 of %2 files")
                                    .arg(GroupedNumber(done), GroupedNumber(files_.size()))
                                    .toUtf8();
        [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, line.constData(), size_t(line.size()));
    }

    void ClearProgress()
    {
        if (progressShown_ < 0)
            return;
        progressShown_ = -1;
        [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, "\r\033[K", 4);
    }

    const QStringList& files_;
    const QStringList& shown_;
    const BatchDictionaries& dictionaries_;
    const FinderOptions options_;
    std::vector<std::optional<CheckedFile>> results_;
    std::mutex mutex_;
    std::condition_variable ready_;
    std::atomic<qsizetype> next_ { 0 };
    std::atomic<bool> stop_ { false };
    QString setupError_;
    qsizetype progressShown_ = -1; // the count on the terminal, -1 for none
};

// The run's options as a run reads them when it starts: exactly "Yes" is yes.
FinderOptions FinderOptionsFor(const BatchOptions& options, SettingsStore& settings)
{
    const auto yes = [&](const QString& key, const QString& byDefault) {
        return settings.ReadINI(kOptionsSection, key, byDefault) == kYes;
    };
    FinderOptions finder;
    finder.checkAlt = options.alt.value_or(yes(kKeyCheckALT, kYes));
    finder.skipScript = yes(kKeySkipScriptStyle, kYes);
    finder.skipCode = options.skipCode || yes(kKeySkipCode, kNo);
    finder.suggest = options.suggest;
    return finder;
}

BatchReport::Kind ReportKind(const BatchOptions& options)
{
    const bool json = options.format == BatchOptions::Format::Json;
    if (options.unique)
        return json ? BatchReport::Kind::UniqueJson : BatchReport::Kind::Unique;
    return json ? BatchReport::Kind::Json : BatchReport::Kind::Lines;
}

bool WalkRequestFor(const BatchOptions& options, ProgramContext& context, BatchDesktop& desktop,
    WalkRequest* request, QString* error)
{
    if (!options.project.isEmpty()) {
        if (!ProjectWalkRequest(context.settings, desktop, options.project, request, error))
            return false;
    } else {
        request->paths = options.paths;
        request->mask = kDefaultBatchMask;
        request->subdirectories = true;
    }
    if (options.mask)
        request->mask = *options.mask;
    if (options.noSubdirs)
        request->subdirectories = false;
    const QString maskError = MaskError(request->mask, desktop);
    if (maskError.isEmpty())
        return true;
    *error = maskError
        + (options.mask ? QStringLiteral(" for --mask") : QStringLiteral(" in project ") + options.project);
    return false;
}

} // namespace

int RunBatchCheck(const BatchOptions& options, const QString& appPath)
{
    BatchDesktop desktop;
    ProgramContext context(desktop, appPath);
    WalkRequest request;
    QString error;
    if (!WalkRequestFor(options, context, desktop, &request, &error)) {
        Complain(error);
        return kExitTrouble;
    }
    BatchDictionaries dictionaries;
    if (!dictionaries.Choose(context.strAppPath, context.settings, options, &error)) {
        Complain(error);
        return kExitTrouble;
    }
    const FinderOptions finder = FinderOptionsFor(options, context.settings);

    const WalkResult walk = CollectFiles(request, desktop);
    for (const QString& line : walk.errors)
        Complain(line);
    QStringList shown;
    const QString current = QDir::currentPath();
    for (const QString& file : walk.files)
        shown << DisplayPath(file, current);

    LineSink out(STDOUT_FILENO);
    BatchReport report(ReportKind(options), options.suggest, out);
    const int cores = qMax(1, QThread::idealThreadCount());
    const qsizetype wanted = options.jobs > 0 ? options.jobs : cores;
    const int jobs = int(qBound<qsizetype>(1, wanted, qMax<qsizetype>(1, walk.files.size())));
    Pool pool(walk.files, shown, dictionaries, finder);
    if (!pool.Run(jobs, report, &error)) {
        Complain(error);
        return kExitTrouble;
    }
    report.Finish();
    WriteErr(SummaryLine(report.filesChecked(), report.words(), report.unknown(), report.filesWithUnknown()));
    if (out.failed()) {
        Complain(QStringLiteral("standard output could not be written"));
        return kExitTrouble;
    }
    if (!walk.errors.isEmpty() || report.failures() > 0)
        return kExitTrouble;
    return report.unknown() > 0 ? kExitFindings : kExitClean;
}

int RunBatchCommand(int argc, char* argv[])
{
    if (argc < 2)
        return -1;
    const QByteArray command = argv[1];
    if (command != "check" && command != "--help" && command != "-h" && command != "--version")
        return -1;
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("HTML Veriscribe"));
    QCoreApplication::setOrganizationName(QStringLiteral("Veriscribe"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VERISCRIBE_VERSION_TEXT));
    LineSink out(STDOUT_FILENO);
    if (command == "--version") {
        out.Write("veriscribe " VERISCRIBE_VERSION_TEXT "\n");
        return kExitClean;
    }
    if (command != "check") {
        out.Write(ProgramUsageText().toUtf8());
        return kExitClean;
    }
    QStringList arguments = QCoreApplication::arguments().mid(2);
    const ParsedCommand parsed = ParseCheckArguments(arguments);
    switch (parsed.kind) {
    case ParsedCommand::Kind::Help:
        out.Write(CheckUsageText().toUtf8());
        return kExitClean;
    case ParsedCommand::Kind::Version:
        out.Write("veriscribe " VERISCRIBE_VERSION_TEXT "\n");
        return kExitClean;
    case ParsedCommand::Kind::Error:
        Complain(QStringLiteral("check: ") + parsed.error);
        return kExitTrouble;
    case ParsedCommand::Kind::Check:
        break;
    }
    const ProgramDirectory dir = ResolveProgramDirectory(qEnvironmentVariable("VERISCRIBE_HOME"),
        QCoreApplication::applicationDirPath(),
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    if (dir.path.isEmpty()) {
        Complain(dir.error);
        return kExitTrouble;
    }
    return RunBatchCheck(parsed.options, dir.path);
}

} // namespace vs
