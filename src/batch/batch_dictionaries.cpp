/*
 * Turns the options and stored settings into dictionary paths, then loads those dictionaries into
 * sets that worker threads borrow one at a time. BatchDictionaries::Choose has to succeed first:
 * it makes the temporary directory and settles the paths that SetUp and Fingerprint later read
 * without changing them. A DictionaryPool loads sets through SetUp as its look-ups need them, and
 * a borrowed set is locked until it is given back. LanguagePools puts one such pool behind each
 * page language, over the same choices, and differs from the main pool only in which manifest
 * takes the main dictionary's place.
 */
#include "batch/batch_dictionaries.h"

#include "base/settings_store.h"
#include "batch/batch_options.h"
#include "options/language_table.h"
#include "options/option_keys.h"
#include "options/option_reader.h"
#include "options/site_settings.h"
#include "options/spell_options.h"
#include "spelling/custom_dictionary.h"
#include "spelling/dictionary_manifest.h"
#include "spelling/dictionary_setup.h"
#include "spelling/shared_word_cache.h"
#include "spelling/spell_control.h"
#include "spelling/spell_result.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace vs {

namespace {

// As many suggestions as the dictionary set-up asks for.
constexpr int kBatchMaxSuggestions = 10;

// How often a look-up that finds every set busy looks again before it sleeps.
constexpr int kSpinRounds = 50;

// A few hundred cycles of doing nothing, without giving up the processor.
void PauseBriefly()
{
    for (int i = 0; i < 16; ++i) {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#elif defined(__aarch64__)
        asm volatile("yield");
#else
        std::atomic_signal_fence(std::memory_order_seq_cst);
#endif
    }
}

// A small number for the calling thread: each starts its search for a free
// set at a set of its own, so that the workers spread over the sets rather
// than all trying the first one.
int ThreadNumber()
{
    // The counter goes up once per thread, at that thread's first call, and the result then stays
    // with the thread. TryFreeSet takes it modulo the number of loaded sets, so it may well exceed
    // that number.
    static std::atomic<int> threads { 0 };
    thread_local const int number = threads++;
    return number;
}

// True only when every byte was written. QFile buffers its writes, so the flush is needed to learn
// of a failure, such as a full disk, that write() alone would not report.
bool WriteWholeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size()
        && file.flush();
}

// Two or three letters, then parts of two to eight letters or digits: "de_DE" and "sr-Latn-RS"
// match, "german" does not. The pattern admits neither a slash nor a dot, and ManifestFor relies
// on this when it makes a file name of the name.
bool IsHunspellName(const QString& name)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z]{2,3}([_-][A-Za-z0-9]{2,8})*$"));
    return pattern.match(name).hasMatch();
}

