#pragma once

#include <QString>

namespace vs {

class Desktop;
class OptionReader;

// The fixed table of dictionary languages, in list order (positions from 0).
struct Language {
    QString name;
    QString file; // main dictionary manifest in the program directory
};

inline constexpr int kLanguageCount = 6;
const Language& LanguageAt(int position); // 0 .. kLanguageCount - 1
// The first row whose name equals `name` exactly, or -1.
int FindLanguage(const QString& name);

// "(none)": the first row of the secondary language list.
inline const QString kNoLanguage = QStringLiteral("(none)");

// Turns the stored language under strLangKey (kKeyDictionaryLanguage or
// kKeySecondaryLanguage) into a list position (intCallProc 1: "0".."5", or
// "7" when no row matches) or, for any other intCallProc, into a dictionary
// file name: an unmatched secondary language gives "", an unmatched main
// language "English.vtd".
QString GetStandardDictionary(const OptionReader& options, int intCallProc, const QString& strLangKey);

// The name of the main language a run checks in ("English (universal)"),
// from the row of the stored language or of the file it falls back to.
QString MainLanguageName(const OptionReader& options);

// The question asked when a chosen dictionary is missing; `path` is the
// program directory followed by the file.
QString DictionaryNotFoundQuestion(const QString& path);

// Asks the question when strAppPath + file cannot be opened, and opens the
// help topic on additional dictionaries on Yes. True when the file opened.
bool CheckDictionaryPresent(Desktop& desktop, const QString& strAppPath, const QString& file);

} // namespace vs
