#pragma once

#include <QString>

namespace vs {

// The run report (txtReport): each message is followed by CR LF.
class RunReport {
public:
    void Clear() { text_.clear(); }
    void DisplayReport(const QString& strMsg)
    {
        text_ += strMsg;
        text_ += QLatin1String("\r\n");
    }
    const QString& Text() const { return text_; }

private:
    QString text_;
};

// "File 3 of 12".
QString FileCounterText(qsizetype i, qsizetype n);

// The message of an error that halts the run, naming the file being checked.
QString HaltOnErrorMessage(
    int number, qsizetype i, qsizetype n, const QString& strCurrentFile, const QString& supportAddress);

// "An error has occurred in the spelling module forcing a halt ..." with the
// stage code and number.
QString SpellingModuleHaltMessage(const QString& stage, int number, const QString& supportAddress);

} // namespace vs
