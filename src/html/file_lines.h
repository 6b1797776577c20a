#pragma once

#include "base/file_format.h"

#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <algorithm>
#include <bit>
#include <functional>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vs {

class RunProgress;

// The first c in text at or after from, or -1. Most searches of a page are
// short (to the next "<" or ">", the end of a word): Qt's vectorised search
// costs a call and a set-up that they do not repay, so the first stretch is
// compared here, eight characters at a time where SSE2 is there (as on every
// x86-64), and only a longer search is handed over.
inline qsizetype FindChar(QStringView text, char16_t c, qsizetype from = 0)
{
    const qsizetype n = text.size();
    from = std::max<qsizetype>(from, 0);
    if (from >= n)
        return -1;
    const char16_t* begin = text.utf16();
    qsizetype i = from;
#if defined(__SSE2__)
    const qsizetype inlineEnd = n - from <= 256 ? n : from + 256;
    const __m128i wanted = _mm_set1_epi16(short(c));
    for (; i + 8 <= inlineEnd; i += 8) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(begin + i));
        const int mask = _mm_movemask_epi8(_mm_cmpeq_epi16(chunk, wanted));
        if (mask != 0)
            return i + std::countr_zero(unsigned(mask)) / 2;
    }
#else
    const qsizetype inlineEnd = n - from <= 16 ? n : from + 16;
#endif
    for (; i < inlineEnd; ++i) {
        if (begin[i] == c)
            return i;
    }
    if (inlineEnd == n)
        return -1;
    const char16_t* hit = QtPrivate::qustrchr(text.sliced(inlineEnd), c);
    return hit == begin + n ? -1 : hit - begin;
}

// How much the reader holds. A line longer than maxLineChars gives the
// "ASCII 10" message; a file longer than maxFileBytes is refused as too large.
// Lines end at LF, so real files never come near the line limit.
struct ReaderLimits {
    qint64 maxFileBytes = qint64(1) << 30;
    qsizetype maxLineChars = qsizetype(1) << 28;
    // A file is read in pieces of this size, with a yield to the window between them.
    qint64 readChunkBytes = qint64(1) << 22;
};

// The current file in memory: its lines and the reading position.
//
// The decoded text is held once; the lines are views of it. Line k (1-based)
// is its content followed by one LF: the CR of a CR LF and the line end itself
// are not part of the content (see LineEndStyle for Mixed files, whose CRs stay).
// intCurPos counts the characters of the current line consumed, the LF included.
// A last line without a line end still gets its LF (format.lastLineEndAdded).
class FileLines {
public:
    enum class LoadStatus { Ok, LineTooLong };

    // Decodes the bytes, finds the lines and rewinds to line 1. onProgress
    // receives the fraction of the text taken into lines, after each line (at
    // most about a thousand times per file). On LineTooLong nothing is held.
    LoadStatus Load(QByteArrayView bytes, const ReaderLimits& limits = {},
        const std::function<void(double)>& onProgress = {});
    void Clear();

    const FileFormat& Format() const { return format_; }
    // The decoded data, without a byte order mark.
    const QString& Text() const { return text_; }

    qsizetype intLineCount() const { return lineCount_; }
    qsizetype intCurLine() const { return curLine_; }
    qsizetype intCurPos() const { return curPos_; }
    // Stored line k, 1 to intLineCount, ending in LF (a scan: for tests and rare use).
    QString strFileLines(qsizetype k) const;

    // --- Reading, used by GetNextChar and GetNextToken ---
    // The data has ended (every further read reports the end).
    bool AtEnd() const { return ended_; }
    // Makes the next character available, moving to the next line when the
    // current one is consumed (pnlAnalyze is drawn for the finished line).
    // False at the end of the data.
    bool EnsureChar(RunProgress* progress)
    {
        // Asked several times for every token: the common case costs no call.
        if (!ended_ && curPos_ <= ContentLength())
            return true;
        return NextLine(progress);
    }
    // The unread content of the current line, without its LF.
    QStringView ContentRest() const
    {
        if (ended_ || curPos_ >= ContentLength())
            return {};
        return QStringView(text_).sliced(lineStart_ + curPos_, ContentLength() - curPos_);
    }
    // The next character after a successful EnsureChar (LF at the line's end).
    QChar PeekChar() const;
    // Consumes n characters of the current line (n <= what is left, LF included).
    void Consume(qsizetype n) { curPos_ += n; }
    // The unread rest of the data in the file's own form (line ends as in the
    // file), for copying the rest of a file unchanged.
    QStringView RestOfData() const;

private:
    qsizetype ContentLength() const { return contentEnd_ - lineStart_; }
    // EnsureChar past the end of the current line.
    bool NextLine(RunProgress* progress);
    // Makes line `index` (0-based), which starts at `start`, the current one.
    void SetLine(qsizetype index, qsizetype start);
    void DrawAnalyze(RunProgress* progress);
    qsizetype TerminatorExtra() const { return format_.lineEnds == LineEndStyle::CrLf ? 1 : 0; }

    QString text_;
    FileFormat format_;
    qsizetype lineCount_ = 0;
    qsizetype curLine_ = 1;
    qsizetype curPos_ = 0;
    bool ended_ = true;
    // The current line: its first character, the end of its content and the
    // start of the next line, as offsets into text_.
    qsizetype lineStart_ = 0;
    qsizetype contentEnd_ = 0;
    qsizetype nextLineStart_ = 0;
    qsizetype lastDrawnLine_ = 0;
    // Where each LF stands, found once when the file is loaded, so that
    // moving to the next line does not search for it again. Offsets fit in
    // 32 bits for any file the default limits admit; a larger text (limits
    // raised) keeps no table and searches.
    std::vector<quint32> lineFeeds_;
    bool haveLineFeeds_ = false;
};

} // namespace vs
