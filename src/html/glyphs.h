#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>
#include <array>
#include <vector>

// The HTML character entity table: one clsGlyph per reference the program
// knows, in two sets keyed by code (compared exactly): the letters set, looked
// up by ItemFromFile, and the full set of all 162 rows, looked up by
// ItemToFile. Built complete on construction and never changed afterwards.
namespace vs {

struct clsGlyph {
    // The reference without "&" and ";": a name (Aacute) or "#" and the decimal number (#193).
    QString Code;
    // The one character it stands for.
    QString ExtendedAscii;
};

class clsGlyphs {
public:
    clsGlyphs();

    // The row of the letters set (125 rows) with this code, or null.
    const clsGlyph* ItemFromFile(const QString& strCode) const;
    // The row of the full set (162 rows) with this code, or null.
    const clsGlyph* ItemToFile(const QString& strCode) const;
    // Code of the first row in table order that stands for this one character,
    // or empty: a named row wins over a numeric one (Ä gives Auml).
    QString GetCodeExt(QStringView strAsciiText) const;
    int Count() const { return int(colToFile_.size()); }

    // The text in HTML form: every character above 160 with a row, and every
    // ", &, < and >, becomes its reference (Café <b> gives Caf&eacute; &lt;b&gt;).
    // It does not look for references already there: an & always becomes &amp;.
    // To re-encode text that still holds references, use ReencodeEntities
    // (html/entities.h), which keeps references without a row as written.
    QString ConvertToGlyphCodes(const QString& strReplaceText) const;

    // The rows of each set in table order.
    QList<const clsGlyph*> colFromFile() const;
    QList<const clsGlyph*> colToFile() const;
    // Longest code of any row: a longer code is no row.
    qsizetype MaxCodeLength() const { return maxCodeLength_; }

private:
    void AddGlyph(const QString& code, char16_t c, bool inLetters);

    std::vector<clsGlyph> rows_;
    std::vector<int> colFromFile_;
    std::vector<int> colToFile_;
    QHash<QString, int> fromFileByCode_;
    QHash<QString, int> toFileByCode_;
    // First row of the full set for each character up to U+00FF, -1 for none.
    std::array<qint16, 256> firstRowByChar_;
    qsizetype maxCodeLength_ = 0;
};

// True when text starts with a well-formed character reference: "&" and a
// name of letters and digits starting with a letter, or "&#" and decimal
// digits, or "&#x" and hexadecimal digits, followed by ";". Whether the
// reference has a row does not matter.
bool StartsCharacterReference(QStringView text);

} // namespace vs
