#include "batch/batch_jobs.h"

#include "base/text_encoding.h"
#include "batch/batch_cache.h"
#include "batch/batch_dictionaries.h"
#include "batch/batch_options.h"
#include "batch/batch_report.h"
#include "batch/finding.h"
#include "spelling/shared_word_cache.h"
#include "spelling/spell_control.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <unistd.h>

namespace vs {

namespace {

constexpr qint64 kMaxBatchFileBytes = qint64(1) << 30;
constexpr int kProgressIntervalMs = 100;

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

// Reads one file; empty with the reason on failure.
std::optional<QByteArray> ReadPage(const QString& path, const QString& shown, QString* error)
{
    QFile file;
    const bool fromStdin = path == kStandardInputName;
    if (fromStdin) {
        // A pipe has no size to look at first: one byte past the limit tells.
        if (!file.open(STDIN_FILENO, QIODevice::ReadOnly)) {
            *error = shown + QCoreApplication::translate("vs::BatchJobs", ": standard input cannot be read: ")
                + file.errorString();
            return std::nullopt;
        }
        QByteArray bytes = file.read(kMaxBatchFileBytes + 1);
        if (file.error() != QFileDevice::NoError) {
            *error = shown + QCoreApplication::translate("vs::BatchJobs", ": standard input cannot be read: ")
                + file.errorString();
            return std::nullopt;
        }
        if (bytes.size() > kMaxBatchFileBytes) {
            *error = shown + QCoreApplication::translate("vs::BatchJobs", ": too large to check");
            return std::nullopt;
        }
        return bytes;
    }
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error
            = shown + QCoreApplication::translate("vs::BatchJobs", ": cannot be read: ") + file.errorString();
        return std::nullopt;
    }
    if (file.size() > kMaxBatchFileBytes) {
        *error = shown + QCoreApplication::translate("vs::BatchJobs", ": too large to check");
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        *error
            = shown + QCoreApplication::translate("vs::BatchJobs", ": cannot be read: ") + file.errorString();
        return std::nullopt;
    }
    return bytes;
}

// False, with the reason, for a page whose bytes the finder must not see.
bool CanBeChecked(const QByteArray& bytes, const QString& shown, QString* error)
{
    if (DeclaresUtf8(bytes) && !IsValidUtf8(bytes)) {
        *error = shown
            + QCoreApplication::translate("vs::BatchJobs", ": not valid UTF-8, though it declares UTF-8");
        return false;
    }
    return true;
}

// The page's notes for standard error: comments read as no switch, then
// the languages without a dictionary, as a check finds them.
QStringList PageNotes(const QString& shown, const std::vector<FindingPosition>& noSwitchAt,
    const QStringList& missingLangs, const DictionaryPool& dictionaries)
{
    QStringList notes;
    for (const FindingPosition& at : noSwitchAt)
        notes << NoSwitchNote(shown, at);
    for (const QString& lang : missingLangs)
        notes << MissingLanguageNote(shown, lang, dictionaries.chosen().MainName());
    return notes;
}

// The findings as the report takes them: written out already where the
// report formats pages, and then kept in the cache entry in that form too.
void GiveFindings(CheckedFile& checked, std::vector<Finding> findings, std::vector<FindingPosition> positions,
    const BatchReport& report, CachedCheck* entry)
{
    checked.unknown = qint64(findings.size());
    if (!report.FormatsPages()) {
        checked.findings = std::move(findings);
        checked.positions = std::move(positions);
        return;
    }
    const PageOutput output = report.Format(findings, positions);
    checked.output = report.WithPath(output, checked.path);
    if (entry && !report.OutputName().isEmpty())
        entry->AddOutput(report.OutputName(), output);
}

// A page checked before, from its cache entry; false when the entry does
// not hold what it should, and the page must be checked again.
bool FromCache(CheckedFile& checked, CachedCheck& hit, const QByteArray& hash, FindingsCache& cache,
    const BatchReport& report, const DictionaryPool& dictionaries)
{
    const QByteArray name = report.OutputName();
    if (report.FormatsPages() && !name.isEmpty()) {
        if (const std::optional<PageOutput> output = hit.Output(name)) {
            if (!report.Plausible(*output, hit.unknown))
                return false;
            checked.words = hit.words;
            checked.unknown = hit.unknown;
            checked.output = report.WithPath(*output, checked.path);
            checked.notes = PageNotes(checked.path, hit.noSwitchAt, hit.missingLangs, dictionaries);
            return true;
        }
    }
    // The kept findings have no contexts.
    if (report.WritesContexts())
        return false;
    std::vector<Finding> findings;
    std::vector<FindingPosition> positions;
    if (!hit.Findings(&findings, &positions))
        return false;
    checked.words = hit.words;
    checked.notes = PageNotes(checked.path, hit.noSwitchAt, hit.missingLangs, dictionaries);
    const bool addsOutput = report.FormatsPages() && !name.isEmpty();
    GiveFindings(checked, std::move(findings), std::move(positions), report, &hit);
    if (addsOutput)
        cache.Store(hash, hit);
    return true;
}

// Checks one page: from the cache when its bytes were checked before
// under the same fingerprint, otherwise with the finder `finderNeeded` gives;
// `noFinder` is set when the dictionaries could not be loaded.
CheckedFile CheckOne(const QString& path, const QString& shown, FindingsCache* cache,
    const std::function<WordFinder&()>& finderNeeded, const DictionaryPool& dictionaries,
    const BatchReport& report, bool* noFinder)
{
    CheckedFile checked;
    checked.path = shown;
    const std::optional<QByteArray> bytes = ReadPage(path, shown, &checked.error);
    if (!bytes)
        return checked;
    // Only pages that could be checked are in the cache: the same bytes need
    // no second look.
    QByteArray hash;
    if (cache) {
        hash = FindingsCache::HashOfPage(*bytes);
        if (std::optional<CachedCheck> hit = cache->Reuse(hash)) {
            if (FromCache(checked, *hit, hash, *cache, report, dictionaries))
                return checked;
            checked = CheckedFile();
            checked.path = shown;
        }
    }
    if (!CanBeChecked(*bytes, shown, &checked.error))
        return checked;
    FileCheck check = finderNeeded().Find(*bytes);
    if (!dictionaries.Error().isEmpty()) {
        *noFinder = true;
        return checked;
    }
    switch (check.status) {
    case FileCheck::Status::Ok:
        break;
    case FileCheck::Status::NotText:
        checked.error
            = shown + QCoreApplication::translate("vs::BatchJobs", ": binary data, not an HTML page");
        return checked;
    case FileCheck::Status::LineTooLong:
        checked.error = shown + QCoreApplication::translate("vs::BatchJobs", ": a line too long to read");
        return checked;
    }
    checked.words = check.words;
    PositionCounter counter(check.text, check.format);
    std::vector<FindingPosition> positions;
    positions.reserve(check.findings.size());
    for (const Finding& finding : check.findings)
        positions.push_back(counter.At(finding.start, finding.length));
    PositionCounter noteCounter(check.text, check.format);
    std::vector<FindingPosition> noSwitchAt;
    for (const qsizetype at : check.noSwitchAt)
        noSwitchAt.push_back(noteCounter.At(at, 0));
    checked.notes = PageNotes(shown, noSwitchAt, check.missingLangs, dictionaries);
    std::optional<CachedCheck> entry;
    if (cache)
        entry.emplace(checked.words, check.findings, positions, std::move(noSwitchAt), check.missingLangs);
    GiveFindings(checked, std::move(check.findings), std::move(positions), report, entry ? &*entry : nullptr);
    if (cache)
        cache->Store(hash, *entry);
    return checked;
}

// The files, spread over worker threads that each own a spelling control;
// the report takes them in the walk's order whatever finishes first.
class Workers {
public:
    Workers(const QStringList& files, const QStringList& shown, DictionaryPool& dictionaries,
        SharedWordCache& verdicts, PageLanguages* languages, const FinderMaker& maker,
        const FinderOptions& options, FindingsCache* cache)
        : files_(files)
        , shown_(shown)
        , dictionaries_(dictionaries)
        , languages_(languages)
        , verdicts_(verdicts)
        , maker_(maker)
        , options_(options)
        , cache_(cache)
        , results_(size_t(files.size()))
    {
    }

