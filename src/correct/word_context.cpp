#include "correct/word_context.h"

#include "html/file_lines.h"
#include "html/html_references.h"
#include "html/text_utils.h"
#include "run/output_file.h"
#include "run/pending_text.h"
#include "run/run_state.h"
#include "spelling/spell_control.h"

#include <QCoreApplication>
#include <QLocale>
#include <algorithm>
#include <optional>

namespace vs {
namespace {

constexpr qsizetype kContextBeforeLength = 500;
constexpr qsizetype kContextAfterLength = 500;
constexpr qsizetype kContextAfterShown = 4 * kContextAfterLength;

QString WithoutZero(const QString& s)
{
    return s.endsWith(QChar(0)) ? s.left(s.size() - 1) : s;
}

// Appends to `after` the rest of the line that `rest` starts with, then the
// following lines while `after` is 500 characters long or shorter; line ends
// come as CR LF, and at most 2000 characters are taken.
void AppendLinesAfter(QString& after, QStringView rest)
{
    qsizetype from = 0;
    bool first = true;
    while (from < rest.size() && (first || after.size() <= kContextAfterLength)) {
        first = false;
        // Only as far as can be shown is searched: scanning the rest of a
        // one-line page for its line end at every flagged word made long
        // lines cost the square of their length.
        const qsizetype room = std::max<qsizetype>(0, kContextAfterShown - after.size());
        const QStringView window = rest.mid(from, room + 2);
        const qsizetype lf = FindChar(window, u'\n');
        QStringView line = lf < 0 ? window : window.left(lf);
        if (lf >= 0 || from + window.size() == rest.size()) {
            if (line.endsWith(QLatin1Char('\r')))
                line.chop(1);
        }
        after += line.left(room);
        if (lf < 0)
            return; // the line runs past what can be shown, or the data ends
        after += QLatin1String("\r\n");
        from += lf + 1;
    }
}

// The same for the view, which shows the page as written: `after` and the
// unread data as they stand, up to the first line end after 500 characters,
// at most 2000.
void AppendUnreadLines(QString& after, QStringView rest)
{
    const qsizetype lf = FindChar(after, u'\n', kContextAfterLength);
    if (lf >= 0) {
        after.truncate(lf + 1);
        return;
    }
    // Only as much of the rest as is kept is copied.
    const QStringView taken = rest.left(std::max<qsizetype>(0, kContextAfterShown - after.size()));
    const qsizetype restLf
        = FindChar(taken, u'\n', std::max<qsizetype>(0, kContextAfterLength - after.size()));
    after += restLf >= 0 ? taken.left(restLf + 1) : taken;
}

} // namespace

void ExtendContextAfter(RunState& state)
{
    AppendLinesAfter(state.context.strContextAfter, state.reader.file.RestOfData());
}

namespace {

// The page as written around a word of the page's text: the end of what the
// output holds, the tags and text read but not yet written (the word among
// them, selected as written, references and tags included), the rest of the
// token being read, and the start of what is still unread. No view when the
// word does not lie in the pending text.
std::optional<WordContextView> PageStretch(RunState& state, const SpellControl& SplChecker)
{
    WordAssembly& w = state.word;
    const OutputFile& output = state.output;
    if (!w.booCheckMapValid) {
        CheckTextOf(w.strPendingText, w.booCheckTextDecoded, &w.checkMap);
        w.booCheckMapValid = true;
    }
    const CharMap& map = w.checkMap;
    // Words changed earlier in this text moved the control's positions.
    qsizetype shift = 0;
    for (const TextReplacement& earlier : state.replacements)
        shift += earlier.replacement.size() - earlier.length;
    const qsizetype first = SplChecker.WordPosition() - shift;
    const qsizetype last
        = first + std::max<qsizetype>(WithoutZero(SplChecker.MisspelledWord()).size(), 1) - 1;
    if (first < 0 || last >= qsizetype(map.size()))
        return std::nullopt;
    const PendingText& pending = w.strPendingText;
    const qsizetype wordStart = map[size_t(first)].first;
    const qsizetype wordEnd = map[size_t(last)].second;
    const qsizetype pendingEnd = pending.Joined().size();
    // Only what can be shown is converted: a text piece runs to 8192 characters.
    const qsizetype beforeFrom = std::max<qsizetype>(0, wordStart - kContextBeforeLength);
    QString before;
    if (beforeFrom == 0) {
        before = output.Contents().right(kContextBeforeLength);
        for (const QString& tag : w.colPreceding)
            before += output.TagToFile(tag);
    }
    before += FileFormOf(output, pending, beforeFrom, wordStart);
    const QString word = FileFormOf(output, pending, wordStart, wordEnd);
    qsizetype afterTo = std::min(pendingEnd, wordEnd + kContextAfterShown);
    const qsizetype lineEnd = FindChar(
        QStringView(pending.Joined()).left(afterTo), u'\n', std::min(afterTo, wordEnd + kContextAfterLength));
    if (lineEnd >= 0)
        afterTo = lineEnd + 1;
    QString after = FileFormOf(output, pending, wordEnd, afterTo);
    if (afterTo == pendingEnd) {
        // The rest of the token: text with CR LF and a tag with LF, in the file's form.
        QString token = state.context.strAfterChecked;
        if (token.contains(QLatin1String("\r\n")))
            token.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        after += output.TagToFile(token);
        AppendUnreadLines(after, state.reader.file.RestOfData());
    } else {
        AppendUnreadLines(after, {});
    }
    // A stretch that starts with a line end loses it.
    qsizetype cut = 0;
    if (before.startsWith(QLatin1String("\r\n")))
        cut = 2;
    else if (before.startsWith(QLatin1Char('\n')))
        cut = 1;
    WordContextView view;
    // Built once, in place: this runs for every flagged word.
    view.text.reserve(before.size() - cut + word.size() + after.size());
    view.text.append(QStringView(before).mid(cut)).append(word).append(after);
    view.text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    view.selStart = before.size() - cut;
    view.selLength = word.size();
    return view;
}

} // namespace

WordContextView ShowContext(RunState& state, const SpellControl& SplChecker, const QString& strPrecedingTags,
    const QString& strEmbeddedTags)
{
    const WordContextValues& c = state.context;
    const QString result = WithoutZero(SplChecker.ResultText());
    const qsizetype wordPos = SplChecker.WordPosition();
    const qsizetype wordLength = WithoutZero(SplChecker.MisspelledWord()).size();
    WordContextView view;
    if (state.reader.alt.booCheckingAlt) {
        ExtendContextAfter(state);
        const AltContext& alt = state.reader.alt;
        // The value as written, the word selected over its references.
        SourceMap map;
        QString decoded;
        AppendDecodedHtml(alt.strAltValue, decoded, &map, 0, true);
        view.text = alt.strAltBefore + result + alt.strAltAfter;
        view.selStart = alt.intAltPos + wordPos - 1;
        view.selLength = wordLength;
        if (wordPos >= 0 && wordLength > 0 && wordPos + wordLength <= qsizetype(map.size())
            && decoded == result) {
            view.text = alt.strAltBefore + TabsToSpaces(alt.strAltValue) + alt.strAltAfter;
            view.selStart = alt.intAltPos - 1 + map[size_t(wordPos)].first;
            view.selLength = map[size_t(wordPos + wordLength - 1)].second - map[size_t(wordPos)].first;
        }
        view.scrollToWord = false;
        return view;
    }
    if (const std::optional<WordContextView> stretch = PageStretch(state, SplChecker))
        return *stretch;
    ExtendContextAfter(state);
    if (c.booWordHasTags && c.booTagsInsideWord) {
        view.text = c.strContextBefore + c.strWordHTML + c.strContextAfter;
        view.selStart = c.strContextBefore.size();
        view.selLength = c.strWordHTML.size();
        return view;
    }
    if (c.booWordHasTags) {
        view.text
            = c.strContextBefore + strPrecedingTags + c.strWordHTML + strEmbeddedTags + c.strContextAfter;
        view.selStart = c.strContextBefore.size() + strPrecedingTags.size();
        view.selLength = c.strWordHTML.size();
        return view;
    }
    QString s = c.strContextBefore + strPrecedingTags + result + c.strCurrentTag + c.strContextAfter;
    qsizetype d = 0;
    if (s.startsWith(QLatin1String("\r\n"))) {
        s.remove(0, 2);
        d = 2;
    }
    view.text = TabsToSpaces(s);
    view.selStart = c.strContextBefore.size() + strPrecedingTags.size() + wordPos - d;
    view.selLength = wordLength;
    return view;
}

QString CheckWordCaption(const QString& checkLanguage, const QString& mainLanguage)
{
    const QString title = QCoreApplication::translate("vs::WordContext", "Word Not in Dictionary");
    if (checkLanguage.isEmpty() || checkLanguage == mainLanguage)
        return title;
    // The language's own name reads the same whatever the program's language.
    const QLocale locale(checkLanguage);
    const QString name = locale.language() == QLocale::C ? QString() : locale.nativeLanguageName();
    const QString language
        = name.isEmpty() ? checkLanguage : QStringLiteral("%1 (%2)").arg(name, checkLanguage);
    return QCoreApplication::translate("vs::WordContext", "%1 - checked in %2").arg(title, language);
}

QString ContextCaptionPrefix(const QString& where)
{
    if (where.isEmpty())
        return QCoreApplication::translate("vs::WordContext", "Conte&xt View    (");
    return QCoreApplication::translate("vs::WordContext", "Conte&xt View    %1    (").arg(where);
}

QString ContextPlace(const QString& attribute, const QString& element)
{
    if (attribute == QLatin1String("alt"))
        return QCoreApplication::translate("vs::WordContext", "in the ALT text of <%1>").arg(element);
    return QCoreApplication::translate("vs::WordContext", "in the %1 of <%2>").arg(attribute, element);
}

QString ContextCaption(const QString& path, const QString& where)
{
    return ContextCaptionPrefix(where) + path + QLatin1Char(')');
}

} // namespace vs
