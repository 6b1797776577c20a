#pragma once

// The dictionary set-up over any control with SpellControl's operations, so
// that a test can make each operation fail with the code it needs.

#include "base/desktop.h"
#include "base/path_utils.h"
#include "base/program_environment.h"
#include "options/language_table.h"
#include "options/option_keys.h"
#include "options/option_reader.h"
#include "options/spell_options.h"
#include "spelling/dictionary_setup.h"
#include "spelling/spell_control.h"
#include "spelling/spell_result.h"

#include <QFile>
#include <QScopeGuard>

namespace vs::setup {

// What a failed operation's result code means to the set-up.
enum class Failure { Ignored, Unusable, Unexpected };
Failure Classify(int resultCode);

QString UnexpectedFailureText(const QString& supportAddress, const QString& stage, int code);
QString SecondaryNotFoundText(const QString& path);
// The questions for a main or secondary dictionary that cannot be used: "not
// found" only when the file is missing, else the control's reason.
QString MainUnusableText(const QString& path, int code, const QString& reason);
QString SecondaryUnusableText(const QString& path, int code, const QString& reason);
QString NoBackupText(const QString& path, const QString& backup);
QString RecreatedText(const QString& backup);
QString NoCustomDictionaryText(const QString& path, int code);
QString SiteWordsUnusableText(const QString& path, const QString& reason);

// Appends CR LF to the file when its last two bytes are not CR LF; true when
// bytes were appended. A missing or shorter file, or a failure, changes nothing.
bool EnsureFinalLineEnd(const QString& path);
// Copies the file to its backup without ever leaving a partial backup.
bool SaveBackup(const QString& path, const QString& backup);
// The first free backup name of a custom dictionary (custom1.bak, then
// custom1.1.bak, custom1.2.bak, ...), so that no earlier backup is ever
// overwritten; never the file itself.
QString BackupPath(const QString& path);

// The number of the custom dictionary loaded from `path`, or CustomCount()
// when it is not among them.
template <class Speller> int CustomNumberOf(const Speller& sp, const QString& path)
{
    for (int n = 1; n <= sp.CustomCount(); ++n) {
        if (sp.DictionaryName(-n) == path)
            return n;
    }
    return sp.CustomCount();
}

template <class Speller> bool AddHTMLToCustom(Speller& sp, int intDictionaryIndex)
{
    for (const QString& word : HTMLWords()) {
        sp.SetMisspelledWord(word);
        if (!sp.AddToCustom(SpellControl::kAddAccepted, -intDictionaryIndex))
            return false;
    }
    return true;
}

template <class Speller> bool CreateHTMLDictionary(ProgramEnvironment& ctx, Speller& sp, bool booFirstObj)
{
    const QString path = ctx.strAppPath + kInternalDictionary;
    if (QFile::exists(path))
        QFile::remove(path);
    QString stage = QStringLiteral("E1");
    bool ok = sp.CreateCustom(path);
    if (ok) {
        stage = QStringLiteral("E2");
        if (!sp.DictionaryIsLoaded(-sp.CustomCount()))
            ok = sp.OpenCustom(path);
    }
    if (ok) {
        stage = QStringLiteral("E3");
        const int n = sp.CustomCount();
        stage = QStringLiteral("E4");
        ok = AddHTMLToCustom(sp, n);
    }
    if (ok)
        return true;
    if (booFirstObj)
        ShowWarning(ctx.desktop, SpellingModuleHaltMessage(stage, sp.ResultCode(), ctx.SupportAddress()));
    return false;
}

template <class Speller>
bool CreateCustomDictionary(ProgramEnvironment& ctx, Speller& sp, bool booShowMessage)
{
    const QString path = ctx.strAppPath + ctx.strCustomDictionary;
    const QString backup = BackupPath(path);
    if (TestFileOpen(path) == 0) {
        if (!SaveBackup(path, backup)) {
            ShowWarning(ctx.desktop, NoBackupText(path, backup));
            return false;
        }
        QFile::remove(path);
        ShowWarning(ctx.desktop, RecreatedText(backup));
    }
    bool ok = sp.CreateCustom(path);
    if (ok && !sp.DictionaryIsLoaded(-sp.CustomCount()))
        ok = sp.OpenCustom(path);
    if (ok) {
        ctx.intCustomDictIndex = sp.CustomCount();
        return true;
    }
    if (!booShowMessage)
        return false;
    // The run goes on; words added during it are simply not kept.
    ShowWarning(ctx.desktop, NoCustomDictionaryText(path, sp.ResultCode()));
    return true;
}

// The outcome of one open: an ignored code counts as opened; a code that
// makes the dictionary unusable is left to onUnusable(code), whose result is
// returned; any other code is warned about and fails the set-up.
template <class Speller, class OnUnusable>
bool HandleOpen(
    ProgramEnvironment& ctx, Speller& sp, bool opened, const QString& stage, OnUnusable onUnusable)
{
    if (opened)
        return true;
    const int code = sp.ResultCode();
    switch (Classify(code)) {
    case Failure::Ignored:
        return true;
    case Failure::Unusable:
        return onUnusable(code);
    case Failure::Unexpected:
        break;
    }
    ShowWarning(ctx.desktop, UnexpectedFailureText(ctx.SupportAddress(), stage, code));
    return false;
}

// Opens the main and secondary dictionaries (steps G3 and the secondary's).
// False when the set-up must end.
template <class Speller>
bool OpenMainDictionaries(ProgramEnvironment& ctx, Speller& sp, bool booMain, const QString& stage)
{
    const OptionReader options(ctx);
    const QString mainFile = GetStandardDictionary(options, 2, kKeyDictionaryLanguage);
    const QString mainPath = ctx.strAppPath + mainFile;
    const bool mainOpened = HandleOpen(ctx, sp, sp.OpenStandard(mainPath), stage, [&](int code) {
        if (booMain && AskYesNo(ctx.desktop, MainUnusableText(mainPath, code, sp.ResultMessage())))
            ctx.desktop.ShowHelpTopic(kHelpAdditionalDictionaries);
        return false;
    });
    if (!mainOpened)
        return false;
    const QString secondFile = GetStandardDictionary(options, 2, kKeySecondaryLanguage);
    if (secondFile.isEmpty() || secondFile == mainFile)
        return true;
    const QString secondPath = ctx.strAppPath + secondFile;
    return HandleOpen(ctx, sp, sp.OpenStandard(secondPath), stage, [&](int code) {
        // Both controls go on with the main dictionary alone.
        if (booMain && AskYesNo(ctx.desktop, SecondaryUnusableText(secondPath, code, sp.ResultMessage())))
            ctx.desktop.ShowHelpTopic(kHelpAdditionalDictionaries);
        return true;
    });
}

// The user's custom dictionary: one repair of a missing final line end, then
// backup and re-creation.
template <class Speller>
bool OpenUserDictionary(ProgramEnvironment& ctx, Speller& sp, bool booMain, const QString& stage)
{
    ctx.strCustomDictionary = CustomDictionaryInUse(OptionReader(ctx).CustomDictionary());
    const QString path = ctx.strAppPath + ctx.strCustomDictionary;
    bool booCustomRetry = true;
    while (!sp.OpenCustom(path)) {
        const int code = sp.ResultCode();
        switch (Classify(code)) {
        case Failure::Ignored:
            // Loaded already (a control set up again): Add must still reach it.
            ctx.intCustomDictIndex = CustomNumberOf(sp, path);
            return true;
        case Failure::Unexpected:
            ShowWarning(ctx.desktop, UnexpectedFailureText(ctx.SupportAddress(), stage, code));
            return false;
        case Failure::Unusable:
            break;
        }
        if (booCustomRetry && code == kSpellNoFinalLineEnd) {
            EnsureFinalLineEnd(path);
            booCustomRetry = false;
            continue;
        }
        if (!CreateCustomDictionary(ctx, sp, booMain))
            return false;
        ctx.intCustomDictIndex = sp.CustomCount();
        return true;
    }
    ctx.intCustomDictIndex = sp.CustomCount();
    return true;
}

template <class Speller>
bool OpenInternalDictionary(ProgramEnvironment& ctx, Speller& sp, bool booMain, const QString& stage)
{
    return HandleOpen(ctx, sp, sp.OpenCustom(ctx.strAppPath + kInternalDictionary), stage,
        [&](int) { return CreateHTMLDictionary(ctx, sp, booMain); });
}

// The site's word list of the run, when there is one; one that cannot be
// loaded is told by the run's own control, and the run goes on without it.
template <class Speller> void OpenSiteWords(ProgramEnvironment& ctx, Speller& sp, bool booMain)
{
    if (booMain)
        ctx.intSiteDictIndex = 0;
    if (ctx.siteWordsCopy.isEmpty())
        return;
    if (sp.OpenCustom(ctx.siteWordsCopy) || Classify(sp.ResultCode()) == Failure::Ignored) {
        if (booMain)
            ctx.intSiteDictIndex = CustomNumberOf(sp, ctx.siteWordsCopy);
        return;
    }
    if (booMain)
        ShowWarning(ctx.desktop, SiteWordsUnusableText(ctx.siteWords, sp.ResultMessage()));
}

template <class Speller>
bool InitSpeller(ProgramEnvironment& ctx, Speller& sp, bool booMain, QString& strErrorStage)
{
    strErrorStage = QStringLiteral("G1");
    PointerHourglass(ctx.desktop);
    const auto pointer = qScopeGuard([&] { PointerDefault(ctx.desktop); });

    strErrorStage = QStringLiteral("G2");
    if (booMain) {
        sp.ClearCommonIRList();
        sp.SetClearCounts(0);
    }
    sp.SetAllowJoinedWords(true);

    strErrorStage = QStringLiteral("G3");
    if (!OpenMainDictionaries(ctx, sp, booMain, strErrorStage))
        return false;
    if (!OpenUserDictionary(ctx, sp, booMain, strErrorStage))
        return false;

    strErrorStage = QStringLiteral("G4");
    if (!OpenInternalDictionary(ctx, sp, booMain, strErrorStage))
        return false;
    OpenSiteWords(ctx, sp, booMain);

    strErrorStage = QStringLiteral("G5");
    sp.SetEnableEventOptions(0);
    strErrorStage = QStringLiteral("G6");
    sp.SetMaxSuggestions(10);
    strErrorStage = QStringLiteral("G7");
    const OptionReader options(ctx);
    const YesNoOption caps = options.IgnoreUppercase();
    strErrorStage = QStringLiteral("G8");
    sp.SetIgnoreFullCaps(caps.isYes());
    strErrorStage = QStringLiteral("G9");
    const YesNoOption numbers = options.IgnoreNumbers();
    strErrorStage = QStringLiteral("G10");
    sp.SetIgnorePartialNumbers(numbers.isYes());
    return true;
}

} // namespace vs::setup
