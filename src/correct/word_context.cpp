#include "correct/word_context.h"

#include "html/text_utils.h"
#include "run/run_state.h"
#include "spelling/spell_control.h"

#include <QCoreApplication>
#include <algorithm>

namespace vs {
namespace {

constexpr qsizetype kContextAfterLength = 500;
constexpr qsizetype kContextAfterShown = 4 * kContextAfterLength;

QString WithoutZero(const QString& s)
{
    return s.endsWith(QChar(0)) ? s.left(s.size() - 1) : s;
}

} // namespace

void ExtendContextAfter(RunState& state)
{
    QString& after = state.context.strContextAfter;
    const QStringView rest = state.reader.file.RestOfData();
    qsizetype from = 0;
    bool first = true;
    while (from < rest.size() && (first || after.size() <= kContextAfterLength)) {
        first = false;
        const qsizetype lf = rest.indexOf(QLatin1Char('\n'), from);
        const qsizetype end = lf < 0 ? rest.size() : lf;
        QStringView line = rest.mid(from, end - from);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // Only the start of a very long line can be shown; taking it whole
        // would copy the rest of a one-line page for every flagged word.
        after += line.left(std::max<qsizetype>(0, kContextAfterShown - after.size()));
        if (lf >= 0)
            after += QLatin1String("\r\n");
        from = end + 1;
    }
}

WordContextView ShowContext(RunState& state, const SpellControl& SplChecker, const QString& strPrecedingTags,
    const QString& strEmbeddedTags)
{
    ExtendContextAfter(state);
    const WordContextValues& c = state.context;
    const QString result = WithoutZero(SplChecker.ResultText());
    const qsizetype wordPos = SplChecker.WordPosition();
    const qsizetype wordLength = WithoutZero(SplChecker.MisspelledWord()).size();
    WordContextView view;
    if (state.reader.alt.booCheckingAlt) {
        view.text = state.reader.alt.strAltBefore + result + state.reader.alt.strAltAfter;
        view.selStart = state.reader.alt.intAltPos + wordPos - 1;
        view.selLength = wordLength;
        view.scrollToWord = false;
        return view;
    }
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

QString ContextCaption(const QString& path)
{
    return QCoreApplication::translate("vs::WordContext", "Conte&xt View    (") + path + QLatin1Char(')');
}

} // namespace vs
