/*
 * Finds the dictionaries that best fit a language tag and keeps one opened set for each tag asked
 * for. The search tries manifests and then plain Hunspell pairs, first for the tag's exact region
 * and then for the language in general. LanguageSets::Links runs it on the first request for a
 * tag, opens the result and hands out a pointer into the stored set. A failure is remembered as
 * well, so later requests for that tag do not search again.
 */
#include "spelling/language_dictionaries.h"

#include "spelling/spell_dictionaries.h"
#include "spelling/spell_result.h"

#include <QDir>
#include <QFileInfo>

namespace vs {
namespace {

// How well a manifest's dictionaries fit a tag; -1: not of its language.
int ManifestFit(const DictionaryManifest& manifest, const LanguageTag& tag)
{
    if (manifest.entries.isEmpty())
        return -1;
    const QString exact = tag.primary + QLatin1Char('_') + tag.region;
    bool holdsExact = false;
    bool allExact = true;
    for (const DictionaryManifest::Entry& entry : manifest.entries) {
        // One entry of another language rules out the whole manifest.
        if (PrimaryOfDictionary(entry.name) != tag.primary)
            return -1;
        const bool same = entry.name.compare(exact, Qt::CaseInsensitive) == 0;
        holdsExact = holdsExact || same;
        allExact = allExact && same;
    }
    // Without a region the manifest with more dictionaries wins: en_US with en_GB scores 3, en_US
    // alone 2.
    if (tag.region.isEmpty())
        return 1 + int(manifest.entries.size()); // "en": English rather than American
    // For en_GB, a manifest of en_GB alone scores 3, en_US with en_GB 2, and en_US alone 1. A
    // minimum of 2 therefore means that the region itself is present.
    return allExact ? 3 : holdsExact ? 2 : 1;
}

std::optional<FoundLanguage> FromManifests(const LanguageTag& tag, const QString& manifestDir, int minFit)
{
    const QDir dir(manifestDir);
    std::optional<FoundLanguage> best;
    // Starts one below the minimum, so a fit equal to minFit is accepted. On a tie the first file
    // by name stays.
    int bestFit = minFit - 1;
    for (const QString& file : dir.entryList({ QStringLiteral("*.vtd") }, QDir::Files, QDir::Name)) {
        DictionaryManifest manifest;
        if (ReadDictionaryManifest(dir.filePath(file), &manifest).code != kSpellOk)
            continue;
        const int fit = ManifestFit(manifest, tag);
        if (fit > bestFit) {
            bestFit = fit;
            best = FoundLanguage { manifest, file };
        }
    }
    return best;
}

std::optional<FoundLanguage> FromHunspell(const LanguageTag& tag, const QString& manifestDir, bool exactOnly)
{
    const QStringList folders = HunspellSearchPath(manifestDir);
    QStringList wanted;
    if (!tag.region.isEmpty())
        wanted << tag.primary + QLatin1Char('_') + tag.region;
    if (!exactOnly) {
        // The likely home region comes first, so "fr" tries fr_FR, then fr, then each fr_*.dic
        // found in the folders.
        wanted << tag.primary + QLatin1Char('_') + tag.primary.toUpper() << tag.primary;
        for (const QString& folder : folders) {
            const QDir dir(folder);
            for (const QString& dic :
                dir.entryList({ tag.primary + QStringLiteral("_*.dic") }, QDir::Files, QDir::Name))
                wanted << dic.chopped(4);
        }
    }
    // Names form the outer loop, so a better name in a later folder beats a weaker one in an
    // earlier folder.
    for (const QString& name : std::as_const(wanted)) {
        for (const QString& folder : folders) {
            const QString base = QDir(folder).filePath(name);
            if (QFileInfo::exists(base + QStringLiteral(".aff"))
                && QFileInfo::exists(base + QStringLiteral(".dic"))) {
                FoundLanguage found;
                found.manifest.entries.append(
                    { name, base + QStringLiteral(".aff"), base + QStringLiteral(".dic") });
                found.label = name;
                return found;
            }
        }
    }
    return std::nullopt;
}

// A language's dictionaries as other dictionaries look them up.
class Adapter : public SharedDictionaries {
public:
    explicit Adapter(SpellDictionaries& dictionaries)
        : dictionaries_(dictionaries)
    {
    }
    bool IsKnown(const QString& word) override { return dictionaries_.Accepts(word); }
    QStringList Suggestions(const QString& word) override { return dictionaries_.Suggest(word, 10); }

private:
    SpellDictionaries& dictionaries_;
};

} // namespace

std::optional<FoundLanguage> FindLanguageDictionaries(const LanguageTag& tag, const QString& manifestDir)
{
    // A dictionary of the tag's own region comes before one of another
    // region: fr_CA before the French manifest's fr_FR.
    if (!tag.region.isEmpty()) {
        if (std::optional<FoundLanguage> found = FromManifests(tag, manifestDir, 2))
            return found;
        if (std::optional<FoundLanguage> found = FromHunspell(tag, manifestDir, true))
            return found;
    }
    // Now another region will do: for fr_CA, a manifest with only fr_FR scores 1 and was passed
    // over above.
    if (std::optional<FoundLanguage> found = FromManifests(tag, manifestDir, 1))
        return found;
    return FromHunspell(tag, manifestDir, false);
}

// The order of members matters: adapter keeps a reference to dictionaries, and links will point to
// adapter. A Set must therefore stay at one address, which is why it is held by pointer.
struct LanguageSets::Set {
    SpellDictionaries dictionaries;
    Adapter adapter { dictionaries };
    LanguageLinks links;
};

LanguageSets::LanguageSets(QString manifestDir)
    : manifestDir_(std::move(manifestDir))
{
}

// Defined here because destroying the stored sets needs the full definition of Set.
LanguageSets::~LanguageSets() = default;

const LanguageLinks* LanguageSets::Links(const LanguageTag& tag)
{
    const QString key = tag.Text();
    const auto known = sets_.find(key);
    // An entry without a set records an earlier failure, so the answer is null at once.
    if (known != sets_.end())
        return known->second ? &known->second->links : nullptr;
    // The empty slot is made before the search, so each early return below leaves the failure
    // recorded.
    std::unique_ptr<Set>& slot = sets_[key];
    const std::optional<FoundLanguage> found = FindLanguageDictionaries(tag, manifestDir_);
    if (!found)
        return nullptr;
    auto set = std::make_unique<Set>();
    if (!set->dictionaries.OpenManifest(found->manifest, found->label))
        return nullptr;
    set->links.dictionaries = &set->adapter;
    // Moving the pointer does not move the Set, so the address stored in links remains valid.
    slot = std::move(set);
    return &slot->links;
}

} // namespace vs
