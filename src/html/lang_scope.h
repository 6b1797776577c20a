#pragma once

#include <QHash>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vs {

// A language tag as a page writes it in lang or xml:lang, checked as a tag
// ("de", "de-DE", "fr-CA", "zh-Hant-TW"): letters and digits only, so that it
// can name a dictionary file and nothing else.
struct LanguageTag {
    QString primary; // lower case, 2 or 3 letters
    QString region; // upper case, 2 letters (or 3 digits), or empty
    // "de-DE": the tag in its usual spelling.
    QString Text() const { return region.isEmpty() ? primary : primary + QLatin1Char('-') + region; }
};
// No result for an empty value, a private or grandfathered tag, or anything
// that is no tag.
std::optional<LanguageTag> ParseLanguageTag(QStringView value);

// The value of xml:lang, else of lang, of a start tag; no result when it
// has neither (an empty value is a result: the language is unknown).
std::optional<QString> LangAttributeOf(QStringView tag);

// The language of the page where the reader stands, from the lang and
// xml:lang attributes of the elements that are open.
//
// Protocol. The run hands each tag it reads to Take, after the text before
// it and the tag's own attributes were checked; OfTag gives the language of
// a tag's attributes before that. Comments, declarations and contents that
// the reader skips are no elements: a tag that opens skipped contents
// (opensSkip) sets no scope, since its end tag comes inside what is skipped.
// A void element (IMG, INPUT, BR, META, ...) or a tag written "/>" has a
// language for its own attributes only. An end tag closes the nearest open
// element of its name and those opened inside it; one with no open element
// of its name changes nothing. A P, LI, DT, DD, OPTION, TR, TD or TH start
// tag ends an open element of its kind that is the last one opened, as HTML
// does where such end tags are left out.
class LangScopes {
public:
    void Clear();
    // The language of the text here: empty where no element names one (or
    // the nearest one names the empty language).
    const QString& Current() const;
    // The language of the tag's own attributes.
    QString OfTag(QStringView tag) const;
    void Take(QStringView tag, bool opensSkip);
    int Depth() const { return int(open_.size()); }

private:
    // An element's name in lower case: packed in one number, a byte a
    // character, when it is of up to eight ASCII characters (as HTML's
    // names are), else kept whole.
    struct Name {
        std::uint64_t packed = 0;
        std::u16string whole;
        bool operator==(const Name&) const = default;
    };
    struct Open {
        Name name;
        int lang = 0; // in langs_
    };
    int LangIndex(const QString& lang);

    std::vector<Open> open_;
    // Each language met, once ("" first): an element holds its number, so
    // following one costs no string copy.
    std::vector<QString> langs_ { QString() };
    QHash<QString, int> numbers_ { { QString(), 0 } };
};

} // namespace vs
