/*
 * Turns the numbers and names of a run into the sentences shown to the person, and writes the
 * finished report to disk. The functions keep no state, so each result depends on the arguments
 * and the installed translation. Sentences are joined from separately translated pieces, so the
 * spaces at the ends of the literals are what separates the words. A literal is also its own
 * translation key: changing one character loses its translation.
 */
#include "run/run_report.h"

#include "base/file_writer.h"

#include <QCoreApplication>

namespace vs {

namespace {

QString Tr(const char* text)
{
    return QCoreApplication::translate("vs::RunReport", text);
}

// `one` and `many` are marked with QT_TRANSLATE_NOOP in "vs::RunReport".
QString Counted(qsizetype n, const char* one, const char* many)
{
    // Only exactly 1 takes the singular, so zero reads "0 files checked".
    return QString::number(n) + QLatin1Char(' ') + Tr(n == 1 ? one : many);
}

} // namespace

QString TotalsLine(RunEnd end, const RunTotals& totals)
{
    QString head;
    switch (end) {
    case RunEnd::Finished:
        head = QCoreApplication::translate("vs::RunReport", "Run finished: ");
        break;
    case RunEnd::Closed:
        head = QCoreApplication::translate("vs::RunReport", "Run closed before it finished: ");
        break;
    case RunEnd::Halted:
        head = QCoreApplication::translate("vs::RunReport", "Run halted before it finished: ");
        break;
    }
    // A run that ended early also says how many files it had, and the noun then follows that
    // number: 1 checked out of 12 gives "1 of 12 files checked", while a finished run with one
    // file gives "1 file checked".
    const QString checked = end == RunEnd::Finished
        ? Counted(totals.filesChecked, QT_TRANSLATE_NOOP("vs::RunReport", "file checked"),
            QT_TRANSLATE_NOOP("vs::RunReport", "files checked"))
        : QString::number(totals.filesChecked) + QCoreApplication::translate("vs::RunReport", " of ")
            + Counted(totals.filesInRun, QT_TRANSLATE_NOOP("vs::RunReport", "file checked"),
                QT_TRANSLATE_NOOP("vs::RunReport", "files checked"));
    return head + checked + QStringLiteral(", ")
        + Counted(totals.filesModified, QT_TRANSLATE_NOOP("vs::RunReport", "file modified"),
            QT_TRANSLATE_NOOP("vs::RunReport", "files modified"))
        + QStringLiteral(", ")
        + Counted(totals.changesMade, QT_TRANSLATE_NOOP("vs::RunReport", "change made"),
            QT_TRANSLATE_NOOP("vs::RunReport", "changes made"))
        + QStringLiteral(", ")
        + Counted(totals.filesWithErrors, QT_TRANSLATE_NOOP("vs::RunReport", "file with errors"),
            QT_TRANSLATE_NOOP("vs::RunReport", "files with errors"))
        + QLatin1Char('.');
}

QString ReportFileName(const QString& projectCode, const QDate& date)
{
    // The ISO form, yyyy-MM-dd, puts no slashes in the name and makes the reports of one project
    // sort by date.
    return projectCode + QCoreApplication::translate("vs::RunReport", " report ") + date.toString(Qt::ISODate)
        + QStringLiteral(".txt");
}

QString SaveReportText(const QString& path, const QString& report)
{
    // The caller tells success from failure by the empty string alone.
    const WriteResult written = WriteFileAtomically(path, report.toUtf8());
    return written.ok ? QString() : written.message;
}

QString MissingLanguageLine(const QString& lang, const QString& mainLanguage)
{
    constexpr qsizetype kShown = 40;
    // Cut before the loop, so a very long value costs no more than 40 steps. Line breaks and
    // control characters become question marks and the message stays on one line; a character
    // stored as a surrogate pair becomes two, as neither half counts as printable.
    QString shown = lang.left(kShown);
    for (QChar& c : shown) {
        if (!c.isPrint())
            c = QLatin1Char('?');
    }
    // Tests the original length, since the cut text never exceeds 40: 40 characters stay as they
    // are, 41 become 40 and an ellipsis.
    if (lang.size() > kShown)
        shown += QChar(0x2026);
    // Both values go in with one call, so a "%2" inside the page's language is not taken for a
    // placeholder.
    return QCoreApplication::translate("vs::RunReport", "No dictionary for language %1; checked as %2")
        .arg(shown, mainLanguage);
}

QString FinishedCounterText(qsizetype n)
{
    return QCoreApplication::translate("vs::RunReport", "Finished: ")
        + Counted(n, QT_TRANSLATE_NOOP("vs::RunReport", "file"), QT_TRANSLATE_NOOP("vs::RunReport", "files"))
        + QCoreApplication::translate("vs::RunReport", " checked");
}

QString FileCounterText(qsizetype i, qsizetype n)
{
    return QCoreApplication::translate("vs::RunReport", "File ") + QString::number(i)
        + QCoreApplication::translate("vs::RunReport", " of ") + QString::number(n);
}

QString HaltOnErrorMessage(
    int number, qsizetype i, qsizetype n, const QString& strCurrentFile, const QString& supportAddress)
{
    // Joined with + rather than filled into placeholders, so a percent sign in the path stays as
    // it is.
    return QLatin1Char('[') + QString::number(number)
        + QCoreApplication::translate("vs::RunReport",
            "] An error occurred forcing this program to halt. Currently being accessed is file "
            "number ")
        + QString::number(i) + QCoreApplication::translate("vs::RunReport", " of ") + QString::number(n)
        + QStringLiteral(" (") + strCurrentFile
        + QCoreApplication::translate("vs::RunReport",
            "). The problem may be specific to this file (try excluding it) or due to a "
            "project-wide problem (try reducing the number of files included).\r\rIf you cannot "
            "solve this problem or if you believe it is due a fault of this software, please "
            "send the offending file and any related information to ")
        + supportAddress + QCoreApplication::translate("vs::RunReport", ". Thank you.");
}

} // namespace vs
