#include "html/lang_scope.h"

#include "html/alt_text.h"
#include "html/text_utils.h"
#include "html/tokenizer.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>

namespace vs {
namespace {

// Deeper than any page that closes its elements; past it, elements are not
// followed (their text keeps the language around them), so that an end tag
// never searches far.
constexpr size_t kMaxOpen = 512;

constexpr std::uint64_t kUnpacked = 0;

// The name packed as LangScopes::Name packs it, or kUnpacked.
constexpr std::uint64_t Pack(std::u16string_view lower)
{
    if (lower.empty() || lower.size() > 8)
        return kUnpacked;
    std::uint64_t packed = 0;
    for (size_t i = 0; i < lower.size(); ++i) {
        // No zero byte inside: the length is told by where the bytes end.
        if (lower[i] == 0 || lower[i] >= 0x80)
            return kUnpacked;
        packed |= std::uint64_t(lower[i]) << (8 * i);
    }
    return packed;
}

bool IsVoid(std::uint64_t name)
{
    static constexpr std::array<std::uint64_t, 16> names { Pack(u"area"), Pack(u"base"), Pack(u"br"),
        Pack(u"col"), Pack(u"embed"), Pack(u"hr"), Pack(u"img"), Pack(u"input"), Pack(u"link"), Pack(u"meta"),
        Pack(u"param"), Pack(u"source"), Pack(u"track"), Pack(u"wbr"), Pack(u"keygen"), Pack(u"basefont") };
    return name != kUnpacked && std::find(names.begin(), names.end(), name) != names.end();
}

// The elements whose end tag HTML lets a page leave out before the next
// one of their kind.
bool EndsSameKind(std::uint64_t open, std::uint64_t name)
{
    if (open == kUnpacked || name == kUnpacked)
        return false;
    const auto either = [&](std::uint64_t a, std::uint64_t b) {
        return (open == a || open == b) && (name == a || name == b);
    };
    if (open == name)
        return name == Pack(u"p") || name == Pack(u"li") || name == Pack(u"option") || name == Pack(u"tr");
    return either(Pack(u"dt"), Pack(u"dd")) || either(Pack(u"td"), Pack(u"th"));
}

// The lower-case name of a start or end tag, packed as Pack packs it or
// else whole; false for anything else. `end` is where the name ends.
bool NameOf(QStringView tag, bool& closing, std::uint64_t& packed, std::u16string& whole, qsizetype& end)
{
    closing = tag.size() > 1 && tag[1] == u'/';
    const qsizetype from = closing ? 2 : 1;
    if (tag.size() <= from || tag[0] != u'<' || tag[from].unicode() >= 0x80 || !tag[from].isLetter())
        return false;
    const char16_t* c = tag.utf16();
    end = from;
    while (end < tag.size() && c[end] != u'>' && c[end] != u'/' && c[end] != u' ' && c[end] != u'\t'
        && c[end] != u'\n' && c[end] != u'\r' && c[end] != u'\f')
        ++end;
    const auto lower
        = [](char16_t letter) { return letter >= u'A' && letter <= u'Z' ? char16_t(letter + 32) : letter; };
    if (end - from <= 8) {
        // Packed on the way: most names are short and ASCII.
        packed = 0;
        qsizetype i = from;
        for (; i < end && c[i] != 0 && c[i] < 0x80; ++i)
            packed |= std::uint64_t(lower(c[i])) << (8 * (i - from));
        if (i == end)
            return true;
    }
    packed = kUnpacked;
    whole.assign(c + from, c + end);
    for (char16_t& letter : whole)
        letter = lower(letter);
    return true;
}

// Whether the tag holds "lang" in any ASCII letter case, told without
// folding every character (most tags hold none).
bool MentionsLang(QStringView tag)
{
    const char16_t* c = tag.utf16();
    return AnyCharAt(
        tag, u'l',
        [&](qsizetype i) {
            return i + 4 <= tag.size() && (c[i + 1] | 0x20) == u'a' && (c[i + 2] | 0x20) == u'n'
                && (c[i + 3] | 0x20) == u'g';
        },
        0x20);
}

bool SelfClosing(QStringView tag)
{
    return IsSelfClosingTag(tag);
}

} // namespace

std::optional<LanguageTag> ParseLanguageTag(QStringView value)
{
    // language, optional extended language subtags, optional script, then region.
    static const QRegularExpression pattern(
        QStringLiteral("^([A-Za-z]{2,3})(?:-[A-Za-z]{3}){0,3}(?:-[A-Za-z]{4})?(?:-([A-Za-z]{2}|[0-9]{3}))?(?:"
                       "-[A-Za-z0-9]{1,8})*$"));
    const QString text = value.trimmed().toString().replace(QLatin1Char('_'), QLatin1Char('-'));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return LanguageTag { match.captured(1).toLower(), match.captured(2).toUpper() };
}

std::optional<QString> LangAttributeOf(QStringView tag)
{
    if (tag.size() < 3 || tag[0] != u'<' || !tag[1].isLetter() || !MentionsLang(tag))
        return std::nullopt;
    const std::optional<QString> xml = AttributeValue(tag, QLatin1String("xml:lang"));
    return xml ? xml : AttributeValue(tag, QLatin1String("lang"));
}

void LangScopes::Clear()
{
    open_.clear();
}

const QString& LangScopes::Current() const
{
    return langs_[size_t(open_.empty() ? 0 : open_.back().lang)];
}

int LangScopes::LangIndex(const QString& lang)
{
    const auto found = numbers_.constFind(lang);
    if (found != numbers_.constEnd())
        return *found;
    langs_.push_back(lang);
    numbers_.insert(lang, int(langs_.size() - 1));
    return int(langs_.size() - 1);
}

QString LangScopes::OfTag(QStringView tag) const
{
    if (std::optional<QString> own = LangAttributeOf(tag))
        return own->trimmed();
    return Current();
}

void LangScopes::Take(QStringView tag, bool opensSkip)
{
    bool closing = false;
    Name name;
    qsizetype nameEnd = 0;
    if (!NameOf(tag, closing, name.packed, name.whole, nameEnd))
        return;
    if (closing) {
        for (size_t i = open_.size(); i-- > 0;) {
            if (open_[i].name == name) {
                open_.resize(i);
                return;
            }
        }
        return;
    }
    if (opensSkip || IsVoid(name.packed) || SelfClosing(tag))
        return;
    if (!open_.empty() && EndsSameKind(open_.back().name.packed, name.packed))
        open_.pop_back();
    if (open_.size() >= kMaxOpen)
        return;
    // A name that runs to the tag's end leaves no room for attributes, as in
    // most start tags (<p>, <li>).
    const std::optional<QString> own
        = nameEnd + 1 >= tag.size() ? std::optional<QString>() : LangAttributeOf(tag);
    const int inherited = open_.empty() ? 0 : open_.back().lang;
    open_.push_back({ std::move(name), own ? LangIndex(own->trimmed()) : inherited });
}

} // namespace vs
