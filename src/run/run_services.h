#pragma once

#include <QString>
#include <functional>

namespace vs {

class CorrectionPrompt;
class Desktop;
class EventPace;
class SettingsStore;
class SpellControl;
class TagCorrections;
class clsGlyphs;

// What only the word dialog's decisions use: SplCheckWord checks the Change
// To text of Change and Change All (it never sees the words added during the
// run), and Add reads and keeps "Capitalized word add mode" in `settings` and
// adds to custom dictionary intCustomDictIndex of SplChecker.
//
// When the project's site has a word list, SplChecker holds a copy of it as
// custom dictionary intSiteDictIndex, and Add may put words there and into
// the site's own file `siteWords`; 0 and empty otherwise.
struct DecisionServices {
    SpellControl& SplCheckWord;
    SettingsStore& settings;
    int intCustomDictIndex = 0;
    int intSiteDictIndex = 0;
    QString siteWords;
};

// What the loops of one run work with besides its state: the person's
// desktop, the address that error messages name, the run's spelling control,
// the entity table, the person and the remembered tag corrections.
// setPauseMode is the run window's SetPauseMode (none without a window).
// `decisions` is null where the person never decides through the word
// dialog's decisions (the batch check's recorder). `events` paces the yields
// of the loops' steps (RunSetup provides it); without it every step yields.
struct RunServices {
    Desktop& desktop;
    QString supportAddress;
    SpellControl& SplChecker;
    const clsGlyphs& glyphs;
    CorrectionPrompt& prompt;
    TagCorrections& corrections;
    std::function<void()> setPauseMode;
    const DecisionServices* decisions = nullptr;
    EventPace* events = nullptr;
};

} // namespace vs
