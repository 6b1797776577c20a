#include "batch/batch_check.h"

#include "base/program_directory.h"
#include "base/program_translation.h"
#include "batch/batch_cache.h"
#include "batch/batch_desktop.h"
#include "batch/batch_dictionaries.h"
#include "batch/batch_jobs.h"
#include "batch/batch_options.h"
#include "batch/batch_report.h"
#include "batch/batch_walk.h"
#include "batch/finding.h"
#include "batch/run_word_finder.h"
#include "options/option_reader.h"
#include "projects/program_context.h"
#include "spelling/shared_word_cache.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QThread>

#include <memory>
#include <unistd.h>

namespace vs {

namespace {

const QString kDefaultBatchMask = QStringLiteral("*.htm*");
// Sets of dictionaries the workers share: with the shared verdicts a site's
// words reach Hunspell about once, so a few sets keep up with many workers.
// A suggestion takes Hunspell a thousand times longer than a look-up: with
// suggestions each worker may need a set of its own.
constexpr int kMaxDictionarySets = 3;

// The run's options as a run reads them when it starts: exactly "Yes" is yes.
FinderOptions FinderOptionsFor(const BatchOptions& options, SettingsStore& settings)
{
    const OptionReader stored(settings);
    FinderOptions finder;
    finder.checkAlt = options.alt.value_or(stored.CheckALT().isYes());
    finder.checkAttributes = options.attributes.value_or(stored.CheckAttributes().isYes());
    finder.skipScript = stored.SkipScriptStyle().isYes();
    finder.skipCode = options.skipCode || stored.SkipCode().isYes();
    finder.skipMarked = options.marked.value_or(stored.SkipMarked().isYes());
    finder.pageLang = options.pageLang.value_or(stored.PageLanguage().isYes());
    finder.suggest = options.suggest;
    return finder;
}

// Everything besides a page's bytes that its findings depend on.
QByteArray CacheFingerprint(
    const BatchDictionaries& dictionaries, const FinderMaker& maker, const FinderOptions& finder)
{
    QCryptographicHash hash(QCryptographicHash::Blake2b_160);
    hash.addData(dictionaries.Fingerprint());
    hash.addData(maker.version);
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

// As asked, or one per core; never more than there are files.
int JobCount(const BatchOptions& options, qsizetype files)
{
    const qsizetype wanted = options.jobs > 0 ? options.jobs : qMax(1, QThread::idealThreadCount());
    return int(qBound<qsizetype>(1, wanted, qMax<qsizetype>(1, files)));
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
        + (options.mask ? QCoreApplication::translate("vs::BatchCheck", " for --mask")
                        : QCoreApplication::translate("vs::BatchCheck", " in project ") + options.project);
    return false;
}

// A check that cannot start: the line, and under --format json a document
// saying so, so that a step parsing standard output gets the reason.
int Trouble(const QString& message, bool json)
{
    Complain(message);
    if (json) {
        LineSink out(STDOUT_FILENO);
        out.Write(FailureJson(message));
    }
    return kExitTrouble;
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
    const bool json = options.format == BatchOptions::Format::Json;
    BatchDesktop desktop;
    ProgramContext context(desktop, appPath);
    WalkRequest request;
    QString error;
    if (!WalkRequestFor(options, context, desktop, &request, &error))
        return Trouble(error, json);
    BatchDictionaries dictionaries;
    if (!dictionaries.Choose(context.strAppPath, context.settings, options, &error))
        return Trouble(error, json);
    const FinderOptions finder = FinderOptionsFor(options, context.settings);

    request.notUtf8 = options.notUtf8;
    const QString current = QDir::currentPath();
    const WalkResult walk = CollectFiles(request, desktop, current);
    // A check of nothing passes only when asked to.
    if (walk.files.isEmpty() && walk.errors.isEmpty() && !options.allowEmpty)
        return Trouble(NothingMatched(options, request), json);
    QStringList shown;
    for (const QString& file : walk.files)
        shown << DisplayPath(file, current);

    LineSink out(STDOUT_FILENO);
    BatchReport report(ReportKind(options), options.suggest, out);
    for (const WalkError& walkError : walk.errors) {
        Complain(walkError.message);
        report.Add(CheckedFile { walkError.path, walkError.message, 0, {}, {}, {} });
    }
    // The run's own reader and loops find the words.
    const FinderMaker maker = RunFinderMaker();
    const std::unique_ptr<FindingsCache> cache = options.cache.isEmpty()
        ? nullptr
        : OpenCache(options.cache, CacheFingerprint(dictionaries, maker, finder), walk.files, &error);
    if (!options.cache.isEmpty() && !cache) {
        Complain(error);
        return kExitTrouble;
    }
    const int jobs = JobCount(options, walk.files.size());
    auto pool = std::make_unique<DictionaryPool>(
        dictionaries, finder.suggest ? jobs : qMin(jobs, kMaxDictionarySets), finder.suggest);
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
        QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        const QString argument = decoder(QByteArrayView(argv[i]));
        if (!decoder.hasError()) {
            arguments << argument;
            continue;
        }
        QString shown;
        for (const char* c = argv[i]; *c; ++c) {
            const auto byte = static_cast<unsigned char>(*c);
            shown += byte < 0x80 ? QString(QLatin1Char(char(byte)))
                                 : QStringLiteral("\\x%1").arg(int(byte), 2, 16, QLatin1Char('0'));
        }
        arguments << shown;
        notUtf8 << shown;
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
        return Trouble(QStringLiteral("check: ") + parsed.error, AsksForJson(arguments));
    case ParsedCommand::Kind::Check:
    case ParsedCommand::Kind::ListLanguages:
        break;
    }
    const ProgramDirectory dir = ResolveProgramDirectory(qEnvironmentVariable("VERISCRIBE_HOME"),
        ShippedDataDirectory(QCoreApplication::applicationDirPath()),
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    if (dir.path.isEmpty())
        return Trouble(dir.error, parsed.options.format == BatchOptions::Format::Json);
    if (parsed.kind == ParsedCommand::Kind::ListLanguages) {
        out.Write(LanguageListText(dir.path).toUtf8());
        return kExitClean;
    }
    return RunBatchCheck(parsed.options, dir.path);
}

} // namespace vs
