#pragma once

#include "html/lang_scope.h"
#include "spelling/dictionary_manifest.h"
#include "spelling/language_links.h"

#include <QString>

#include <map>
#include <memory>
#include <optional>

namespace vs {

// The dictionaries for a language that a page names, found as the program
// finds dictionaries: a manifest (.vtd) in `manifestDir` whose dictionaries
// are of the tag's language and region (one of that region alone before one
// that holds it), then an installed Hunspell dictionary of that region
// (fr_CA for "fr-CA"), then a manifest of the language (the one with the
// most dictionaries, then in name order), then any installed Hunspell
// dictionary of the language (fr_FR, fr, the first fr_*). `label` names
// what was found. No result when nothing is found.
struct FoundLanguage {
    DictionaryManifest manifest;
    QString label; // the manifest's file, or the Hunspell dictionary's name
};
std::optional<FoundLanguage> FindLanguageDictionaries(const LanguageTag& tag, const QString& manifestDir);

// Where a control finds the links of a language other than the main one.
class PageLanguages {
public:
    virtual ~PageLanguages() = default;
    // Null when there is no dictionary for the language; the same pointer
    // for the same tag for as long as this lives. May load dictionaries.
    virtual const LanguageLinks* Links(const LanguageTag& tag) = 0;
};

// The languages of one control's pages: each language's dictionaries load
// at its first word and stay for the run. One thread only.
class LanguageSets : public PageLanguages {
public:
    explicit LanguageSets(QString manifestDir);
    ~LanguageSets() override;
    const LanguageLinks* Links(const LanguageTag& tag) override;

private:
    struct Set;
    QString manifestDir_;
    std::map<QString, std::unique_ptr<Set>> sets_; // by LanguageTag::Text(); null: none found
};

} // namespace vs
