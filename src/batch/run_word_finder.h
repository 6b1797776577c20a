#pragma once

#include "batch/finding.h"

#include <memory>

namespace vs {

class SpellControl;

// The finder of the spell-check run itself: the page goes through the run's
// reader, token loop, word loop and spelling loop, with a person who answers
// Ignore to every flagged word and notes where it stood. So a page's words are
// found exactly as a run finds them; nothing is written.
class RunWordFinder : public WordFinder {
public:
    // `control` is set up already and belongs to the caller's thread.
    RunWordFinder(SpellControl& control, const FinderOptions& options);
    ~RunWordFinder() override;

    FileCheck Find(const QByteArray& bytes) override;

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

// The workers' way to make this finder.
FinderMaker RunFinderMaker();

} // namespace vs
