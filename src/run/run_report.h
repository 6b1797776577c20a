#pragma once

#include <QDate>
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

// What a run did, for the line that closes its report.
struct RunTotals {
    qsizetype filesInRun = 0;
    int filesChecked = 0;
    int filesModified = 0;
    int changesMade = 0;
    int filesWithErrors = 0;
};

// How a run ended: through its last file, closed by the person, or halted.
enum class RunEnd { Finished, Closed, Halted };

// The report's last line: how the run ended and its totals.
QString TotalsLine(RunEnd end, const RunTotals& totals);
// "No dictionary for language xx; checked as English (universal)": said once
// per page for each language the page names that has no dictionary. The
// language is shown as the page writes it, cut short when it is long.
QString MissingLanguageLine(const QString& lang, const QString& mainLanguage);
// What the file counter shows once the last file is done.
QString FinishedCounterText(qsizetype n);

// The name a saved report is offered under: the project's code and the date.
QString ReportFileName(const QString& projectCode, const QDate& date);
// Writes the report as UTF-8 text in one strict write; empty, or why not.
QString SaveReportText(const QString& path, const QString& report);

// "File 3 of 12".
QString FileCounterText(qsizetype i, qsizetype n);

// The message of an error that halts the run, naming the file being checked.
QString HaltOnErrorMessage(
    int number, qsizetype i, qsizetype n, const QString& strCurrentFile, const QString& supportAddress);

} // namespace vs
