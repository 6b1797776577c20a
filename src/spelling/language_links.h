#pragma once

#include "spelling/shared_dictionaries.h"

#include <QString>

namespace vs {

class SharedWordCache;

// What a control looks words up in for text in a language other than the
// main one: that language's dictionaries (which answer for the main
// dictionaries; the custom and secondary ones still count) and, where the
// controls of several threads share them, the verdicts given in it.
struct LanguageLinks {
    SharedDictionaries* dictionaries = nullptr;
    SharedWordCache* verdicts = nullptr;
};

// "en_US" -> "en": the primary language subtag of a Hunspell dictionary's name.
inline QString PrimaryOfDictionary(const QString& hunspellName)
{
    qsizetype end = 0;
    while (end < hunspellName.size() && hunspellName[end].isLetter())
        ++end;
    return hunspellName.left(end).toLower();
}

} // namespace vs
