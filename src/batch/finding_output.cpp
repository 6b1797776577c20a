/*
 * Turns findings into the lines a batch check prints, and offsets in the decoded text into lines,
 * columns and byte positions. PositionCounter keeps running totals and only moves forward, so its
 * callers ask in rising order of start and hand the position it gives to the line writers. A
 * finding's line has two routes: AppendFindingLine writes bytes straight into a buffer without a
 * path, while FindingLine puts a path before those bytes or builds a coloured string of its own.
 * The wording stands in both routes and has to be changed in both. Paths go through EscapeControls
 * and the counts of the summary through GroupedNumber.
 */
#include "batch/finding_output.h"

#include "html/alt_text.h"
#include "run/run_report.h"

#include <QCoreApplication>

#include <algorithm>
#include <charconv>
#include <iterator>

namespace vs {

namespace {

// How many UTF-16 units of context are looked at on each side of a word, before the edge moves in
// to a line end or a blank.
constexpr qsizetype kContextReach = 40;

// Most words are ASCII: their bytes go in as they are, without the
// QByteArray that toUtf8() makes.
void AppendUtf8(QByteArray& out, QStringView text)
{
    const char16_t* chars = text.utf16();
    const qsizetype n = text.size();
    qsizetype ascii = 0;
    while (ascii < n && chars[ascii] < 0x80)
        ++ascii;
    // One character past ASCII sends the whole text through toUtf8(), since surrogate pairs cannot
    // be converted unit by unit.
    if (ascii < n) {
        out += text.toUtf8();
        return;
    }
    // Each unit is below 0x80 here, so n units make exactly n bytes and the buffer grows once. The
    // pointer is taken after the resize, which may move the data.
    const qsizetype at = out.size();
    out.resize(at + n);
    char* to = out.data() + at;
    for (qsizetype i = 0; i < n; ++i)
        to[i] = char(chars[i]);
}

void AppendNumber(QByteArray& out, qint64 value)
{
    // The longest qint64 has 19 digits and a sign, so to_chars cannot run out of room and its
    // error code needs no look.
    char digits[24];
    const auto end = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
    out.append(digits, qsizetype(end - digits));
}

// The sum of `f` over the characters. The loop of fixed length lets the
// compiler take many characters at once: the text between two findings is
// counted for each of them, hundreds of characters a word.
template <class F> qint64 SumInBlocks(QStringView text, F f)
{
    constexpr qsizetype kBlock = 32;
    const char16_t* chars = text.utf16();
    const qsizetype n = text.size();
    qint64 sum = 0;
    qsizetype i = 0;
    for (; i + kBlock <= n; i += kBlock) {
        // Narrow lanes, more of them at once: f is small (-1 to 3 here).
        qint16 block = 0;
        // With f at most 3 a block sums to 96 at most. An f that gives 1024 or more could overflow
        // the qint16, as 32 * 1024 is 32768.
        for (qsizetype k = 0; k < kBlock; ++k)
            block += qint16(f(chars[i + k]));
        sum += block;
    }
    // The last characters, fewer than 32, go straight into the wide sum; a short text is counted
    // here alone.
    for (; i < n; ++i)
        sum += f(chars[i]);
    return sum;
}

// Only a count of exactly 1 takes the singular, so zero reads "0 files". The words reach
// translate() as variables, which is why callers mark the literals with QT_TRANSLATE_NOOP for the
// translation tools to find.
QString Plural(qint64 count, const char* one, const char* many)
{
    return GroupedNumber(count) + QLatin1Char(' ')
        + QCoreApplication::translate("vs::FindingOutput", count == 1 ? one : many);
}

} // namespace

QString LinePath(const QString& path)
{
    // CI runners read a line that starts with "::" as a workflow command.
    const QString shown = EscapeControls(path);
    // "::a.htm" becomes "./::a.htm", which as a relative path still names the same file.
    return shown.startsWith(QLatin1String("::")) ? QStringLiteral("./") + shown : shown;
}

// Keeps a reference to the text, so the string must outlive the counter. The byte count starts
// behind the byte order mark, because the decoded text does not hold it: 3 bytes for UTF-8, 2 for
// UTF-16.
PositionCounter::PositionCounter(const QString& text, const FileFormat& format)
    : text_(text)
    , encoding_(format.encoding)
    , bytes_(!format.hasBom                           ? 0
              : format.encoding == TextEncoding::Utf8 ? 3
                                                      : 2)
{
}

qint64 PositionCounter::Bytes(QStringView piece) const
{
    switch (encoding_) {
    case TextEncoding::Ascii:
    case TextEncoding::Windows1252:
        return piece.size();
    case TextEncoding::Utf16Le:
    case TextEncoding::Utf16Be:
        return 2 * qint64(piece.size());
    case TextEncoding::Utf8:
        break;
    }
    // A character past U+007F takes one byte more, past U+07FF two; a pair
    // takes four, counted at its high surrogate.
    return piece.size() + SumInBlocks(piece, [](char16_t u) {
        const bool high = (u & 0xFC00) == 0xD800;
        const bool low = (u & 0xFC00) == 0xDC00;
        return int(u >= 0x80) + int(u >= 0x800) + int(high) - 3 * int(low);
    });
}

FindingPosition PositionCounter::At(qsizetype start, qsizetype length)
{
    // A start before at_ is moved up to it, since the totals cannot be taken back, and one past
    // the end becomes the end.
    start = qBound<qsizetype>(at_, start, text_.size());
    const QStringView before = QStringView(text_).mid(at_, start - at_);
    // Only the stretch since the last call is read. With "ab\ncd" in it the line goes up by one
    // and the column restarts at 1 and ends at 3; without a line feed the column adds to what the
    // last call left.
    const qsizetype lastLf = before.lastIndexOf(QLatin1Char('\n'));
    if (lastLf >= 0) {
        line_ += SumInBlocks(before.first(lastLf + 1), [](char16_t u) { return int(u == u'\n'); });
        column_ = 1;
    }
    const QStringView lastLine = before.sliced(lastLf + 1);
    // Low surrogates are taken off, so a pair moves the column by one.
    column_
        += lastLine.size() - SumInBlocks(lastLine, [](char16_t u) { return int((u & 0xFC00) == 0xDC00); });
    bytes_ += Bytes(before);
    // The counter stops at the word's start, not its end, so the next finding may start at the
    // same place or inside this span.
    at_ = start;
    FindingPosition position;
    position.line = line_;
    position.column = column_;
    position.byteOffset = bytes_;
    position.byteLength = Bytes(QStringView(text_).mid(start, qMin(length, text_.size() - start)));
    return position;
}

QString LineContext(const QString& text, qsizetype start, qsizetype length)
{
    // Only the reach either side is searched, so a page of one long line
    // costs no more per word than any other.
    const QStringView view(text);
    const qsizetype wordEnd = start + length;
    qsizetype from = qMax<qsizetype>(0, start - kContextReach);
    qsizetype to = qMin(text.size(), wordEnd + kContextReach);
    const qsizetype lf = view.mid(from, start - from).lastIndexOf(QLatin1Char('\n'));
    // Without a line feed in reach and with text left beyond it, the reach itself set this edge
    // and may have split a word.
    const bool cutBefore = lf < 0 && from > 0;
    if (lf >= 0)
        from += lf + 1;
    const qsizetype lfAfter = view.mid(wordEnd, to - wordEnd).indexOf(QLatin1Char('\n'));
    const bool cutAfter = lfAfter < 0 && to < text.size();
    if (lfAfter >= 0)
        to = wordEnd + lfAfter;
    // Whole words at a cut edge, where a blank is near.
    if (cutBefore) {
        // The edge moves in past the first blank, dropping a piece of a word: "tence with "
        // becomes "with ". Without a blank the cut stays where it fell.
        const qsizetype blank = view.mid(from, start - from).indexOf(QLatin1Char(' '));
        if (blank >= 0)
            from += blank + 1;
    }
    if (cutAfter) {
        const qsizetype blank = view.mid(wordEnd, to - wordEnd).lastIndexOf(QLatin1Char(' '));
        if (blank >= 0)
            to = wordEnd + blank;
    }
    // The carriage return of a CRLF line end becomes a blank and is then trimmed away. A line feed
    // inside the word's own span is not searched for and stays in the context.
    QString context = text.mid(from, to - from);
    context.replace(QLatin1Char('\t'), QLatin1Char(' '));
    context.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return context.trimmed();
}

QString FindingMessage(const Finding& finding)
{
    QString message = QStringLiteral("unknown word '") + finding.word + QLatin1Char('\'');
    // The Alt place brings its own two names, so the finding's attribute and element are read only
    // for other attributes.
    if (finding.place != FindingPlace::Text)
        message += QLatin1Char(' ')
            + ValuePlace(finding.place == FindingPlace::Alt ? QStringLiteral("alt") : finding.attribute,
                finding.place == FindingPlace::Alt ? QStringLiteral("img") : finding.element);
    return message;
}

void AppendFindingLine(
    QByteArray& out, const FindingPosition& position, const Finding& finding, bool withSuggestions)
{
    // Starts with the colon that follows a path, so the bytes fit directly behind LinePath's
    // result.
    out += ':';
    AppendNumber(out, position.line);
    out += ':';
    AppendNumber(out, position.column);
    out += ": unknown word '";
    AppendUtf8(out, finding.word);
    out += '\'';
    if (finding.place != FindingPlace::Text) {
        out += ' ';
        AppendUtf8(out,
            ValuePlace(finding.place == FindingPlace::Alt ? QStringLiteral("alt") : finding.attribute,
                finding.place == FindingPlace::Alt ? QStringLiteral("img") : finding.element));
    }
    if (withSuggestions && !finding.suggestions.isEmpty()) {
        out += " (suggestions: ";
        for (qsizetype i = 0; i < finding.suggestions.size(); ++i) {
            if (i > 0)
                out += ", ";
            AppendUtf8(out, finding.suggestions[i]);
        }
        out += ')';
    }
    out += '\n';
}

QByteArray FindingLine(const QString& path, const FindingPosition& position, const Finding& finding,
    bool withSuggestions, bool color)
{
    if (!color) {
        QByteArray line = LinePath(path).toUtf8();
        AppendFindingLine(line, position, finding, withSuggestions);
        return line;
    }
    // grep's colours: the file name magenta, the place green, the match bold red.
    const auto paint = [](const QString& text, const char* sgr) {
        // The text is joined on after arg() has run, so a "%1" in a file name is not taken for a
        // place marker. The closing sequence without a number resets the colours.
        return QStringLiteral("\033[%1m").arg(QLatin1String(sgr)) + text + QStringLiteral("\033[m");
    };
    const QString where
        = QString::number(position.line) + QLatin1Char(':') + QString::number(position.column);
    QString message = FindingMessage(finding);
    const QString quoted = QLatin1Char('\'') + finding.word + QLatin1Char('\'');
    // The message's first quote is the one that opens the word, so the search finds index 13 and
    // the replacement starts at 14. Replacing by position colours this one occurrence, even if the
    // word turns up again in the attribute's name.
    message.replace(message.indexOf(quoted) + 1, finding.word.size(), paint(finding.word, "01;31"));
    QString line = paint(LinePath(path), "35") + QLatin1Char(':') + paint(where, "32") + QStringLiteral(": ")
        + message;
    if (withSuggestions && !finding.suggestions.isEmpty())
        line += QStringLiteral(" (suggestions: ") + finding.suggestions.join(QStringLiteral(", "))
            + QLatin1Char(')');
    line += QLatin1Char('\n');
    return line.toUtf8();
}

QString NoSwitchNote(const QString& path, const FindingPosition& position)
{
    return LinePath(path) + QLatin1Char(':') + QString::number(position.line) + QLatin1Char(':')
        + QString::number(position.column) + QStringLiteral(": ")
        + QCoreApplication::translate("vs::FindingOutput",
            "note: this comment is no spell-check switch; it is read as an ordinary comment");
}

QString MissingLanguageNote(const QString& path, const QString& lang, const QString& mainLanguage)
{
    // The language tag comes from the page as written, so the message is escaped as well as the
    // path; a line break in it would split the note.
    return EscapeControls(path) + QStringLiteral(": ")
        + QCoreApplication::translate("vs::FindingOutput", "note: ")
        + EscapeControls(MissingLanguageLine(lang, mainLanguage));
}

QString GroupedNumber(qint64 value)
{
    QString digits = QString::number(value < 0 ? -value : value);
    // Commas go in from the right, so the places still to come do not shift: 1234567 becomes
    // "1234,567", then "1,234,567". Three digits give i = 0 and no comma. The sign is added
    // afterwards and is never counted as a digit.
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char(','));
    return value < 0 ? QLatin1Char('-') + digits : digits;
}

