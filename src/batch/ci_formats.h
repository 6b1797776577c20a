#pragma once

#include "batch/finding.h"
#include "batch/finding_output.h"

#include <QByteArray>
#include <QJsonArray>
#include <QString>

#include <vector>

namespace vs {

// GitHub's workflow commands read a message up to the line end and the
// properties up to ',' and '::': these escapes keep a file name or a word
// from ending either early or from starting a command of its own.
QString GithubEscapeData(const QString& text);
QString GithubEscapeProperty(const QString& text);

// "::warning file=site/a.htm,line=3,col=5::unknown word 'Teh'" and a line end.
QByteArray GithubFindingLine(
    const QString& path, const FindingPosition& position, const Finding& finding, bool withSuggestions);

// "::error file=site/a.htm::site/a.htm: cannot be read" and a line end;
// without a path, "::error::" and the message.
QByteArray GithubErrorLine(const QString& path, const QString& message);

// A SARIF 2.1.0 log of one run: one result a finding, under the one rule
// "unknown-word", and a notification for each path that could not be checked.
// Regions give the line and column as the text output does and the byte
// offset and length in the file; suggestions become fixes over those bytes.
class SarifLog {
public:
    // One result as the log writes it, in place, with the artifact's URI
    // left for WithPath to put in; any thread may ask.
    static QByteArray Result(const FindingPosition& position, const Finding& finding, bool withSuggestions);
    static QByteArray WithPath(const QByteArray& result, const QString& path);
    // Results as Result and WithPath give them, joined by ",\n".
    void AddResults(const QByteArray& results);
    void AddError(const QString& path, const QString& message);
    QByteArray Document() const;
    // The document in parts, for writing a large one without joining it:
    // `head`, then each of Results() with ",\n" between them, then `tail`.
    // False when there are no results: Document() alone is the document.
    bool Split(QByteArray* head, QByteArray* tail) const;
    const std::vector<QByteArray>& Results() const { return results_; }

private:
    QByteArray Frame() const; // the document with an empty list of results

    std::vector<QByteArray> results_; // as each AddResults took them
    QJsonArray notifications_;
};
// A path as a SARIF artifact URI: relative paths stay relative, with every
// byte outside the unreserved set percent-encoded; an absolute one is a file URI.
QString SarifUri(const QString& path);

} // namespace vs
