#pragma once

#include <QHash>
#include <QString>

namespace vs {

class CorrectionPrompt;
class Desktop;
class SpellControl;
struct FileOutcome;

// What the embedded-tags dialog shows and answers: the word as checked, its
// replacement, the word's original HTML, and the proposed HTML, which the
// person may edit (the HTML to write after OK).
struct TagChangeRequest {
    QString strOriginalWord;
    QString strReplacedWord;
    QString strOriginalText;
    QString strCorrectedText;
};

// The corrections of words with embedded tags remembered for the rest of the
// run (colCorrections), keyed by the changed word, "|" and the original HTML.
// Keys are compared exactly: without regard to case, helo changed to hello
// would be written as the Hello remembered for Helo.
class TagCorrections {
public:
    // Empties the remembered corrections (at the start of every run).
    void InitializeVars() { colCorrections_.clear(); }
    qsizetype Count() const { return colCorrections_.size(); }

    // The HTML to write for a changed word with embedded tags. Without a
    // question when the text run was cut (the proposal stays), when the same
    // change of the same HTML was answered before, or when the tags do not lie
    // inside the word; otherwise the person confirms or edits the proposal.
    // True: write strCorrectedText. False (Cancel): the word keeps its
    // original HTML, and the file's and the control's change counts drop by one.
    bool GetCorrectedText(const TagChangeRequest& words, QString& strCorrectedText, bool booTagsInsideWord,
        bool booBufferOverflow, bool booAudibleAlerts, CorrectionPrompt& prompt, Desktop& desktop,
        SpellControl& SplChecker, FileOutcome& outcome);

private:
    static QString Key(const QString& replaced, const QString& original)
    {
        return replaced + QLatin1Char('|') + original;
    }
    QHash<QString, QString> colCorrections_;
};

} // namespace vs
