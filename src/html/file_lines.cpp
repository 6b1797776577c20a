#include "html/file_lines.h"

#include "base/text_encoding.h"
#include "html/run_progress.h"

#include <algorithm>
#include <limits>

namespace vs {
namespace {

LineEndStyle StyleOf(qsizetype crLfCount, qsizetype bareLfCount)
{
    if (bareLfCount == 0)
        return LineEndStyle::CrLf;
    return crLfCount == 0 ? LineEndStyle::Lf : LineEndStyle::Mixed;
}

} // namespace

void FileLines::Clear()
{
    text_.clear();
    format_ = {};
    lineCount_ = 0;
    curLine_ = 1;
    curPos_ = 0;
    ended_ = true;
    lineStart_ = contentEnd_ = nextLineStart_ = 0;
    lastDrawnLine_ = 0;
    lineFeeds_.clear();
    haveLineFeeds_ = false;
}

FileLines::LoadStatus FileLines::Load(
    QByteArrayView bytes, const ReaderLimits& limits, const std::function<void(double)>& onProgress)
{
    // Clearing first means that the LineTooLong return below leaves an empty, ended reader.
    Clear();
    DecodedText decoded = DecodeHtmlBytes(bytes);
    const QString& text = decoded.text;
    const qsizetype n = text.size();
    const qsizetype drawStep = std::max<qsizetype>(1, n / 1000);
    const bool table = n <= qsizetype(std::numeric_limits<quint32>::max());
    std::vector<quint32> lineFeeds;

    qsizetype crLf = 0, bareLf = 0, lines = 0, longestRaw = 0, start = 0, drawnAt = 0;
    for (;;) {
        const qsizetype lf = FindChar(text, u'\n', start);
        if (lf < 0)
            break;
        const bool afterCr = lf > 0 && text[lf - 1] == QLatin1Char('\r');
        if (afterCr)
            ++crLf;
        else
            ++bareLf;
        longestRaw = std::max(longestRaw, lf - start);
        if (table)
            lineFeeds.push_back(quint32(lf));
        ++lines;
        start = lf + 1;
        if (onProgress && start - drawnAt >= drawStep) {
            drawnAt = start;
            onProgress(double(start) / double(n));
        }
    }
    // With CR LF line ends (every LF after a CR) the CR is not part of a line.
    const LineEndStyle style = StyleOf(crLf, bareLf);
    // longestRaw still counts the CR: "ab" with CR LF measures 3 up to its LF but has 2 characters
    // of content.
    const qsizetype longest = lines > 0 && style == LineEndStyle::CrLf ? longestRaw - 1 : longestRaw;
    const qsizetype lastLength = n - start;
    if (std::max(longest, lastLength) > limits.maxLineChars)
        return LoadStatus::LineTooLong;

    text_ = std::move(decoded.text);
    lineFeeds_ = std::move(lineFeeds);
    haveLineFeeds_ = table;
    format_.encoding = decoded.encoding;
    format_.hasBom = decoded.hasBom;
    format_.lineEnds = style;
    format_.lastLineEndAdded = lastLength > 0;
    // Characters after the last LF make one more line: "a", LF, "b" is two lines, "a", LF is one,
    // and empty text has none.
    lineCount_ = lines + (lastLength > 0 ? 1 : 0);
    ended_ = lineCount_ == 0;
    if (!ended_)
        SetLine(0, 0);
    return LoadStatus::Ok;
}

void FileLines::SetLine(qsizetype index, qsizetype start)
{
    lineStart_ = start;
    qsizetype lf = -1;
    if (!haveLineFeeds_)
        lf = text_.indexOf(QLatin1Char('\n'), start);
    else if (index < qsizetype(lineFeeds_.size()))
        lf = lineFeeds_[index];
    // No LF is left: the last line runs to the end of the text, and no CR is taken off it whatever
    // the style.
    if (lf < 0) {
        contentEnd_ = nextLineStart_ = text_.size();
        return;
    }
    contentEnd_ = lf - TerminatorExtra();
    nextLineStart_ = lf + 1;
}

QString FileLines::strFileLines(qsizetype k) const
{
    if (k < 1 || k > lineCount_)
        return {};
    // The walker has no LF table, so its SetLine searches, and the reader's own position stays
    // untouched.
    FileLines walker;
    walker.text_ = text_; // shared, not copied
    walker.format_ = format_;
    walker.SetLine(0, 0);
    for (qsizetype i = 1; i < k; ++i)
        walker.SetLine(i, walker.nextLineStart_);
    return QStringView(text_).mid(walker.lineStart_, walker.ContentLength()).toString() + QLatin1Char('\n');
}

void FileLines::DrawAnalyze(RunProgress* progress)
{
    if (!progress)
        return;
    const qsizetype step = std::max<qsizetype>(1, lineCount_ / 1000);
    // The last line is drawn whatever the step, so the bar reaches 1.
    if (curLine_ - lastDrawnLine_ < step && curLine_ != lineCount_)
        return;
    lastDrawnLine_ = curLine_;
    progress->DrawProgress(ProgressBar::pnlAnalyze, double(curLine_) / double(lineCount_));
}

bool FileLines::NextLine(RunProgress* progress)
{
    if (ended_)
        return false;
    // At curPos_ equal to the content length the LF is still unread; only beyond that is the line
    // finished.
    while (curPos_ > ContentLength()) {
        DrawAnalyze(progress);
        ++curLine_;
        if (curLine_ > lineCount_) {
            ended_ = true;
            return false;
        }
        SetLine(curLine_ - 1, nextLineStart_);
        curPos_ = 0;
    }
    return true;
}

QChar FileLines::PeekChar() const
{
    if (curPos_ < ContentLength())
        return text_[lineStart_ + curPos_];
    return QLatin1Char('\n');
}

QStringView FileLines::RestOfData() const
{
    if (ended_)
        return {};
    // In "ab", CR LF, "cd", position 2 has the line end unread and gives everything from the CR at
    // offset 2; position 3 has consumed it and gives "cd" from offset 4.
    qsizetype from = nextLineStart_;
    if (curPos_ < ContentLength())
        from = lineStart_ + curPos_;
    else if (curPos_ == ContentLength())
        from = contentEnd_;
    return QStringView(text_).mid(from);
}

} // namespace vs
