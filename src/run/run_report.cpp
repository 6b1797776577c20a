#include "run/run_report.h"

namespace vs {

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