// The row of the first language that matches, or -1. ManifestFor asks for the exact name first, so
// this is the second try.
int FindLanguageAnyCase(const QString& name)
{
    for (int i = 0; i < kLanguageCount; ++i) {
        if (LanguageAt(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// The manifest of the data directory that `name` names, with or without
// ".vtd", in any case ("American", "british.vtd"); empty when none.
QString ManifestNamed(const QString& name, const QString& appPath)
{
    const QString file
        = name.endsWith(QLatin1String(".vtd"), Qt::CaseInsensitive) ? name : name + QStringLiteral(".vtd");
    // A name with a slash would point outside the data directory; it counts as not found here.
    if (file.contains(QLatin1Char('/')))
        return {};
    const QDir dir(appPath);
    // The directory is listed and compared, rather than the file opened directly, because file
    // names may be case-sensitive. The path returned has the spelling on disk, not the one typed.
    for (const QString& found : dir.entryList({ QStringLiteral("*.vtd") }, QDir::Files)) {
        if (found.compare(file, Qt::CaseInsensitive) == 0)
            return dir.filePath(found);
    }
    return {};
}

// "en-us" and "EN_us" as Hunspell files are named: "en_US".
QString HunspellSpelling(const QString& name)
{
    QStringList parts = QString(name).replace(QLatin1Char('-'), QLatin1Char('_')).split(QLatin1Char('_'));
    // split() gives at least one part, so parts[0] exists. Only a second part of two letters is
    // put in capitals: "DE-at-frami" becomes "de_AT_frami", while the "latn" of "sr_latn" stays as
    // it is.
    parts[0] = parts[0].toLower();
    if (parts.size() > 1 && parts[1].size() == 2)
        parts[1] = parts[1].toUpper();
    return parts.join(QLatin1Char('_'));
}

// The Hunspell dictionaries of the folders, each name once, sorted.
QStringList InstalledHunspell(const QStringList& folders)
{
    QStringList names;
    for (const QString& folder : folders) {
        const QDir dir(folder);
        for (const QString& dic : dir.entryList({ QStringLiteral("*.dic") }, QDir::Files)) {
            const QString name = dic.chopped(4);
            // A dictionary needs both its files in the same folder; a .dic without its .aff is
            // left out. A name already found in an earlier folder is not repeated.
            if (dir.exists(name + QStringLiteral(".aff")) && !names.contains(name))
                names << name;
        }
    }
    names.sort();
    return names;
}

} // namespace

BatchDictionaries::BatchDictionaries() = default;
// The temporary directory is removed along with this object, and the manifests and word lists
// written there go with it. Pools that still load sets from these paths must not outlive it.
BatchDictionaries::~BatchDictionaries() = default;

// Gives a path and creates nothing. temp_ is null until Choose has made it.
QString BatchDictionaries::TempPath(const QString& name) const
{
    return temp_->filePath(name);
}

// Resolves a name in a fixed order: the language table, a manifest file in the data directory,
// then a Hunspell dictionary by name. The first that fits wins, so a language of the table hides a
// manifest file of the same name. `option` serves only to word the error.
std::optional<QString> BatchDictionaries::ManifestFor(
    const QString& name, const QString& appPath, const char* option, QString* error)
{
    int row = FindLanguage(name);
    if (row < 0)
        row = FindLanguageAnyCase(name);
    // The file's existence is not checked here. A missing one shows when Choose reads the
    // manifest.
    if (row >= 0)
        return appPath + LanguageAt(row).file;
    if (const QString manifest = ManifestNamed(name, appPath); !manifest.isEmpty())
        return manifest;
    if (!IsHunspellName(name)) {
        *error = QCoreApplication::translate("vs::BatchDictionaries",
            "unknown language '%1' for %2 (a language of the options, or a Hunspell "
            "dictionary name such as de_DE)")
                     .arg(name, QLatin1String(option));
        return std::nullopt;
    }
    // A manifest of our own naming the one Hunspell dictionary, looked up
    // where every manifest's dictionaries are: as written, then as Hunspell
    // spells its names.
    for (const QString& spelling : { name, HunspellSpelling(name) }) {
        // For "de-de" this writes and tries "de-de.vtd", then "de_DE.vtd". A name already in
        // Hunspell's form is simply tried twice.
        const QString manifest = TempPath(spelling + QStringLiteral(".vtd"));
        if (!WriteWholeFile(manifest, "hunspell " + spelling.toUtf8() + "\n")) {
            *error
                = QCoreApplication::translate("vs::BatchDictionaries", "cannot write a temporary file in %1")
                      .arg(temp_->path());
            return std::nullopt;
        }
        DictionaryManifest found;
        // Reading the manifest back is the test of whether the dictionary is installed. A failure
        // here is no error yet, since the other spelling may still succeed.
        if (ReadDictionaryManifest(manifest, &found).code == kSpellOk)
            return manifest;
    }
    *error = QCoreApplication::translate("vs::BatchDictionaries",
        "unknown language '%1' for %2: no Hunspell dictionary of that name is installed")
                 .arg(name, QLatin1String(option));
    return std::nullopt;
}

// Settles every path once, before any set is loaded, so that a bad language or list is reported
// before pages are checked. `appPath` must end in a separator, because file names are appended to
// it directly. When this returns false, some members may already be set and the object is not
// ready for SetUp.
bool BatchDictionaries::Choose(const QString& appPath, SettingsStore& settings, const BatchOptions& options,
    QString* error, const OptionOverrides* overrides, const QString& siteWords)
{
    // This comes first: ManifestFor and the list steps below all write into the directory.
    temp_ = std::make_unique<QTemporaryDir>();
    if (!temp_->isValid()) {
        *error = QCoreApplication::translate("vs::BatchDictionaries", "cannot make a temporary directory: %1")
                     .arg(temp_->errorString());
        return false;
    }
    // Read as the dictionary set-up reads them before a run.
    const OptionReader settingsOptions(settings, overrides);
    ignoreFullCaps_ = settingsOptions.IgnoreUppercase().isYes();
    ignorePartialNumbers_ = settingsOptions.IgnoreNumbers().isYes();
    appPath_ = appPath;
    mainName_ = options.language ? *options.language : MainLanguageName(settingsOptions);

    if (options.language) {
        const std::optional<QString> manifest = ManifestFor(*options.language, appPath, "--lang", error);
        if (!manifest)
            return false;
        main_ = *manifest;
    } else {
        main_ = appPath + GetStandardDictionary(settingsOptions, 2, kKeyDictionaryLanguage);
    }
    // This reading only proves that the manifest loads and gives its first entry; each set opens
    // the manifest again in SetUp. A manifest without entries leaves mainLanguage_ untouched.
    DictionaryManifest manifest;
    if (const ManifestResult read = ReadDictionaryManifest(main_, &manifest); read.code != kSpellOk) {
        *error
            = QCoreApplication::translate("vs::BatchDictionaries", "the main dictionary cannot be loaded: %1")
                  .arg(read.message);
        return false;
    }
    if (!manifest.entries.isEmpty())
        mainLanguage_ = PrimaryOfDictionary(manifest.entries.first().name);

    // The option has three states: absent, the settings decide; "none" or kNoLanguage, there is no
    // secondary dictionary even if the settings name one; anything else is a name to resolve.
    const bool noSecondary = options.secondary
        && (options.secondary->compare(kNoLanguage, Qt::CaseInsensitive) == 0
            || options.secondary->compare(QLatin1String("none"), Qt::CaseInsensitive) == 0);
    if (options.secondary && !noSecondary) {
        const std::optional<QString> second = ManifestFor(*options.secondary, appPath, "--secondary", error);
        if (!second)
            return false;
        secondary_ = *second;
    } else if (!options.secondary) {
        const QString file = GetStandardDictionary(settingsOptions, 2, kKeySecondaryLanguage);
        if (!file.isEmpty())
            secondary_ = appPath + file;
    }
    // The same manifest twice would add nothing. Only paths are compared, so two different
    // manifests may still name one dictionary; SetUp allows for that.
    if (secondary_ == main_)
        secondary_.clear();
    if (!secondary_.isEmpty()) {
        // `manifest` may be overwritten here, as mainLanguage_ has already been taken from it.
        if (const ManifestResult read = ReadDictionaryManifest(secondary_, &manifest);
            read.code != kSpellOk) {
            *error = QCoreApplication::translate(
                "vs::BatchDictionaries", "the secondary dictionary cannot be loaded: %1")
                         .arg(read.message);
            return false;
        }
    }

    // A dictionary named on the command line must exist, and a relative path is taken from the
    // current directory. The one from the settings may be missing.
    const bool ok = options.custom
        ? ChooseCustom(QFileInfo(*options.custom).absoluteFilePath(), true, error)
        : ChooseCustom(appPath + CustomDictionaryInUse(settingsOptions.CustomDictionary()), false, error);
    // The steps stop at the first failure, so `error` keeps that step's message.
    return ok && ChooseInternal(appPath, error) && ChooseSiteWords(siteWords, error);
}

// The site's list may have comments and no final line end: its words go to a
// custom list of our own, so that the site's file is only ever read.
bool BatchDictionaries::ChooseSiteWords(const QString& path, QString* error)
{
    // An empty siteWords_ means that the site has no list, and SetUp then skips it.
    siteWords_.clear();
    if (path.isEmpty())
        return true;
    QStringList words;
    if (!ReadSiteWords(path, &words, error))
        return false;
    QByteArray bytes;
    // Each word ends in CR LF, the last one too, because CustomDictionary reports a list without a
    // final line end as an error. A site list with no words gives an empty file.
    for (const QString& word : words)
        bytes += word.toUtf8() + "\r\n";
    siteWords_ = TempPath(QStringLiteral("site.vtc"));
    if (WriteWholeFile(siteWords_, bytes))
        return true;
    *error = QCoreApplication::translate("vs::BatchDictionaries", "cannot write a temporary file in %1")
                 .arg(temp_->path());
    return false;
}

// Opens the list as a trial and keeps only its path. A missing list that is not `required` leaves
// custom_ as it was and still succeeds; SetUp passes over an empty path.
bool BatchDictionaries::ChooseCustom(const QString& path, bool required, QString* error)
{
    CustomDictionary::Result result;
    if (CustomDictionary::Open(path, &result)) {
        custom_ = path;
        return true;
    }
    // The settings' dictionary is made at the first interactive run.
    if (result.code == kSpellFileNotFound && !required)
        return true;
    // The copy gets the missing line end and is used instead, so the user's own file stays
    // unchanged. If the copy cannot be made, control falls through to the message of the first
    // attempt.
    if (result.code == kSpellNoFinalLineEnd) {
        QFile file(path);
        const QString copy = TempPath(QStringLiteral("custom.vtc"));
        if (file.open(QIODevice::ReadOnly) && WriteWholeFile(copy, file.readAll() + "\r\n")) {
            custom_ = copy;
            return true;
        }
    }
    *error
        = QCoreApplication::translate("vs::BatchDictionaries", "the custom dictionary cannot be loaded: %1")
              .arg(result.message);
    return false;
}

// Any failure to open the shipped list, not only its absence, leads to a fresh one in the
// temporary directory. Afterwards internal_ always names a file when this returns true, which is
// why SetUp opens it without testing for an empty path.
bool BatchDictionaries::ChooseInternal(const QString& appPath, QString* error)
{
    CustomDictionary::Result result;
    internal_ = appPath + kInternalDictionary;
    if (CustomDictionary::Open(internal_, &result))
        return true;
    // The interactive set-up re-creates it with these words.
    internal_ = TempPath(kInternalDictionary);
    QByteArray words;
    for (const QString& word : HTMLWords())
        words += word.toUtf8() + "\r\n";
    if (WriteWholeFile(internal_, words))
        return true;
    *error = QCoreApplication::translate("vs::BatchDictionaries", "cannot write a temporary file in %1")
                 .arg(temp_->path());
    return false;
}

// Applies the two flags that Choose read from the settings. They are part of Fingerprint too, so
// changing either makes an existing cache unusable.
void BatchDictionaries::SetUpWordOptions(SpellControl& control) const
{
    control.SetAllowJoinedWords(true);
    control.SetMaxSuggestions(kBatchMaxSuggestions);
    control.SetIgnoreFullCaps(ignoreFullCaps_);
    control.SetIgnorePartialNumbers(ignorePartialNumbers_);
}

// Loads one set from the chosen paths. It changes no member, so pools may call it from several
// threads once Choose is done. `language` replaces the main dictionary alone: the secondary one
// and all the word lists are opened for every language. On false the set may be half loaded, and
// LoadSet discards it.
bool BatchDictionaries::SetUp(
    SpellDictionaries& dictionaries, QString* error, const FoundLanguage* language) const
{
    if (language && !dictionaries.OpenManifest(language->manifest, language->label)) {
        *error = QCoreApplication::translate("vs::BatchDictionaries", "%1 cannot be loaded: %2")
                     .arg(language->label, dictionaries.ResultMessage());
        return false;
    }
    if (!language && !dictionaries.OpenStandard(main_)) {
        *error
            = QCoreApplication::translate("vs::BatchDictionaries", "the main dictionary cannot be loaded: %1")
                  .arg(dictionaries.ResultMessage());
        return false;
    }
    // Already loaded is no failure: the secondary dictionary may be the very one opened just
    // above, for instance when a page is in that language.
    if (!secondary_.isEmpty() && !dictionaries.OpenStandard(secondary_)
        && dictionaries.ResultCode() != kSpellAlreadyLoaded) {
        *error = QCoreApplication::translate(
            "vs::BatchDictionaries", "the secondary dictionary cannot be loaded: %1")
                     .arg(dictionaries.ResultMessage());
        return false;
    }
    if (!custom_.isEmpty() && !dictionaries.OpenCustom(custom_)) {
        *error = QCoreApplication::translate(
            "vs::BatchDictionaries", "the custom dictionary cannot be loaded: %1")
                     .arg(dictionaries.ResultMessage());
        return false;
    }
    if (!siteWords_.isEmpty() && !dictionaries.OpenCustom(siteWords_)) {
        *error = QCoreApplication::translate(
            "vs::BatchDictionaries", "the site's word list cannot be loaded: %1")
                     .arg(dictionaries.ResultMessage());
        return false;
    }
    if (!dictionaries.OpenCustom(internal_) && dictionaries.ResultCode() != kSpellAlreadyLoaded) {
        *error = QCoreApplication::translate("vs::BatchDictionaries", "%1 cannot be loaded: %2")
                     .arg(internal_, dictionaries.ResultMessage());
        return false;
    }
    return true;
}

// Two runs with the same inputs must give the same bytes, so everything is added in a fixed order
// and nothing that varies by run, such as a temporary path, goes in.
QByteArray BatchDictionaries::Fingerprint() const
{
    QCryptographicHash hash(QCryptographicHash::Blake2b_160);
    const auto addText = [&](const QString& text) {
        hash.addData(text.toUtf8());
        // The zero byte keeps neighbours apart: without it "ab" then "c" would hash like "a" then
        // "bc".
        hash.addData(QByteArrayView("\0", 1));
    };
    // Contents only: copies in the temporary directory have a new path each time.
    const auto addFile = [&](const QString& path) {
        // A file that is missing or has no path adds only the closing zero byte, so the lists keep
        // their places and words moved from one list to the next still change the hash.
        QFile file(path);
        if (!path.isEmpty() && file.open(QIODevice::ReadOnly))
            hash.addData(&file);
        addText(QString());
    };
    // Dictionaries are identified by path, size and time of change, without reading them. One that
    // is merely rewritten with the same contents therefore gives a new fingerprint.
    const auto addStamp = [&](const QString& path) {
        const QFileInfo info(path);
        addText(QStringLiteral("%1 %2 %3")
                    .arg(info.absoluteFilePath())
                    .arg(info.size())
                    .arg(info.lastModified().toMSecsSinceEpoch()));
    };
    // Main and secondary are hashed in that order, so swapping them gives another fingerprint.
    for (const QString& manifestPath : { main_, secondary_ }) {
        if (manifestPath.isEmpty())
            continue;
        addFile(manifestPath);
        DictionaryManifest manifest;
        ReadDictionaryManifest(manifestPath, &manifest);
        for (const DictionaryManifest::Entry& entry : manifest.entries) {
            addStamp(entry.affPath);
            addStamp(entry.dicPath);
        }
    }
    addFile(custom_);
    addFile(internal_);
    addFile(siteWords_);
    // A page's other languages take whatever manifest or Hunspell dictionary
    // is there: one installed or removed changes what such a page gives.
    for (const QString& file :
        QDir(appPath_).entryList({ QStringLiteral("*.vtd") }, QDir::Files, QDir::Name)) {
        // The name goes in beside the contents, since a page's language may be looked up by it.
        // Sorting by name keeps the order equal between runs.
        addText(file);
        addFile(QDir(appPath_).filePath(file));
    }
    addText(InstalledHunspell(HunspellSearchPath(QDir(appPath_).absolutePath())).join(QLatin1Char(' ')));
    addText(QStringLiteral("caps %1 numbers %2").arg(ignoreFullCaps_).arg(ignorePartialNumbers_));
    return hash.result();
}

// Describes each language of the table, then the dictionaries usable by name and the folders
// searched. A missing manifest or dictionary becomes a note in the text, so this never fails.
QString LanguageListText(const QString& appPath)
{
    const QStringList folders = HunspellSearchPath(QDir(appPath).absolutePath());
    const QStringList installed = InstalledHunspell(folders);
    QString text;
    for (int i = 0; i < kLanguageCount; ++i) {
        const Language& language = LanguageAt(i);
        QStringList dictionaries;
        QFile file(appPath + language.file);
        if (!file.open(QIODevice::ReadOnly)) {
            dictionaries
                << QCoreApplication::translate("vs::BatchDictionaries", "(no %1)").arg(language.file);
        } else {
            for (const QByteArray& raw : file.readAll().split('\n')) {
                // simplified() drops a CR and doubled spaces, so "hunspell  en_US\r" still gives
                // two parts. Lines of any other shape are skipped.
                const QList<QByteArray> parts = raw.simplified().split(' ');
                if (parts.size() != 2 || parts[0] != "hunspell")
                    continue;
                const QString name = QString::fromUtf8(parts[1]);
                const bool found = std::any_of(folders.cbegin(), folders.cend(), [&](const QString& folder) {
                    const QDir dir(folder);
                    return dir.exists(name + QStringLiteral(".aff"))
                        && dir.exists(name + QStringLiteral(".dic"));
                });
                dictionaries << (found
                        ? name
                        : name + QCoreApplication::translate("vs::BatchDictionaries", " (not installed)"));
            }
        }
        // Negative widths align to the left: a file "german.vtd" shows as "german" and four
        // spaces. Longer names are not cut and push the columns after them.
        text += QStringLiteral("%1%2%3\n")
                    .arg(language.name, -21)
                    .arg(language.file.chopped(4), -10)
                    .arg(dictionaries.join(QLatin1Char(' ')));
    }
    text += QCoreApplication::translate(
        "vs::BatchDictionaries", "\nHunspell dictionaries installed (usable by name): %1\n")
                .arg(installed.isEmpty() ? QCoreApplication::translate("vs::BatchDictionaries", "none")
                                         : installed.join(QLatin1Char(' ')));
    text += QCoreApplication::translate("vs::BatchDictionaries", "Searched: %1\n")
                .arg(folders.join(QStringLiteral(", ")));
    return text;
}

// Loads nothing yet. The array gets its full size here and is never resized, so threads can read
// the filled slots while another thread fills the next one. `language` is kept as a pointer and
// has to outlive the pool.
DictionaryPool::DictionaryPool(
    const BatchDictionaries& chosen, int maxSets, bool suggest, const FoundLanguage* language)
    : chosen_(chosen)
    , suggest_(suggest)
    , language_(language)
    , capacity_(qMax(1, maxSets))
    , sets_(std::make_unique<std::unique_ptr<Set>[]>(size_t(capacity_)))
    , maxSets_(capacity_)
{
}

DictionaryPool::~DictionaryPool() = default;

// Tries each loaded set once without waiting. With home 4 and three sets the order is 1, 2, 0;
// with none loaded the loop does not run, so there is no division by zero. The set comes back
// locked, and the caller must give it to Release.
DictionaryPool::Set* DictionaryPool::TryFreeSet(int loaded, int home)
{
    for (int i = 0; i < loaded; ++i) {
        Set* set = sets_[size_t((home + i) % loaded)].get();
        if (set->inUse.try_lock())
            return set;
    }
    return nullptr;
}

// Called with mutex_ held and returns with it held, but drops it while the dictionaries load, so
// that other threads can go on using the sets already there. Everything the caller read under the
// lock may have changed by then.
DictionaryPool::Set* DictionaryPool::LoadSet(std::unique_lock<std::mutex>& lock, bool ahead)
{
    // Set before the lock is dropped: this is what keeps a second thread from starting another
    // load.
    loading_ = true;
    lock.unlock();
    auto set = std::make_unique<Set>();
    QString error;
    const bool loaded = chosen_.SetUp(set->dictionaries, &error, language_);
    if (loaded && suggest_)
        set->dictionaries.PrepareSuggestions();
    // Locked before the set is published, so that the thread that loaded it is sure to get it
    // first.
    if (loaded)
        set->inUse.lock();
    lock.lock();
    loading_ = false;
    // Waiters are woken after a failure too; they then find error_ or try the load themselves.
    // They cannot look before this function's caller gives up mutex_.
    loadDone_.notify_all();
    if (loaded) {
        // The slot must be filled before the count is raised. Readers take the count without
        // mutex_, and the release here paired with their acquire lets them see the finished set.
        // Relaxed is enough for this read, since only holders of mutex_ change the count.
        const int at = loaded_.load(std::memory_order_relaxed);
        sets_[size_t(at)] = std::move(set);
        loaded_.store(at + 1, std::memory_order_release);
        return sets_[size_t(at)].get();
    }
    // A load ahead of need says nothing: a check that needs no dictionary
    // must not fail for one, and the first look-up tries again and tells.
    if (ahead)
        return nullptr;
    // Without any set the pool cannot answer, so the error is kept for good. With at least one,
    // the pool carries on: if the second of three fails to load, maxSets_ drops to 1 and no
    // further load is tried.
    if (loaded_.load(std::memory_order_relaxed) == 0)
        error_ = error;
    else
        maxSets_ = loaded_.load(std::memory_order_relaxed);
    return nullptr;
}

// Gives a locked set, or null when the first set could not be loaded. With `ahead`, null also
// means that there was nothing to do or that the load failed silently.
DictionaryPool::Set* DictionaryPool::Acquire(bool ahead)
{
    if (ahead) {
        std::unique_lock lock(mutex_);
        if (loaded_.load(std::memory_order_relaxed) > 0 || loading_)
            return nullptr; // loaded or loading already
        return LoadSet(lock, true);
    }
    // Most look-ups find a free set without taking any lock but the set's:
    // a look-up takes microseconds, so waiting on a shared lock and a
    // condition for each one cost more than the look-ups themselves.
    const int home = ThreadNumber();
    // Each round starts from a fresh count, so every branch below that cannot finish simply goes
    // round again.
    for (;;) {
        const int loaded = loaded_.load(std::memory_order_acquire);
        if (Set* set = TryFreeSet(loaded, home))
            return set;
        // A set is held for microseconds: looking again for a while costs
        // less than sleeping on its lock and being woken.
        for (int round = 0; round < kSpinRounds && loaded > 0; ++round) {
            PauseBriefly();
            if (Set* set = TryFreeSet(loaded, home))
                return set;
        }
        std::unique_lock lock(mutex_);
        if (!error_.isEmpty())
            return nullptr;
        // The count was read without the lock. Had it grown since, going on could load a set too
        // many or sleep while the new one is free.
        if (loaded_.load(std::memory_order_relaxed) != loaded)
            continue; // a set came meanwhile
        // Every set is busy: one more, while there may be more. One set
        // loads at a time: Hunspell objects are made one after the other
        // anyway, and so the first set is ready soonest.
        if (!loading_ && loaded < maxSets_) {
            if (Set* set = LoadSet(lock, false))
                return set;
            // After a failed load the next round ends differently: either error_ is set and null
            // is returned, or maxSets_ equals the count and the thread waits for a busy set.
            continue;
        }
        if (loaded == 0) {
            // The first set is loading: nothing to wait on but that.
            loadDone_.wait(lock);
            continue;
        }
        // mutex_ must be free before blocking on a set, or no other thread could load one or read
        // the error meanwhile. The pointer stays valid, as sets are not removed while the pool
        // lives.
        lock.unlock();
        // Wait for the thread's own set, so that the waiters spread too.
        Set* set = sets_[size_t(home % loaded)].get();
        set->inUse.lock();
        return set;
    }
}

// False also when no set could be loaded, so callers need Error() to tell an unknown word from a
// pool that cannot answer.
bool DictionaryPool::IsKnown(const QString& word)
{
    Set* set = Acquire();
    if (!set)
        return false;
    const bool known = set->dictionaries.Accepts(word);
    Release(set);
    return known;
}

QStringList DictionaryPool::Suggestions(const QString& word)
{
    {
        // The lock covers the table alone, not the slow search below. Two threads asking for the
        // same new word may both search; the second insert then replaces an equal answer.
        const std::lock_guard lock(suggestionsMutex_);
        const auto found = suggestions_.constFind(word);
        if (found != suggestions_.constEnd())
            return *found;
    }
    Set* set = Acquire();
    // A failure is not remembered as an empty list of suggestions for the word.
    if (!set)
        return {};
    const QStringList suggestions = set->dictionaries.Suggest(word, kBatchMaxSuggestions);
    Release(set);
    const std::lock_guard lock(suggestionsMutex_);
    suggestions_.insert(word, suggestions);
    return suggestions;
}

void DictionaryPool::LoadFirstSet()
{
    // The set arrives locked and is given back at once, ready for the first look-up.
    if (Set* set = Acquire(true))
        Release(set);
}

// Empty until a look-up has failed to load the first set; a failed LoadFirstSet leaves it empty.
QString DictionaryPool::Error() const
{
    const std::lock_guard lock(mutex_);
    return error_;
}

int DictionaryPool::SetsLoaded() const
{
    return loaded_.load(std::memory_order_acquire);
}

// What one page language needs. The pool points at `found` and the links point at the pool and the
// verdicts, so an entry must not move once filled; it lives on the heap for that reason. `found`
// stands before the pool so that it is destroyed after it.
struct LanguagePools::Language {
    FoundLanguage found;
    std::unique_ptr<DictionaryPool> pool;
    SharedWordCache verdicts;
    LanguageLinks links;
};

LanguagePools::LanguagePools(const BatchDictionaries& chosen, int maxSets, bool suggest)
    : chosen_(chosen)
    , maxSets_(maxSets)
    , suggest_(suggest)
{
}

LanguagePools::~LanguagePools() = default;

// Null means that the language has no dictionaries. Otherwise the links stay valid as long as this
// object, even while other languages are added.
const LanguageLinks* LanguagePools::Links(const LanguageTag& tag)
{
    // Held through the search as well, so two workers meeting a language together do not build two
    // pools for it.
    const std::lock_guard lock(mutex_);
    const QString key = tag.Text();
    const auto known = languages_.find(key);
    if (known != languages_.end())
        return known->second ? &known->second->links : nullptr;
    // The slot is made before the search. If nothing is found it stays null, and later pages in
    // that language get their answer without searching again.
    std::unique_ptr<Language>& slot = languages_[key];
    std::optional<FoundLanguage> found = FindLanguageDictionaries(tag, chosen_.ManifestDirectory());
    if (!found)
        return nullptr;
    auto language = std::make_unique<Language>();
    language->found = std::move(*found);
    // The pool loads its first set at its first word, as the main pool does.
    language->pool = std::make_unique<DictionaryPool>(chosen_, maxSets_, suggest_, &language->found);
    language->links = { language->pool.get(), &language->verdicts };
    slot = std::move(language);
    return &slot->links;
}

void LanguagePools::Release()
{
    const std::lock_guard lock(mutex_);
    // Gives up the pools without destroying them, for use just before the process ends. Slots of
    // languages without dictionaries are null and are skipped. The pools still point into these
    // entries, so none may be used once this object is gone.
    for (auto& [key, language] : languages_) {
        if (language)
            (void)language->pool.release();
    }
}

} // namespace vs
