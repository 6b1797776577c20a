/*
 * Turns text into a dictionary file name ending in vtc, lists such files in a folder and opens one
 * in an editor. EditCustomDictionary takes the name as given, without normalising it or looking it
 * up in the list.
 */
#include "options/custom_dictionary_name.h"

#include "base/desktop.h"
#include "base/path_utils.h"
#include "options/option_keys.h"

#include <QCoreApplication>
#include <QDir>

namespace vs {

namespace {

const QString kExtension = QStringLiteral("vtc");
const QString kDotExtension = QStringLiteral(".vtc");

QString UpToDot(const QString& n, qsizetype dot)
{
    return n.left(dot + 1) + kExtension;
}

} // namespace

QString NormaliseCustomDictionaryName(const QString& text)
{
    const QString n = GetFileNamePart(text);
    if (n.isEmpty())
        return text;
    const qsizetype firstDot = n.indexOf(QLatin1Char('.'));
    if (firstDot < 0)
        return n + kDotExtension;
    if (n.right(3).compare(kExtension, Qt::CaseInsensitive) == 0)
        return n;
    // Here a leading dot belongs to the name: .ab becomes .ab.vtc, while a.b becomes a.vtc.
    if (n.size() < 4)
        return firstDot == 0 ? n + kDotExtension : UpToDot(n, firstDot);
    if (n.endsWith(QLatin1Char('.')))
        return n + kExtension;
    // An extension of up to three characters is replaced.
    const qsizetype tailDot = n.indexOf(QLatin1Char('.'), n.size() - 4);
    // For words.txt the search starts at 5 and finds the dot, giving words.vtc; my.words has none
    // from 4 on and becomes my.words.vtc.
    if (tailDot >= 0)
        return UpToDot(n, tailDot);
    return n + kDotExtension;
}

QStringList ListCustomDictionaries(const QString& strAppPath)
{
    QDir dir(strAppPath);
    const QStringList files = dir.entryList(
        { QStringLiteral("*.") + kExtension }, QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted);
    QStringList result;
    for (const QString& name : files) {
        if (name.compare(kInternalDictionary, Qt::CaseInsensitive) != 0)
            result << name;
    }
    return result;
}

// False means no editor was started: an empty name only beeps, a failed start shows a warning.
bool EditCustomDictionary(Desktop& desktop, const QString& strAppPath, const QString& boxText)
{
    const QString n = GetFileNamePart(boxText);
    if (n.isEmpty()) {
        desktop.Beep();
        return false;
    }
    // The parts are joined as they are, so strAppPath has to end with a separator.
    const QString path = strAppPath + n;
    QString reason;
    if (desktop.StartEditor(path, &reason))
        return true;
    QString text = QCoreApplication::translate("vs::CustomDictionaryName",
                       "The text editor could not be started to show the custom dictionary (")
        + path + QStringLiteral(").");
    if (!reason.isEmpty())
        text += QLatin1Char(' ') + reason;
    ShowWarning(desktop, text);
    return false;
}

} // namespace vs
