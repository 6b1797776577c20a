#pragma once

#include <functional>

namespace vs {

class ProgramContext;
class Desktop;
class SpellControl;
class clsGlyphs;
class CorrectionPrompt;
class TagCorrections;

// What the loops of one run work with besides its state: the program, the
// two spelling controls, the entity table, the person and the remembered tag
// corrections. setPauseMode is the run window's SetPauseMode.
struct RunServices {
    ProgramContext& ctx;
    Desktop& desktop;
    SpellControl& SplChecker;
    SpellControl& SplCheckWord;
    const clsGlyphs& glyphs;
    CorrectionPrompt& prompt;
    TagCorrections& corrections;
    std::function<void()> setPauseMode;
};

} // namespace vs
