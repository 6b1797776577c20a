#pragma once

#include <QString>

namespace vs {

class SpellControl;
struct RunState;

// The Context View of the Word Not in Dictionary dialog: its text, and the
// selection of the flagged word in it (0-based start, length). scrollToWord:
// the box is scrolled so that up to four lines below the word show, and the
// focus goes to the Change To box (not for an ALT text).
struct WordContextView {
    QString text;
    qsizetype selStart = 0;
    qsizetype selLength = 0;
    bool scrollToWord = true;
};

// Appends to strContextAfter the rest of the current line after the reading
// position, then the following lines while it is 500 characters long or
// shorter; line ends come as CR LF.
void ExtendContextAfter(RunState& state);

// Extends the context after the word and builds the view for the word that
// SplChecker flagged, in the four cases of an ALT text, a word with tags inside
// it, a word with tags at its end, and any other word. strPrecedingTags and
// strEmbeddedTags are the tags the spelling loop handed over.
WordContextView ShowContext(RunState& state, const SpellControl& SplChecker, const QString& strPrecedingTags,
    const QString& strEmbeddedTags);

// The word dialog's title: "Word Not in Dictionary", followed by the
// language the word was checked in when that is not the main language
// ("Word Not in Dictionary - Deutsch (de-DE)").
QString CheckWordCaption(const QString& checkLanguage, const QString& mainLanguage);

// The caption of fraView for the file being checked.
QString ContextCaption(const QString& path, const QString& where = QString());
// The caption up to the path: "Conte&xt View    (", with the place of a word
// in an attribute ("in the title of <a>") before the path.
QString ContextCaptionPrefix(const QString& where);
// ValuePlace in the language of the window: the report keeps the English.
QString ContextPlace(const QString& attribute, const QString& element);

} // namespace vs
