#include "batch/batch_check.h"

#include "base/program_directory.h"
#include "base/program_translation.h"
#include "batch/batch_cache.h"
#include "batch/batch_desktop.h"
#include "batch/batch_dictionaries.h"
#include "batch/batch_jobs.h"
#include "batch/batch_options.h"
#include "batch/batch_report.h"
#include "batch/batch_settings.h"
#include "batch/batch_walk.h"
#include "batch/ci_formats.h"
#include "batch/finding.h"
#include "batch/run_word_finder.h"
#include "filelist/file_mask.h"
#include "options/option_reader.h"
#include "options/site_settings.h"
#include "projects/program_context.h"
#include "spelling/shared_word_cache.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QThread>

#include <memory>
#include <thread>
#include <unistd.h>

namespace vs {

namespace {

// Sets of dictionaries the workers share: with the shared verdicts a site's
// words reach Hunspell about once, so a few sets keep up with many workers.
// A suggestion takes Hunspell a thousand times longer than a look-up: with
// suggestions each worker may need a set of its own.
constexpr int kMaxDictionarySets = 3;

// The run's options as a run reads them when it starts: exactly "Yes" is yes.
FinderOptions FinderOptionsFor(const BatchOptions& options, const OptionReader& stored)
{
    FinderOptions finder;
    finder.checkAlt = stored.CheckALT().isYes();
    finder.checkAttributes = stored.CheckAttributes().isYes();
    finder.skipScript = stored.SkipScriptStyle().isYes();
    finder.skipCode = stored.SkipCode().isYes();
    finder.skipMarked = stored.SkipMarked().isYes();
    finder.pageLang = stored.PageLanguage().isYes();
    finder.suggest = options.suggest;
    finder.context = options.format == BatchOptions::Format::Json || !options.cache.isEmpty();
    return finder;
}

// Everything besides a page's bytes that its findings depend on.
QByteArray CacheFingerprint(const BatchDictionaries& dictionaries, const FinderMaker& maker,
    const FinderOptions& finder, const SiteSettings& site)
{
    QCryptographicHash hash(QCryptographicHash::Blake2b_160);
    hash.addData(dictionaries.Fingerprint());
    hash.addData(maker.version);
    // The site's options are in the flags and dictionaries already; its
    // file's bytes make sure of it.
    QFile siteFile(site.file);
    if (!site.file.isEmpty() && siteFile.open(QIODevice::ReadOnly))
        hash.addData(&siteFile);
    hash.addData(QByteArrayView("\0", 1));
    const char flags[] = { char(finder.checkAlt), char(finder.skipScript), char(finder.skipCode),
        char(finder.suggest), char(finder.checkAttributes), char(finder.skipMarked), char(finder.pageLang) };
    hash.addData(QByteArrayView(flags, sizeof flags));
    return hash.result();
}

std::unique_ptr<FindingsCache> OpenCache(
    const QString& path, const QByteArray& fingerprint, const QStringList& pages, QString* error)
{
    auto cache = std::make_unique<FindingsCache>();
    if (!cache->Load(QFileInfo(path).absoluteFilePath(), fingerprint, pages, error))
        return nullptr;
    return cache;
}

// As asked, or one per core.
int WantedJobs(const BatchOptions& options)
{
    return options.jobs > 0 ? options.jobs : qMax(1, QThread::idealThreadCount());
}

// Never more than there are files.
int JobCount(const BatchOptions& options, qsizetype files)
{
    return int(qBound<qsizetype>(1, qsizetype(WantedJobs(options)), qMax<qsizetype>(1, files)));
}

BatchReport::Kind ReportKind(const BatchOptions& options)
{
    if (options.format == BatchOptions::Format::Sarif)
        return BatchReport::Kind::Sarif;
    if (options.format == BatchOptions::Format::Github)
        return BatchReport::Kind::Github;
    const bool json = options.format == BatchOptions::Format::Json;
    if (options.unique)
        return json ? BatchReport::Kind::UniqueJson : BatchReport::Kind::Unique;
    return json ? BatchReport::Kind::Json : BatchReport::Kind::Lines;
}

// A check that cannot start: the line, and under a machine format a
// document or command saying so, so that a step parsing standard output
// gets the reason.
int Trouble(const QString& message, BatchOptions::Format format)
{
    Complain(message);
    LineSink out(STDOUT_FILENO);
    switch (format) {
    case BatchOptions::Format::Text:
        break;
    case BatchOptions::Format::Json:
        out.Write(FailureJson(message));
        break;
    case BatchOptions::Format::Sarif: {
        SarifLog log;
        log.AddError(QString(), message);
        out.Write(log.Document());
        break;
    }
    case BatchOptions::Format::Github:
        out.Write(GithubErrorLine(QString(), message));
        break;
    }
    return kExitTrouble;
}

// Colour only for a person: a terminal, and no NO_COLOR asking otherwise.
bool UseColor(const BatchOptions& options)
{
    if (options.format != BatchOptions::Format::Text)
        return false;
    switch (options.color) {
    case BatchOptions::Color::Always:
        return true;
    case BatchOptions::Color::Never:
        return false;
    case BatchOptions::Color::Auto:
        break;
    }
    return ::isatty(STDOUT_FILENO) == 1 && qEnvironmentVariable("NO_COLOR").isEmpty();
}

// The text of a name given in bytes; one that is not UTF-8 is shown with
// \xNN for each byte outside ASCII, and `utf8` is cleared.
QString ArgumentText(QByteArrayView bytes, bool* utf8)
{
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = decoder(bytes);
    *utf8 = !decoder.hasError();
    if (*utf8)
        return text;
    QString shown;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        shown += byte < 0x80 ? QString(QLatin1Char(char(byte)))
                             : QStringLiteral("\\x%1").arg(int(byte), 2, 16, QLatin1Char('0'));
    }
    return shown;
}

// The entries of --files-from, as the walk takes them. A page named "-" in
// a list is the file of that name, not standard input.
bool ReadFileList(const BatchOptions& options, QStringList* entries, QStringList* notUtf8, QString* error)
{
    QFile file;
    const bool fromStdin = options.filesFrom == kStandardInputName;
    const bool opened = fromStdin ? file.open(STDIN_FILENO, QIODevice::ReadOnly)
                                  : (file.setFileName(options.filesFrom), file.open(QIODevice::ReadOnly));
    const QByteArray bytes = opened ? file.readAll() : QByteArray();
    if (!opened || file.error() != QFileDevice::NoError) {
        *error = QCoreApplication::translate("vs::BatchCheck", "--files-from %1: cannot be read: %2")
                     .arg(fromStdin ? QCoreApplication::translate("vs::BatchCheck", "standard input")
                                    : options.filesFrom,
                         file.errorString());
        return false;
    }
    for (QByteArray entry : bytes.split(options.nulSeparated ? '\0' : '\n')) {
        // A list written on Windows ends its lines in CR LF.
        if (!options.nulSeparated && entry.endsWith('\r'))
            entry.chop(1);
        if (entry.isEmpty())
            continue;
        bool utf8 = true;
        QString name = ArgumentText(entry, &utf8);
        if (name == kStandardInputName)
            name = QStringLiteral("./-");
        if (!utf8)
            *notUtf8 << name;
        *entries << name;
    }
    return true;
}

// A list from version control names every changed file: only the pages the
// mask matches are checked (and directories, which are walked).
QStringList PagesOfList(const QStringList& entries, const QString& mask, const QStringList& notUtf8)
{
    const MaskMatcher matcher(ParseMask(mask));
    QStringList pages;
    for (const QString& entry : entries) {
        // Qt takes a name starting with ':' for one of its resources.
        const QFileInfo info(entry.startsWith(QLatin1Char(':')) ? QStringLiteral("./") + entry : entry);
        if (notUtf8.contains(entry) || info.isDir() || matcher.matchesAny(info.fileName()))
            pages << entry;
    }
    return pages;
}

// "site with mask '*.html'", or "project WEB1 (site) with mask '*.html'".
QString NothingMatched(const BatchOptions& options, const WalkRequest& request)
{
    const QString paths = request.paths.join(QStringLiteral(", "));
    return QCoreApplication::translate("vs::BatchCheck", "no file matched: ")
        + (options.project.isEmpty() ? paths
                                     : QCoreApplication::translate("vs::BatchCheck", "project %1 (%2)")
                                           .arg(options.project, paths))
        + QCoreApplication::translate("vs::BatchCheck", " with mask '%1'").arg(request.mask);
}

} // namespace

