#pragma once

#include <QHash>
#include <QString>

namespace vs {

struct FileOutcome;
struct RunServices;
struct TagChangeRequest;

// When the HTML of a changed word with embedded tags is put to the person.
struct TagChangeCircumstances {
    // The tags lie inside the word; tags at its end need no question.
    bool booTagsInsideWord = false;
    // The text run was cut at its size limit: the proposal stands as it is.
    bool booBufferOverflow = false;
    // "Audible Alerts": a beep before the question.
    bool booAudibleAlerts = false;
};

// The corrections of words with embedded tags remembered for the rest of the
// run (colCorrections), keyed by the changed word, "|" and the original HTML.
// Keys are compared exactly: without regard to case, helo changed to hello
// would be written as the Hello remembered for Helo. The run creates them and
// empties them when it starts.
class TagCorrections {
public:
    // Empties the remembered corrections (at the start of every run).
    void InitializeVars() { colCorrections_.clear(); }
    qsizetype Count() const { return colCorrections_.size(); }

    // The HTML to write for a changed word with embedded tags. Without a
    // question when the text run was cut (the proposal stays), when the same
    // change of the same HTML was answered before, or when the tags do not lie
    // inside the word; otherwise the person confirms or edits the proposal
    // through services.prompt. True: write strCorrectedText. False (Cancel):
    // the word keeps its original HTML, and the file's and SplChecker's change
    // counts drop by one.
    bool GetCorrectedText(const TagChangeRequest& words, QString& strCorrectedText,
        const TagChangeCircumstances& when, RunServices& services, FileOutcome& outcome);

private:
    static QString Key(const QString& replaced, const QString& original)
    {
        return replaced + QLatin1Char('|') + original;
    }
    QHash<QString, QString> colCorrections_;
};

} // namespace vs
