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

bool IsVoid(std::u16string_view name)
{
    // By length first: most names are of no void element's length.
    switch (name.size()) {
    case 2:
        return name == u"br" || name == u"hr";
    case 3:
        return name == u"img" || name == u"col" || name == u"wbr";
    case 4:
        return name == u"meta" || name == u"link" || name == u"area" || name == u"base";
    case 5:
        return name == u"input" || name == u"embed" || name == u"param" || name == u"track";
    case 6:
        return name == u"source" || name == u"keygen";
    case 8:
        return name == u"basefont";
    default:
        return false;
    }
}

// The elements whose end tag HTML lets a page leave out before the next
// one of their kind.
bool EndsSameKind(std::u16string_view open, std::u16string_view name)
{
    // All are of one or two letters but OPTION.
    if ((name.size() > 2 && name != u"option") || (open.size() > 2 && open != u"option"))
        return false;
    const auto either = [&](std::u16string_view a, std::u16string_view b) {
        return (open == a || open == b) && (name == a || name == b);
    };
    if (open == name)
        return name == u"p" || name == u"li" || name == u"option" || name == u"tr";
    return either(u"dt", u"dd") || either(u"td", u"th");
}

// The lower-case name of a start or end tag, or empty for anything else.
std::u16string NameOf(QStringView tag, bool& closing)
{
    closing = tag.size() > 1 && tag[1] == u'/';
    const qsizetype from = closing ? 2 : 1;
    if (tag.size() <= from || tag[0] != u'<' || tag[from].unicode() >= 0x80 || !tag[from].isLetter())
        return {};
    const char16_t* c = tag.utf16();
    qsizetype end = from;
    while (end < tag.size() && c[end] != u'>' && c[end] != u'/' && c[end] != u' ' && c[end] != u'\t'
        && c[end] != u'\n' && c[end] != u'\r' && c[end] != u'\f')
        ++end;
    // Built whole, then lowered: most names fit the string's own buffer.
    std::u16string name(c + from, c + end);
    for (char16_t& letter : name) {
        if (letter >= u'A' && letter <= u'Z')
            letter = char16_t(letter + 32);
    }
    return name;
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
    std::u16string name = NameOf(tag, closing);
    if (name.empty())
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
    if (opensSkip || IsVoid(name) || SelfClosing(tag))
        return;
    if (!open_.empty() && EndsSameKind(open_.back().name, name))
        open_.pop_back();
    if (open_.size() >= kMaxOpen)
        return;
    const std::optional<QString> own = LangAttributeOf(tag);
    const int inherited = open_.empty() ? 0 : open_.back().lang;
    open_.push_back({ std::move(name), own ? LangIndex(own->trimmed()) : inherited });
}

} // namespace vs
