#pragma once

#include "base/file_format.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace vs {

// Where an unknown word stood: in the page's text, in an IMG tag's ALT value,
// or in another attribute a reader meets.
enum class FindingPlace { Text, Alt, Attribute };

// One unknown word of a file. Offsets count UTF-16 units of the decoded text
// (FileCheck::text, without a byte order mark); the span covers the word as
// written in the file, references and inline tags inside it included.
struct Finding {
    QString word; // as flagged, references decoded
    FindingPlace place = FindingPlace::Text;
    // For a word in an attribute: the attribute and its element, lower case.
    QString attribute;
    QString element;
    // The language it was checked in: the main language's subtag ("en") or
    // the page's tag ("de-DE").
    QString lang;
    qsizetype start = 0;
    qsizetype length = 0;
    QString context; // the text around the word on its line
    QStringList suggestions; // filled only when asked for
};

// What finding the unknown words of one file gave.
struct FileCheck {
    enum class Status { Ok, NotText, LineTooLong };
    Status status = Status::Ok;
    QString text; // the decoded file
    FileFormat format;
    qint64 words = 0; // words looked up
    std::vector<Finding> findings; // in file order
    // Where comments that read like a spell-check switch but are none start.
    std::vector<qsizetype> noSwitchAt;
    // The languages the page names that had no dictionary, as written.
    QStringList missingLangs;
};

// What a finder is asked to do, read from the settings and the command line.
struct FinderOptions {
    bool checkAlt = true;
    bool checkAttributes = true;
    bool skipScript = true; // SCRIPT and STYLE contents
    bool skipCode = false; // PRE, CODE, KBD, SAMP, VAR, TT
    bool skipMarked = true; // spellcheck="false", translate="no", class "notranslate"
    bool pageLang = true; // lang and xml:lang choose the dictionary
    bool suggest = false;
    // Whether each finding carries its line of context (Finding::context):
    // only some outputs and the cache show it.
    bool context = true;
};

class SpellControl;

// Finds the unknown words of one file whose bytes have been read. One finder
// serves one worker thread, with its own spelling control (a Hunspell object
// is not thread-safe); it never changes the file or the dictionaries.
class WordFinder {
public:
    virtual ~WordFinder() = default;
    virtual FileCheck Find(const QByteArray& bytes) = 0;
};

// How each worker makes its finder over its own spelling control, and the
// name that caches of findings know that finder by: a finder that finds
// otherwise must bring another name.
struct FinderMaker {
    QByteArray version;
    std::function<std::unique_ptr<WordFinder>(SpellControl&, const FinderOptions&)> make;
};

} // namespace vs
