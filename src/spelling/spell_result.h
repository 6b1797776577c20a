#pragma once

#include <QString>

namespace vs {

// Result codes of the spelling control. The dictionary set-up reads 4 as
// "ignore and go on" and 5, 7, 10, 14 and 23 as "this dictionary cannot be
// used"; every other code is an unexpected failure that it reports.
enum SpellResult : int {
    kSpellOk = 0,
    kSpellInvalidArgument = 1, // bad dictionary number, empty or unusable word, bad action
    kSpellNoDictionary = 2, // a check was started with no main dictionary loaded
    kSpellAlreadyLoaded = 4,
    kSpellFileNotFound = 5,
    kSpellCannotRead = 7,
    kSpellCannotWrite = 8, // adding a word or creating a dictionary file failed
    kSpellNotADictionary = 10,
    kSpellNoFinalLineEnd = 14,
    kSpellTooManyDictionaries = 23,
};

// The code and message of the last operation, which the spelling classes
// report as ResultCode and ResultMessage.
struct SpellOutcome {
    int code = kSpellOk;
    QString message;

    bool Fail(int failure, const QString& why)
    {
        code = failure;
        message = why;
        return false;
    }
    bool Succeed()
    {
        code = kSpellOk;
        message.clear();
        return true;
    }
};

} // namespace vs
