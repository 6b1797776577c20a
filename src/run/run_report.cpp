#include "run/run_report.h"

#include "base/file_writer.h"

namespace vs {

namespace {

QString Counted(qsizetype n, const char* one, const char* many)
{
    return QString::number(n) + QLatin1Char(' ') + QLatin1String(n == 1 ? one : many);
}

} // namespace

QString TotalsLine(RunEnd end, const RunTotals& totals)
{
    QString head;
    switch (end) {
    case RunEnd::Finished:
        head = QStringLiteral("Run finished: ");
        break;
    case RunEnd::Closed:
        head = QStringLiteral("Run closed before it finished: ");
        break;
    case RunEnd::Halted:
        head = QStringLiteral("Run halted before it finished: ");
        break;
    }
    const QString checked = end == RunEnd::Finished
        ? Counted(totals.filesChecked, "file checked", "files checked")
        : QString::number(totals.filesChecked) + QStringLiteral(" of ")
            + Counted(totals.filesInRun, "file checked", "files checked");
    return head + checked + QStringLiteral(", ")
        + Counted(totals.filesModified, "file modified", "files modified") + QStringLiteral(", ")
        + Counted(totals.changesMade, "change made", "changes made") + QStringLiteral(", ")
        + Counted(totals.filesWithErrors, "file with errors", "files with errors") + QLatin1Char('.');
}

QString ReportFileName(const QString& projectCode, const QDate& date)
{
    return projectCode + QStringLiteral(" report ") + date.toString(Qt::ISODate) + QStringLiteral(".txt");
}

QString SaveReportText(const QString& path, const QString& report)
{
    const WriteResult written = WriteFileAtomically(path, report.toUtf8());
    return written.ok ? QString() : written.message;
}

QString FinishedCounterText(qsizetype n)
{
    return QStringLiteral("Finished: ") + Counted(n, "file", "files") + QStringLiteral(" checked");
}

QString FileCounterText(qsizetype i, qsizetype n)
{
    return QStringLiteral("File ") + QString::number(i) + QStringLiteral(" of ") + QString::number(n);
}

QString HaltOnErrorMessage(
    int number, qsizetype i, qsizetype n, const QString& strCurrentFile, const QString& supportAddress)
{
    return QLatin1Char('[') + QString::number(number)
        + QStringLiteral("] An error occurred forcing this program to halt. Currently being accessed is file "
                         "number ")
        + QString::number(i) + QStringLiteral(" of ") + QString::number(n) + QStringLiteral(" (")
        + strCurrentFile
        + QStringLiteral("). The problem may be specific to this file (try excluding it) or due to a "
                         "project-wide problem (try reducing the number of files included).\r\rIf you cannot "
                         "solve this problem or if you believe it is due a fault of this software, please "
                         "send the offending file and any related information to ")
        + supportAddress + QStringLiteral(". Thank you.");
}

QString SpellingModuleHaltMessage(const QString& stage, int number, const QString& supportAddress)
{
    return QStringLiteral("An error has occurred in the spelling module forcing a halt of the current run. "
                          "Please report error code ")
        + stage + QLatin1Char('-') + QString::number(number) + QStringLiteral(" to technical support (")
        + supportAddress + QStringLiteral(").");
}

} // namespace vs
