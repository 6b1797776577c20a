/*
 * Passes the calls of a dictionary set-up on to a real control, unless a scripted failure is
 * waiting for the call's key. Opening, creating and adding first go through ForcedKey(), which
 * decides whether the real control is reached at all. ResultCode() and ResultMessage() then answer
 * for that latest call, from the script or from the real control. The setters and file operations
 * are also logged in `calls`, in order, so a test can compare the whole sequence.
 */
#pragma once

#include "spelling/spell_control.h"

#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QStringList>

// A real spelling control whose operations can be made to fail with a
// chosen result code, and which records what the set-up asked of it. Keys
// are an operation and a file name ("OpenCustom custom1.vtc") or a word
// ("AddToCustom HTML"); each call takes the next scripted code, if any.
class ScriptedSpeller {
public:
    vs::SpellControl real;
    QHash<QString, QList<int>> failures;
    QList<bool> isLoadedAnswers; // scripted answers of DictionaryIsLoaded, then the real ones
    QStringList calls;

    bool OpenStandard(const QString& path)
    {
        return !Forced(QStringLiteral("OpenStandard"), path) && real.OpenStandard(path);
    }
    bool OpenCustom(const QString& path)
    {
        return !Forced(QStringLiteral("OpenCustom"), path) && real.OpenCustom(path);
    }
    bool CreateCustom(const QString& path)
    {
        return !Forced(QStringLiteral("CreateCustom"), path) && real.CreateCustom(path);
    }
    // The key holds the word set last through SetMisspelledWord(), so that must come first. Adds
    // are not logged, which keeps the long internal word list out of `calls`.
    bool AddToCustom(int action, int dictionary)
    {
        return !ForcedKey(QStringLiteral("AddToCustom ") + real.MisspelledWord(), false)
            && real.AddToCustom(action, dictionary);
    }
    // A separate flag is needed because 0 can be a forced code too.
    int ResultCode() const { return forced_ ? code_ : real.ResultCode(); }
    QString ResultMessage() const
    {
        return forced_ ? QStringLiteral("forced %1").arg(code_) : real.ResultMessage();
    }

    int CustomCount() const { return real.CustomCount(); }
    bool DictionaryIsLoaded(int n)
    {
        if (!isLoadedAnswers.isEmpty())
            return isLoadedAnswers.takeFirst();
        return real.DictionaryIsLoaded(n);
    }
    QString DictionaryName(int n) const { return real.DictionaryName(n); }
    void SetMisspelledWord(const QString& word) { real.SetMisspelledWord(word); }

    void ClearCommonIRList()
    {
        calls << QStringLiteral("ClearCommonIRList");
        real.ClearCommonIRList();
    }
    void SetClearCounts(int v)
    {
        calls << QStringLiteral("ClearCounts %1").arg(v);
        real.SetClearCounts(v);
    }
    void SetAllowJoinedWords(bool v)
    {
        calls << QStringLiteral("AllowJoinedWords %1").arg(v);
        real.SetAllowJoinedWords(v);
    }
    void SetEnableEventOptions(int v)
    {
        calls << QStringLiteral("EnableEventOptions %1").arg(v);
        real.SetEnableEventOptions(v);
    }
    void SetMaxSuggestions(int v)
    {
        calls << QStringLiteral("MaxSuggestions %1").arg(v);
        real.SetMaxSuggestions(v);
    }
    void SetIgnoreFullCaps(bool v)
    {
        calls << QStringLiteral("IgnoreFullCaps %1").arg(v);
        real.SetIgnoreFullCaps(v);
    }
    void SetIgnorePartialNumbers(bool v)
    {
        calls << QStringLiteral("IgnorePartialNumbers %1").arg(v);
        real.SetIgnorePartialNumbers(v);
    }

private:
    bool Forced(const QString& op, const QString& path)
    {
        return ForcedKey(op + QLatin1Char(' ') + QFileInfo(path).fileName(), true);
    }
    // Resets forced_ before the lookup, so an earlier forced code does not outlive its call. With
    // { 14, 14 } under a key, the first two calls fail with 14 and the third reaches the real
    // control.
    bool ForcedKey(const QString& key, bool record)
    {
        if (record)
            calls << key;
        forced_ = false;
        auto it = failures.find(key);
        if (it == failures.end() || it->isEmpty())
            return false;
        code_ = it->takeFirst();
        forced_ = true;
        return true;
    }

    bool forced_ = false;
    int code_ = 0;
};