    // False when a worker's dictionaries could not be loaded (`error` says why).
    bool Run(int jobs, BatchReport& report, QString* error)
    {
        report_ = &report;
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
            if (!file.notes.isEmpty())
                ClearProgress();
            for (const QString& note : std::as_const(file.notes))
                WriteStandardError(note);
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
        // Made at the first page the cache does not know. The control looks
        // words up in the shared verdicts and dictionaries, which load at the
        // first word no verdict answers.
        std::unique_ptr<SpellControl> control;
        std::unique_ptr<WordFinder> finder;
        const auto finderNeeded = [&]() -> WordFinder& {
            if (finder)
                return *finder;
            if (cache_)
                cache_->GiveVerdicts();
            control = std::make_unique<SpellControl>();
            dictionaries_.chosen().SetUpWordOptions(*control);
            control->Dictionaries().SetSharedDictionaries(&dictionaries_);
            control->Dictionaries().SetSharedVerdicts(&verdicts_);
            control->SetMainLanguage(dictionaries_.chosen().MainLanguage());
            control->SetPageLanguages(languages_);
            finder = maker_.make(*control, options_);
            return *finder;
        };
        for (;;) {
            const qsizetype i = next_++;
            if (i >= files_.size() || stop_)
                return;
            bool noFinder = false;
            CheckedFile file
                = CheckOne(files_[i], shown_[i], cache_, finderNeeded, dictionaries_, *report_, &noFinder);
            if (noFinder) {
                std::lock_guard lock(mutex_);
                if (setupError_.isEmpty())
                    setupError_ = dictionaries_.Error();
                ready_.notify_all();
                return;
            }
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
        const QByteArray line = QCoreApplication::translate("vs::BatchJobs", "\rChecking: %1 of %2 files")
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
    DictionaryPool& dictionaries_;
    PageLanguages* languages_;
    SharedWordCache& verdicts_;
    const FinderMaker& maker_;
    const FinderOptions options_;
    FindingsCache* cache_;
    const BatchReport* report_ = nullptr; // formats pages on the workers
    std::vector<std::optional<CheckedFile>> results_;
    std::mutex mutex_;
    std::condition_variable ready_;
    std::atomic<qsizetype> next_ { 0 };
    std::atomic<bool> stop_ { false };
    QString setupError_;
    qsizetype progressShown_ = -1; // the count on the terminal, -1 for none
};

} // namespace

void WriteStandardError(const QString& line)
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
    WriteStandardError(QStringLiteral("veriscribe: ") + EscapeControls(message));
}

bool CheckFiles(const QStringList& files, const QStringList& shown, DictionaryPool& dictionaries,
    SharedWordCache& verdicts, PageLanguages* languages, const FinderMaker& maker,
    const FinderOptions& options, FindingsCache* cache, int jobs, BatchReport& report, QString* error)
{
    Workers workers(files, shown, dictionaries, verdicts, languages, maker, options, cache);
    return workers.Run(jobs, report, error);
}

} // namespace vs
