#pragma once

#include <QString>
#include <QStringList>

namespace vs {

class ProgramEnvironment;
class SpellControl;

// Sets up a spelling control before a run: the main dictionary of the
// chosen language, an optional secondary one, the user's custom dictionary
// (repaired once when its last line lacks a line end, otherwise backed up and
// re-created) and "internal.vtc" with the Internet and HTML words (re-created
// when it cannot be opened). Every file lies in the program directory.
//
// booMainSpellControl is true for the run's own control, which asks and warns;
// the word dialog's control is set up after it and stays mostly quiet.
// strErrorStage holds the step in progress ("G1" to "G10"). Sets
// ctx.strCustomDictionary and ctx.intCustomDictIndex. True when the control is
// ready; false ends the run before its first file (the message already shown).
bool InitSpeller(
    ProgramEnvironment& ctx, SpellControl& objSpeller, bool booMainSpellControl, QString& strErrorStage);

// "An error has occurred in the spelling module forcing a halt ..." with the
// stage code and number: the warning of an unexpected spelling failure, in
// the set-up and in the run alike.
QString SpellingModuleHaltMessage(const QString& stage, int number, const QString& supportAddress);

// Re-creates "internal.vtc" in the control and fills it with HTMLWords().
// booFirstObj: report a failure to the user.
bool CreateHTMLDictionary(ProgramEnvironment& ctx, SpellControl& splObject, bool booFirstObj);

// Stores HTMLWords(), in order, as accepted words of custom dictionary
// intDictionaryIndex. Stops at the first failure, leaving its code in the control.
bool AddHTMLToCustom(SpellControl& splObject, int intDictionaryIndex);

// The 103 words of the internal dictionary.
const QStringList& HTMLWords();

// The file name with its extension replaced ("custom1.vtc" -> "custom1.bak");
// a name without one gets it appended.
QString ChangeFileExt(const QString& fileName, const QString& extension);

} // namespace vs
