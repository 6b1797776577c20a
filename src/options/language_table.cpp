/*
 * Maps a stored language name to one of six table rows and to that row's file, and checks that a
 * dictionary file can be opened. GetStandardDictionary is the central step: it takes the name from
 * OptionReader, looks it up and falls back when no row matches. MainLanguageName turns its answer
 * back into a display name. Row order matters, because positions are handed out as numbers.
 */
#include "options/language_table.h"

#include "base/desktop.h"
#include "base/path_utils.h"
#include "options/option_keys.h"
#include "options/option_reader.h"

#include <QCoreApplication>
#include <array>

namespace vs {

namespace {

const std::array<Language, kLanguageCount>& table()
{
    static const std::array<Language, kLanguageCount> rows { {
        { QStringLiteral("English (universal)"), QStringLiteral("English.vtd") },
        { QStringLiteral("English (US only)"), QStringLiteral("American.vtd") },
        { QStringLiteral("English (UK only)"), QStringLiteral("British.vtd") },
        { QStringLiteral("French"), QStringLiteral("French.vtd") },
        { QStringLiteral("German"), QStringLiteral("German.vtd") },
        { QStringLiteral("Italian"), QStringLiteral("Italian.vtd") },
    } };
    return rows;
}

} // namespace

const Language& LanguageAt(int position)
{
    // at() throws for a position outside the table, and a -1 from FindLanguage would become a huge
    // index, so test it first.
    return table().at(std::size_t(position));
}

int FindLanguage(const QString& name)
{
    for (int i = 0; i < kLanguageCount; ++i) {
        if (table()[std::size_t(i)].name == name)
            return i;
    }
    return -1;
}

QString GetStandardDictionary(const OptionReader& options, int intCallProc, const QString& strLangKey)
{
    const bool secondary = strLangKey == kKeySecondaryLanguage;
    // A missing main language reads as "English.vtd", which names no row, so row is -1: call 1
    // gives "7", other calls "English.vtd".
    const int row = FindLanguage(secondary ? options.SecondaryLanguage() : options.DictionaryLanguage());
    if (intCallProc == 1)
        return QString::number(row < 0 ? 7 : row);
    if (row >= 0)
        return LanguageAt(row).file;
    return secondary ? QString() : kDefaultMainDictionary;
}

QString MainLanguageName(const OptionReader& options)
{
    // Going through the file applies the fallback: an unlisted name gives "English.vtd", which the
    // loop turns into "English (universal)".
    const QString file = GetStandardDictionary(options, 2, kKeyDictionaryLanguage);
    for (int i = 0; i < kLanguageCount; ++i) {
        if (LanguageAt(i).file == file)
            return LanguageAt(i).name;
    }
    return file;
}

QString DictionaryNotFoundQuestion(const QString& path)
{
    return QCoreApplication::translate(
               "vs::LanguageTable", "The dictionary selected in Options was not found (")
        + path + QStringLiteral("). ") + QStringLiteral("\r\n\r\n")
        + QCoreApplication::translate("vs::LanguageTable",
            "Would you like information on downloading and installing additional dictionaries?");
}

bool CheckDictionaryPresent(Desktop& desktop, const QString& strAppPath, const QString& file)
{
    const QString path = strAppPath + file;
    // TestFileOpen gives 0 on success.
    if (TestFileOpen(path) == 0)
        return true;
    if (AskYesNo(desktop, DictionaryNotFoundQuestion(path)))
        desktop.ShowHelpTopic(kHelpAdditionalDictionaries);
    return false;
}

} // namespace vs
