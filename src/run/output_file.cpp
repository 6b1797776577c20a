/*
 * Gathers one file's output in memory in the file's own line ends. Open or OpenCounting sets the
 * format and mode and must come before any write. Text arrives with CR LF and tags with LF, so
 * each has its own writer, which appends the converted characters or, when counting, adds their
 * length alone. EncodedBytes turns the gathered contents into the bytes of the file.
 */
#include "run/output_file.h"

#include "base/text_encoding.h"
#include "html/file_lines.h"

namespace vs {

namespace {

// A CR without an LF after it is not counted, as WriteText keeps it: "a\r\nb\r" gives 1.
qsizetype CountCrLf(QStringView text)
{
    qsizetype count = 0;
    for (qsizetype cr = FindChar(text, u'\r'); cr >= 0; cr = FindChar(text, u'\r', cr + 1)) {
        if (cr + 1 < text.size() && text[cr + 1] == u'\n')
            ++count;
    }
    return count;
}

qsizetype CountLf(QStringView text)
{
    qsizetype count = 0;
    for (qsizetype lf = FindChar(text, u'\n'); lf >= 0; lf = FindChar(text, u'\n', lf + 1))
        ++count;
    return count;
}

} // namespace

void OutputFile::Open(const FileFormat& format, qsizetype sizeHint)
{
    format_ = format;
    counting_ = false;
    counted_ = 0;
    contents_.clear();
    // The edits logged stood in the contents just dropped.
    if (edits_)
        edits_->clear();
    // The extra 1/64 and 64 characters leave room for replacements longer than what they replace:
    // a hint of 6400 reserves 6564.
    if (sizeHint > 0)
        contents_.reserve(sizeHint + sizeHint / 64 + 64);
}

void OutputFile::OpenCounting(const FileFormat& format)
{
    Open(format);
    // Set after Open, which resets the flag to false.
    counting_ = true;
}

// TextToFileForm and TagToFileForm appended in place: a piece of every token
// goes through here, and a new string for each would cost more than the copy.
void OutputFile::WriteText(QStringView tokenText)
{
    if (counting_) {
        counted_ += TextLength(tokenText);
        return;
    }
    if (format_.lineEnds == LineEndStyle::CrLf) {
        contents_ += tokenText;
        return;
    }
    // Each CR LF becomes LF.
    qsizetype start = 0;
    for (qsizetype cr = FindChar(tokenText, u'\r'); cr >= 0; cr = FindChar(tokenText, u'\r', cr + 1)) {
        if (cr + 1 < tokenText.size() && tokenText[cr + 1] == u'\n') {
            contents_ += tokenText.mid(start, cr - start);
            // The next stretch starts at the LF itself, so only the CR is dropped: "a\r\nb" is
            // appended as "a", then "\nb".
            start = cr + 1;
        }
    }
    contents_ += tokenText.mid(start);
}

void OutputFile::WriteTag(QStringView tag)
{
    if (counting_) {
        counted_ += TagLength(tag);
        return;
    }
    if (format_.lineEnds != LineEndStyle::CrLf) {
        contents_ += tag;
        return;
    }
    // Each LF becomes CR LF.
    qsizetype start = 0;
    // The tag must hold bare LFs: a CR already standing before one would be copied as well.
    for (qsizetype lf = FindChar(tag, u'\n'); lf >= 0; lf = FindChar(tag, u'\n', lf + 1)) {
        contents_ += tag.mid(start, lf - start);
        contents_ += u"\r\n";
        start = lf + 1;
    }
    contents_ += tag.mid(start);
}

QString OutputFile::TextToFile(QStringView tokenText) const
{
    return TextToFileForm(tokenText, format_.lineEnds);
}

QString OutputFile::TagToFile(QStringView tag) const
{
    return TagToFileForm(tag, format_.lineEnds);
}

qsizetype OutputFile::TextLength(QStringView tokenText) const
{
    // Each CR LF loses one character in a file with other line ends: "ab\r\ncd" counts 6 or 5.
    return format_.lineEnds == LineEndStyle::CrLf ? tokenText.size()
                                                  : tokenText.size() - CountCrLf(tokenText);
}

qsizetype OutputFile::TagLength(QStringView tag) const
{
    return format_.lineEnds != LineEndStyle::CrLf ? tag.size() : tag.size() + CountLf(tag);
}

qsizetype FileFormLength(const OutputFile& output, const PendingText& pending, qsizetype from, qsizetype to)
{
    qsizetype length = 0;
    // Walks the same pieces as FileFormOf with the matching length methods, so both agree on any
    // range.
    pending.ForEachPieceIn(from, to, [&](QStringView part, bool isTag) {
        length += isTag ? output.TagLength(part) : output.TextLength(part);
    });
    return length;
}

QString FileFormOf(const OutputFile& output, const PendingText& pending, qsizetype from, qsizetype to)
{
    QString out;
    pending.ForEachPieceIn(from, to, [&](QStringView part, bool isTag) {
        out += isTag ? output.TagToFile(part) : output.TextToFile(part);
    });
    return out;
}

QByteArray OutputFile::EncodedBytes() const
{
    QStringView text(contents_);
    const QString end = LineEnd(format_.lineEnds);
    // The text is a view, so cutting the line end leaves contents_ as it was.
    if (format_.lastLineEndAdded && text.endsWith(end))
        text.chop(end.size());
    return EncodeHtmlText(text, format_.encoding, format_.hasBom);
}

QString EscapeReplacement(QStringView text)
{
    QString out;
    out.reserve(text.size());
    // One pass over the source, so the ampersands it writes are not escaped again. The text must
    // be plain: a reference already in it would have its own ampersand escaped.
    for (QChar c : text) {
        if (c == QLatin1Char('&'))
            out += QLatin1String("&amp;");
        else if (c == QLatin1Char('<'))
            out += QLatin1String("&lt;");
        else if (c == QLatin1Char('>'))
            out += QLatin1String("&gt;");
        else
            out += c;
    }
    return out;
}

} // namespace vs