int RunBatchCheck(const BatchOptions& options, const QString& appPath)
{
    const BatchOptions::Format format = options.format;
    BatchDesktop desktop;
    ProgramContext context(desktop, appPath);
    WalkRequest request;
    WalkSources sources;
    SiteSettings site;
    QString error;
    if (!BaseWalkRequest(options, context, desktop, &request, &sources, &error)
        || !FindSite(options, request, &site, &error)
        || !FinishWalkRequest(options, site, desktop, &request, &sources, &error))
        return Trouble(error, format);
    const OptionOverrides overrides = MergedOverrides(options, site);
    if (options.showSettings) {
        LineSink out(STDOUT_FILENO);
        out.Write(SettingsText(options, context.settings, overrides, site, request, sources).toUtf8());
        return out.failed() ? kExitTrouble : kExitClean;
    }
    BatchDictionaries dictionaries;
    if (!dictionaries.Choose(
            context.strAppPath, context.settings, options, &error, &overrides, site.wordsFile))
        return Trouble(error, format);
    const FinderOptions finder = FinderOptionsFor(options, OptionReader(context.settings, &overrides));
    // Without a cache every page is checked, so the first set of dictionaries
    // loads at once, while the walk runs. (Hunspell objects are still made
    // one at a time: each counts itself in a table shared by all of them,
    // without a lock.) With a cache, the earlier verdicts may answer every
    // word: loading ahead made an unchanged site's check twice as long, as
    // it waited for a set no page needed.
    const int sets = finder.suggest ? WantedJobs(options) : qMin(WantedJobs(options), kMaxDictionarySets);
    auto pool = std::make_unique<DictionaryPool>(dictionaries, sets, finder.suggest);
    std::jthread firstSet;
    if (options.cache.isEmpty())
        firstSet = std::jthread([first = pool.get()] { first->LoadFirstSet(); });

    request.notUtf8 = options.notUtf8;
    if (!options.filesFrom.isEmpty()) {
        QStringList entries;
        if (!ReadFileList(options, &entries, &request.notUtf8, &error))
            return Trouble(error, format);
        request.paths << PagesOfList(entries, request.mask, request.notUtf8);
    }
    const QString current = QDir::currentPath();
    const WalkResult walk = CollectFiles(request, desktop, current);
    // A check of nothing passes only when asked to.
    if (walk.files.isEmpty() && walk.errors.isEmpty() && !options.allowEmpty)
        return Trouble(NothingMatched(options, request), format);
    QStringList shown;
    for (const QString& file : walk.files)
        shown << (file == kStandardInputName ? options.stdinName : DisplayPath(file, current));

    LineSink out(STDOUT_FILENO);
    BatchReport report(ReportKind(options), options.suggest, out, UseColor(options));
    for (const WalkError& walkError : walk.errors) {
        Complain(walkError.message);
        CheckedFile failed;
        failed.path = walkError.path;
        failed.error = walkError.message;
        report.Add(std::move(failed));
    }
    // The run's own reader and loops find the words.
    const FinderMaker maker = RunFinderMaker();
    const std::unique_ptr<FindingsCache> cache = options.cache.isEmpty()
        ? nullptr
        : OpenCache(options.cache, CacheFingerprint(dictionaries, maker, finder, site), walk.files, &error);
    if (!options.cache.isEmpty() && !cache) {
        Complain(error);
        return kExitTrouble;
    }
    const int jobs = JobCount(options, walk.files.size());
    SharedWordCache verdicts;
    if (cache)
        cache->ShareVerdicts(&verdicts);
    // Pages in other languages take pools of their own, as many sets each.
    LanguagePools languages(
        dictionaries, finder.suggest ? jobs : qMin(jobs, kMaxDictionarySets), finder.suggest);
    if (!CheckFiles(walk.files, shown, *pool, verdicts, finder.pageLang ? &languages : nullptr, maker, finder,
            cache.get(), jobs, report, &error)) {
        Complain(error);
        return kExitTrouble;
    }
    bool cacheSaved = true;
    if (cache && !cache->Save(&error)) {
        Complain(error);
        cacheSaved = false;
    }
    report.Finish();
    WriteStandardError(SummaryLine(report.filesChecked(), report.words(), report.unknown(),
        report.filesWithUnknown(), report.failures()));
    // Everything is written: the dictionaries go with the process, since
    // destroying each Hunspell object takes tens of milliseconds.
    (void)pool.release();
    languages.Release();
    if (out.failed()) {
        Complain(QCoreApplication::translate("vs::BatchCheck", "standard output could not be written"));
        return kExitTrouble;
    }
    if (report.failures() > 0 || !cacheSaved)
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
    InstallTranslations(app, ShippedDataDirectory(QCoreApplication::applicationDirPath()));
    LineSink out(STDOUT_FILENO);
    if (command == "--version") {
        out.Write("veriscribe " VERISCRIBE_VERSION_TEXT "\n");
        return kExitClean;
    }
    if (command != "check") {
        out.Write(ProgramUsageText().toUtf8());
        return kExitClean;
    }
    // From the bytes, to tell a name that is not UTF-8 from a missing one.
    QStringList arguments;
    QStringList notUtf8;
    for (int i = 2; i < argc; ++i) {
        bool utf8 = true;
        arguments << ArgumentText(QByteArrayView(argv[i]), &utf8);
        if (!utf8)
            notUtf8 << arguments.last();
    }
    ParsedCommand parsed = ParseCheckArguments(arguments);
    parsed.options.notUtf8 = notUtf8;
    switch (parsed.kind) {
    case ParsedCommand::Kind::Help:
        out.Write(CheckUsageText().toUtf8());
        return kExitClean;
    case ParsedCommand::Kind::Version:
        out.Write("veriscribe " VERISCRIBE_VERSION_TEXT "\n");
        return kExitClean;
    case ParsedCommand::Kind::Error:
        return Trouble(QStringLiteral("check: ") + parsed.error, AskedFormat(arguments));
    case ParsedCommand::Kind::Check:
    case ParsedCommand::Kind::ListLanguages:
        break;
    }
    const ProgramDirectory dir = ResolveProgramDirectory(qEnvironmentVariable("VERISCRIBE_HOME"),
        ShippedDataDirectory(QCoreApplication::applicationDirPath()),
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    if (dir.path.isEmpty())
        return Trouble(dir.error, parsed.options.format);
    if (parsed.kind == ParsedCommand::Kind::ListLanguages) {
        out.Write(LanguageListText(dir.path).toUtf8());
        return kExitClean;
    }
    return RunBatchCheck(parsed.options, dir.path);
}

} // namespace vs