QString SummaryLine(qint64 files, qint64 words, qint64 unknown, qint64 filesWithUnknown, qint64 failed)
{
    QString line = QCoreApplication::translate("vs::FindingOutput", "Checked ")
        + Plural(files, QT_TRANSLATE_NOOP("vs::FindingOutput", "file"),
            QT_TRANSLATE_NOOP("vs::FindingOutput", "files"))
        + QStringLiteral(", ")
        + Plural(words, QT_TRANSLATE_NOOP("vs::FindingOutput", "word"),
            QT_TRANSLATE_NOOP("vs::FindingOutput", "words"));
    // With a failure it never reads as a clean result.
    const QString failures = QStringLiteral("; ")
        + Plural(failed, QT_TRANSLATE_NOOP("vs::FindingOutput", "path"),
            QT_TRANSLATE_NOOP("vs::FindingOutput", "paths"))
        + QCoreApplication::translate("vs::FindingOutput", " could not be checked.");
    // With no unknown words and one failure the line reads "Checked 12 files, 8,240 words; 1 path
    // could not be checked."
    if (unknown == 0) {
        return line
            + (failed > 0 ? failures
                          : QStringLiteral(": ")
                        + QCoreApplication::translate("vs::FindingOutput", "no unknown words."));
    }
    return line + QStringLiteral(": ")
        + Plural(unknown, QT_TRANSLATE_NOOP("vs::FindingOutput", "unknown word"),
            QT_TRANSLATE_NOOP("vs::FindingOutput", "unknown words"))
        + QCoreApplication::translate("vs::FindingOutput", " in ")
        + Plural(filesWithUnknown, QT_TRANSLATE_NOOP("vs::FindingOutput", "file"),
            QT_TRANSLATE_NOOP("vs::FindingOutput", "files"))
        + (failed > 0 ? failures : QStringLiteral("."));
}

QString EscapeControls(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // A line feed becomes the four characters "\x0a". A backslash already in the text is left
        // as it is, so the result is for reading, not for turning back.
        if (u < 0x20 || u == 0x7f)
            out += QStringLiteral("\\x%1").arg(int(u), 2, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

QString PlaceName(const Finding& finding)
{
    // An alt value on an element other than IMG comes as Attribute and also gives "alt". Without a
    // default case, compilers can warn when a new place is not handled.
    switch (finding.place) {
    case FindingPlace::Alt:
        return QStringLiteral("alt");
    case FindingPlace::Attribute:
        return finding.attribute;
    case FindingPlace::Text:
        break;
    }
    return QStringLiteral("text");
}

} // namespace vs
