#pragma once

#include "batch/finding.h"
#include "correct/glyphs.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>

namespace vs {

class SpellControl;
struct RunState;

// Today's finder, built from the reader, the tokenizer, the entity table and
// the spelling control: the text between two tags that are not inline is
// checked as one piece with its inline tags left out (so spe<B>ll</B>ing is
// one word, reported at its first letter), letter references decoded; the
// ALT values of IMG tags are checked as they stand, as the run checks them.
// The run's word loop replaces it, behind the same seam.
class BasicWordFinder : public WordFinder {
public:
    // `control` is set up already and belongs to the caller's thread.
    BasicWordFinder(SpellControl& control, const FinderOptions& options);
    ~BasicWordFinder() override;

    FileCheck Find(const QByteArray& bytes) override;

private:
    class Pass;

    QStringList SuggestionsFor(const QString& word);

    SpellControl& control_;
    FinderOptions options_;
    clsGlyphs glyphs_;
    QHash<QString, QStringList> suggestions_;
};

// The workers' way to make this finder.
FinderMaker BasicFinderMaker();

} // namespace vs
