// Started by bench_run: the real Word Not in Dictionary dialog on the
// offscreen platform, with suggestions, for each of 500 flagged words of one
// page, answered with Ignore. Prints the median and the 95th percentile of
// the time from each decision to the next word's dialog being shown:
//   next_word_ms: median X, p95 Y (aim p95 at most 100)
#include "../common/bench_arguments.h"
#include "correct/check_word_dialog.h"
#include "correct/correction_prompts_ui.h"
#include "projects/program_context.h"
#include "run/spell_check_window.h"
#include "widgets/qt_desktop_ui.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr int kFlaggedWords = 500;

// The page repeats these 20 words in turn, so each is flagged 25 times among the 500. The count
// checked at the end relies on Ignore passing over one occurrence and not the later ones.
const char* const kMisspelled[] = { "recieve", "wrods", "seperate", "occured", "definately", "untill",
    "accomodate", "begining", "beleive", "carefull", "comming", "concious", "enviroment", "existance",
    "foriegn", "goverment", "harrass", "immediatly", "independant", "knowlege" };

// Creates the parent folder first, because the site folder is made nowhere else. A short write
// counts as failure, just as a failed open does.
bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Nearest-rank percentile, taking its own copy to sort so the caller's order stays intact. With
// 499 values, 0.95 gives 474.05, rounded up to rank 475 and read at index 474; 0.5 gives rank 250,
// the exact middle. The rank is held between 1 and the size, and an empty list gives -1.
double Percentile(std::vector<double> values, double fraction)
{
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    const auto rank = size_t(std::ceil(fraction * double(values.size())));
    return values[std::min(values.size(), std::max<size_t>(rank, 1)) - 1];
}

} // namespace

int main(int argc, char** argv)
{
    if (!ArgumentsKnown(argc, argv, {}, {}, "bench_next_word"))
        return 2;
    // Qt picks its platform plugin while QApplication is constructed, so this has to be set before
    // that.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString program = dir.path() + QStringLiteral("/program/");
    const QString site = dir.path() + QStringLiteral("/site");
    QDir().mkpath(program);
    const QDir shipped(QStringLiteral(VERISCRIBE_SOURCE_DIR "/dictionaries"));
    for (const QString& name : shipped.entryList({ QStringLiteral("*.vtd") }))
        QFile::copy(shipped.filePath(name), program + name);
    const QByteArray ini = "[Settings]\r\nNumber of Projects=1\r\nCurrent Project=1\r\n"
                           "[Projects]\r\nProject1=WEB\r\n[Project:WEB]\r\nName=Web\r\nDirectory="
        + site.toUtf8()
        + "\r\nFile Mask=*.htm\r\n[Veriscribe]\r\nDictionary Language=English (US only)\r\n"
          "Always Suggest Alternatives=Yes\r\nMake Backups=No\r\nAudible Alerts=No\r\n";
    QByteArray page;
    for (int i = 0; i < kFlaggedWords; ++i)
        page += QByteArray("<p>Some words and ") + kMisspelled[i % int(std::size(kMisspelled))]
            + " here.</p>\r\n";
    const QString path = site + QStringLiteral("/words.htm");
    if (!WriteFile(program + QStringLiteral("htmlquil.ini"), ini) || !WriteFile(path, page))
        return 1;

    vs::QtDesktop desktop;
    vs::ProgramContext ctx(desktop, program);
    ctx.projects.LoadProjects();
    ctx.files.replace({ path });
    ctx.projects.setFileCount(ctx.projects.intCurrentProject, 1);
    vs::frmSpellCheck window(ctx, nullptr, [&ctx](QWidget* owner) -> std::unique_ptr<vs::CorrectionPrompt> {
        return std::make_unique<vs::CorrectionPromptsUi>(ctx, owner);
    });

    std::vector<double> shown;
    QElapsedTimer sinceDecision;
    bool decided = false;
    // Polled whenever the event loop is idle: the dialog counts as shown once
    // it has placed its word and context and taken the focus.
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        // With the spell check window itself on top, no word is waiting. Close enabled while
        // Stop/Continue is disabled is taken as the end of the run, and the click lets exec()
        // below return.
        if (modal == &window) {
            if (window.cmdClose->isEnabled() && !window.cmdStopContinue->isEnabled())
                window.cmdClose->click();
            return;
        }
        // The cast gives null both for no modal widget and for a dialog of another type; either
        // way the next poll tries again.
        auto* word = qobject_cast<vs::frmCheckWord*>(modal);
        if (!word || !word->activated() || !word->isVisible())
            return;
        // The first dialog has no decision before it, so 500 words give 499 samples.
        if (decided)
            shown.push_back(sinceDecision.nsecsElapsed() / 1e6);
        decided = true;
        // Started before the click, so that work done inside the click handler counts towards the
        // next word's time.
        sinceDecision.start();
        word->cmdIgnore->click();
    });
    poll.start();
    window.exec();
    // Any other count means words were missed or flagged in excess, and the percentiles would then
    // describe a different run, so none are printed.
    if (int(shown.size()) != kFlaggedWords - 1) {
        std::fprintf(stderr, "%d words shown, %d expected\n", int(shown.size()) + 1, kFlaggedWords);
        return 1;
    }
    std::printf("next_word_ms: median %.1f, p95 %.1f (aim p95 at most 100)\n", Percentile(shown, 0.5),
        Percentile(shown, 0.95));
    return 0;
}
