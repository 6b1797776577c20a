#pragma once

#include "batch/ci_formats.h"
#include "batch/finding.h"
#include "batch/finding_output.h"

#include <QByteArray>
#include <QHash>
#include <QString>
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
    bool Flush(); // false once a write has failed
    bool failed() const { return failed_; }

private:
    int fd_;
    QByteArray buffer_;
    bool failed_ = false;
};

// One file as the report takes it, in the walk's order.
struct CheckedFile {
    QString path; // as shown
    QString error; // why it could not be checked; empty when it was
    qint64 words = 0;
    std::vector<Finding> findings;
    std::vector<FindingPosition> positions; // one per finding
    QStringList notes; // lines for standard error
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

    void AddJson(const CheckedFile& file, bool withFindings);
    void AddUnique(const CheckedFile& file);
    QByteArray UniqueLines() const;
    QByteArray UniqueJson() const;
    std::vector<UniqueWord> UniqueSorted() const;

    Kind kind_;
    bool suggest_;
    bool color_;
    SarifLog sarif_;
    LineSink& out_;
    QByteArray jsonFiles_, jsonErrors_, jsonFindings_;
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
