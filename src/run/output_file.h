#pragma once

#include "base/file_format.h"
#include "run/pending_text.h"

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <vector>

namespace vs {

// A place where the output differs from what was read: the output's
// characters [outputStart, outputStart + outputLength) stand where the file
// had `raw` (both in file form). Kept only when a log is set.
struct OutputEdit {
    qsizetype outputStart = 0;
    qsizetype outputLength = 0;
    QString raw;
};

// The output of one file, gathered in memory in the file's own form: text
// written in token form gets the file's line ends back, tags theirs.
class OutputFile {
public:
    // sizeHint: about how long the output will be (the text read), so that it grows once.
    void Open(const FileFormat& format, qsizetype sizeHint = 0);
    // Keeps nothing but the length of what is written, for a check that
    // never writes the page and only places its words in it: Contents()
    // stays empty, Size() counts.
    void OpenCounting(const FileFormat& format);
    void WriteText(QStringView tokenText);
    void WriteTag(QStringView tag);
    // Text that is already in file form (a replacement, the unread rest of a file).
    void WriteFileForm(QStringView text)
    {
        if (counting_)
            counted_ += text.size();
        else
            contents_ += text;
    }
    const QString& Contents() const { return contents_; }
    // The length of the output so far, in file form.
    qsizetype Size() const { return counting_ ? counted_ : contents_.size(); }
    // The whole file, encoded as it was read; a final line end that the reader
    // supplied is left out again.
    QByteArray EncodedBytes() const;
    void Clear() { contents_.clear(); }
    const FileFormat& Format() const { return format_; }
    QString TextToFile(QStringView tokenText) const;
    QString TagToFile(QStringView tag) const;
    // The lengths of TextToFile and TagToFile, counted without building them.
    qsizetype TextLength(QStringView tokenText) const;
    qsizetype TagLength(QStringView tag) const;

    // Where the output differs from the file (for checks of the writers).
    void SetEditLog(std::vector<OutputEdit>* log) { edits_ = log; }
    void LogEdit(qsizetype start, const QString& raw)
    {
        if (edits_)
            edits_->push_back({ start, Size() - start, raw });
    }

private:
    FileFormat format_;
    QString contents_;
    bool counting_ = false;
    qsizetype counted_ = 0;
    std::vector<OutputEdit>* edits_ = nullptr;
};

// A replacement as HTML: &, < and > become &amp;, &lt; and &gt;.
QString EscapeReplacement(QStringView text);

// The raw characters [from, to) of the pending text in the file's form.
QString FileFormOf(const OutputFile& output, const PendingText& pending, qsizetype from, qsizetype to);
// Its length.
qsizetype FileFormLength(const OutputFile& output, const PendingText& pending, qsizetype from, qsizetype to);

} // namespace vs
