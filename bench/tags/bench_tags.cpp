// Tag benchmark: what the run asks of every tag of a dense documentation
// site (whether it is marked not to be checked, the values a reader meets,
// a comment's switch, the language scope it opens or closes), against
// copying each tag into a buffer as the reader does (the checks ask the
// copy, as the run asks its token's tag). Prints one line:
//   tag_checks_vs_copy: ratio X
// The figure has no aim of its own: it shows where the per-tag share of a
// check goes as the tag functions change.
#include "../batch/doc_site.h"
#include "../common/bench_arguments.h"
#include "../common/measures.h"
#include "html/alt_text.h"
#include "html/comment_switch.h"
#include "html/lang_scope.h"
#include "html/reader_state.h"
#include "html/tokenizer.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <vector>

namespace {

struct Tag {
    qsizetype start = 0; // in the site's tags, one after another
    qsizetype length = 0;
    bool skipped = false;
    bool opensSkip = false;
};

// The tags of the pages as the run's reader gives them.
std::vector<Tag> SiteTags(DocSite& site, int pages, QString& all)
{
    std::vector<Tag> tags;
    for (int page = 0; page < pages; ++page) {
        vs::ReaderState state;
        state.booSkipScript = true;
        state.booSkipCode = true;
        state.booSkipMarked = true;
        state.file.Load(site.Page(page, site.PageSize()));
        for (vs::Token token = vs::GetNextToken(state); !token.IsEndOfData();
             token = vs::GetNextToken(state)) {
            tags.push_back({ all.size(), token.strTag.size(), token.booSkipped, token.booOpensSkip });
            all += token.strTag;
        }
    }
    return tags;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (!ArgumentsKnown(argc, argv, {}, {}, "bench_tags"))
        return 2;
    constexpr int rounds = 7;
    DocSite site;
    QString all;
    const std::vector<Tag> tags = SiteTags(site, 300, all);
    long long sink = 0;
    std::vector<double> ratios;
    std::vector<double> copyTimes;
    std::vector<double> checkTimes;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        QString buffer;
        buffer.reserve(4096);
        for (const Tag& tag : tags) {
            buffer.resize(0);
            buffer.append(QStringView(all).mid(tag.start, tag.length));
            sink += buffer.size();
        }
        const double copy = double(timer.nsecsElapsed());
        timer.start();
        vs::LangScopes scopes;
        vs::AltContext context;
        const auto unchanged = [](const QString& value) { return value; };
        for (const Tag& tag : tags) {
            buffer.resize(0);
            buffer.append(QStringView(all).mid(tag.start, tag.length));
            if (tag.skipped)
                continue;
            const bool marked = vs::IsMarkedNotToCheck(buffer);
            if (vs::IsCommentTag(buffer))
                sink += int(vs::ReadCommentSwitch(buffer).kind);
            else if (!marked)
                sink += vs::CheckTagValues(context, buffer, true, true, unchanged).size();
            scopes.Take(buffer, tag.opensSkip);
            sink += scopes.Depth();
        }
        const double checks = double(timer.nsecsElapsed());
        copyTimes.push_back(copy / 1e6);
        checkTimes.push_back(checks / 1e6);
        ratios.push_back(checks / copy);
    }
    std::printf("%zu tags; copy %.1f ms, copy and checks %.1f ms, medians of %d interleaved rounds (%lld)\n",
        tags.size(), Median(copyTimes), Median(checkTimes), rounds, sink % 10);
    std::printf("tag_checks_vs_copy: ratio %.2f\n", Median(ratios));
    return 0;
}
