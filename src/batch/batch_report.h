#pragma once

#include "batch/ci_formats.h"
#include "batch/finding.h"
#include "batch/finding_output.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <initializer_list>
#include <optional>
#include <vector>

namespace vs {

// Standard output, written in whole lines: a line is handed to the system
// only together with its end, so nothing ever stands there cut short.
class LineSink {
public:
    explicit LineSink(int fd)
        : fd_(fd)
    {
    }
    ~LineSink() { Flush(); }
    void Write(const QByteArray& lines);
    // Pieces that together end in a line end, as one write would take them.
    void Write(std::initializer_list<QByteArrayView> pieces);
    bool Flush(); // false once a write has failed
    bool failed() const { return failed_; }

private:
    int fd_;
    QByteArray buffer_;
    bool failed_ = false;
};

// A page's findings as the chosen output writes them, its path left out:
// each piece is one finding, and the path (escaped as the output needs)
// goes in before each, so that the same bytes serve a page at any path.
struct PageOutput {
    QByteArray bytes;
    std::vector<qint32> pieces; // where each finding's piece starts
};

// One file as the report takes it, in the walk's order.
struct CheckedFile {
    QString path; // as shown
    QString error; // why it could not be checked; empty when it was
    qint64 words = 0;
    std::vector<Finding> findings; // empty when `output` is set
    std::vector<FindingPosition> positions; // one per finding
    QStringList notes; // lines for standard error
    qint64 unknown = 0; // findings, also when only `output` holds them
    // The findings written, when the report formats pages where they are found.
    std::optional<QByteArray> output;
};

// Gathers the files' findings into the chosen output: lines (text, or
// GitHub's commands) as each file comes, or, for JSON, SARIF and the unique
// list, one document at the end.
class BatchReport {
public:
    enum class Kind { Lines, Json, Unique, UniqueJson, Sarif, Github };

    // `color` paints the lines of Kind::Lines.
    BatchReport(Kind kind, bool suggest, LineSink& out, bool color = false);
    void Add(CheckedFile file);

    // Whether pages are formatted where they are found (Format, WithPath):
    // the outputs that write each page's findings as they come.
    bool FormatsPages() const;
    // The name cached pieces of this output are kept under; empty for an
    // output whose pieces are not kept.
    QByteArray OutputName() const;
    // Whether the output writes each finding's context.
    bool WritesContexts() const { return kind_ == Kind::Json; }
    // These may be called from any thread.
    PageOutput Format(
        const std::vector<Finding>& findings, const std::vector<FindingPosition>& positions) const;
    QByteArray WithPath(const PageOutput& output, const QString& path) const;
    // Whether cached pieces have the shape this output gives them, with
    // nothing in them that it would not write: a damaged or foreign cache
    // must never put other lines or commands into the output.
    bool Plausible(const PageOutput& output, qint64 findings) const;
    void Finish();

    qint64 filesChecked() const { return filesChecked_; }
    qint64 words() const { return words_; }
    qint64 unknown() const { return unknown_; }
    qint64 filesWithUnknown() const { return filesWithUnknown_; }
    qint64 failures() const { return failures_; }

private:
    struct UniqueWord {
        QString word;
        qint64 count = 0;
        QStringList suggestions;
    };

    void AddJson(const CheckedFile& file, qint64 unknown);
    void AddUnique(const CheckedFile& file);
    QByteArray UniqueLines() const;
    QByteArray UniqueJson() const;
    std::vector<UniqueWord> UniqueSorted() const;

    Kind kind_;
    bool suggest_;
    bool color_;
    SarifLog sarif_;
    LineSink& out_;
    QByteArray jsonFiles_, jsonErrors_;
    // Each page's findings as the workers wrote them, kept apart: joined,
    // the findings of a large site were copied several times at the end.
    std::vector<QByteArray> jsonFindings_;
    QHash<QString, qsizetype> uniqueIndex_;
    std::vector<UniqueWord> unique_;
    qint64 filesChecked_ = 0, words_ = 0, unknown_ = 0, filesWithUnknown_ = 0, failures_ = 0;
};

// A JSON string literal of the text, quotes included.
QByteArray JsonString(const QString& text);

// The document of a check that could not start: no files, and `message`
// as its one error, tied to no file.
QByteArray FailureJson(const QString& message);

} // namespace vs
