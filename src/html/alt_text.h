#pragma once

#include <QString>
#include <QStringView>
#include <functional>

namespace vs {

struct AltValue {
    QString value;
    qsizetype position = 0; // 1-based position of the value in its tag; 0 = no value
};

// The ALT value of an IMG tag: <IMG SRC='a.gif' ALT='Some text'> gives Some text
// at position 23. Quoted (either quote) or bare values, blanks around "=", TAB
// separators and any letter case are understood; an ALT without a value, an
// empty value and a tag that is no IMG give no value. Never fails.
AltValue GetAltValue(QStringView tag);
// False for a tag that cannot hold an ALT value (it is no IMG tag): told by
// its first characters, for the loop that asks of every tag.
bool MayHoldAltValue(QStringView tag);

// What the word dialog shows of an ALT value while it is checked: that one
// is being checked, its 1-based position in its tag, and the tag before and
// after it (tabs replaced by blanks).
struct AltContext {
    bool booCheckingAlt = false;
    qsizetype intAltPos = 0;
    QString strAltBefore;
    QString strAltAfter;
    // The value as written (references not decoded, tabs kept).
    QString strAltValue;
};

// The check of a text (SpellCheckBuffer of the checking loop): returns the
// text, corrected or not.
using SpellCheckFunction = std::function<QString(const QString&)>;

// Checks the ALT value of an IMG tag with spellCheckBuffer and returns the tag
// with the corrected value in place of exactly the value's characters (the
// rest of the tag, tabs included, unchanged). During the check `alt` is set.
// spellCheckBuffer gets the value as written and decodes it itself.
QString CheckAltText(AltContext& alt, const QString& tag, const SpellCheckFunction& spellCheckBuffer);

} // namespace vs
