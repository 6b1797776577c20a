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
    static constexpr std::array<std::u16string_view, 16> names { u"area", u"base", u"br", u"col", u"embed",
        u"hr", u"img", u"input", u"link", u"meta", u"param", u"source", u"track", u"wbr", u"keygen",
        u"basefont" };
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The elements whose end tag HTML lets a page leave out before the next
// one of their kind.
bool EndsSameKind(std::u16string_view open, std::u16string_view name)
{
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
    std::u16string name;
    for (qsizetype i = from; i < tag.size(); ++i) {
        const char16_t c = tag[i].unicode();
        if (c == u'>' || c == u'/' || c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f')
            break;
        name += (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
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
    const std::u16string name = NameOf(tag, closing);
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
    open_.push_back({ name, own ? LangIndex(own->trimmed()) : inherited });
}

} // namespace vs
