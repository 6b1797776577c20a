#include "run/run_report.h"

#include <QCoreApplication>

namespace vs {

QString FileCounterText(qsizetype i, qsizetype n)
{
    return QCoreApplication::translate("vs::RunReport", "File ") + QString::number(i)
        + QCoreApplication::translate("vs::RunReport", " of ") + QString::number(n);
}

QString HaltOnErrorMessage(
    int number, qsizetype i, qsizetype n, const QString& strCurrentFile, const QString& supportAddress)
{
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

QString SpellingModuleHaltMessage(const QString& stage, int number, const QString& supportAddress)
{
    return QCoreApplication::translate("vs::RunReport",
               "An error has occurred in the spelling module forcing a halt of the current run. "
               "Please report error code ")
        + stage + QLatin1Char('-') + QString::number(number)
        + QCoreApplication::translate("vs::RunReport", " to technical support (") + supportAddress
        + QStringLiteral(").");
}

} // namespace vs
