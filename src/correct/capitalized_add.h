#pragma once

#include <QString>
#include <QStringView>

namespace vs {

class CorrectionPrompt;
class SettingsStore;

// A word of at least two characters: the first one of A to Z, every other one of a to z.
bool IsCapitalizedWord(QStringView word);

// How Add stores a word: unchanged, or also with a lower-case first letter.
enum class AddForms { Unchanged, Both };

// The forms to add for a word, by "Capitalized word add mode": only a
// capitalized word can get both; "Ask" puts the question to the person
// (AddCapOnly), and with "Do not ask me again" the answer becomes the mode
// ("Cap" after Yes, "Both" after No).
AddForms CapitalizedAddForms(const QString& word, SettingsStore& settings, CorrectionPrompt& prompt);

} // namespace vs
