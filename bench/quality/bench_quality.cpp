// Quality benchmark: what the check finds on today's pages. It builds a site
// of generated pages (paragraphs of common words with inline tags, HTML5
// phrasing elements, references, links holding URLs and addresses, file
// names, paths and identifiers, bare "<" in comparisons, IMG ALT text,
// attributes a reader meets) and plants common misspellings in position
// classes; a class of words marked spellcheck="false" and a class of correct
// German words inside lang="de" must give no finding, and German misspellings
// inside lang="de" are a class of their own. Each page goes through the
// run's own finder (the batch check's); a planted word counts as found when a
// finding holds the whole word at its exact line and column. Prints the
// recall of each class against all its planted words, and the fragments per
// 1,000 checked words: findings that are only a piece of a longer run of
// letters, digits, "_", ".", "/", "@" or "-" in the text as a reader sees it.
//   quality_<class>: ratio R (aim 1.00)
//   quality_spellcheck_false_findings: N (aim 0)
//   quality_german_words_in_lang_de_findings: N (aim 0)
//   quality_fragments_per_1000_words: X (aim at most 0.5)
// With --write-site DIR the pages are also written to DIR, for a run of
// `veriscribe check` over them.
#include "../common/bench_arguments.h"
#include "../common/quiet_desktop.h"
#include "batch/run_word_finder.h"
#include "html/html_references.h"
#include "projects/program_context.h"
#include "spelling/dictionary_setup.h"
#include "spelling/language_dictionaries.h"
#include "spelling/spell_control.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

namespace {

constexpr int kPages = 300;

const char* const kWords[] = { "the", "quick", "brown", "fox", "jumps", "over", "lazy", "dog", "spelling",
    "checker", "website", "project", "language", "dictionary", "paragraph", "information", "available",
    "customers", "service", "and", "of", "to", "in", "is", "that", "for", "with", "as", "on", "this", "page",
    "contact", "products", "history", "library", "install", "package", "version", "release", "source",
    "build", "file", "directory", "option", "default", "value", "server", "client", "request", "answer" };
const char* const kMisspelled[] = { "recieve", "wrods", "seperate", "occured", "definately", "untill",
    "accomodate", "begining", "beleive", "comming", "concious", "enviroment", "existance", "foriegn",
    "goverment", "harrass", "immediatly", "independant", "knowlege", "libary", "neccessary", "noticable",
    "occassion", "persue", "posession", "prefered", "recomend", "refered", "relevent", "succesful", "suprise",
    "tommorow", "truely", "wierd", "writting", "adress", "buisness", "carefull" };
// Correct text of today's documentation pages that a reader reads as whole
// words or steps over: nothing in it may be flagged in pieces.
const char* const kTechnical[] = { "see <code>Xtrans.h</code> and fonts.dtd", "run utils.py from /usr/src",
    "the file C:\\Windows\\system.ini", "in ~/.config/app", "call parsedate_tz for sm_53 and ffi_type",
    "<a href=\"http://live.gnome.org/BritishEnglish\">http://live.gnome.org/BritishEnglish</a>",
    "<a href=\"mailto:steve@example.com\">Steve.Sommars@att.com</a>", "spe<span>ll</span>ing",
    "<em>pro</em>ject", "ver<mark>si</mark>on", "pack<wbr>age", "don&#8217;t and isn&rsquo;t",
    "&ldquo;quoted&rdquo; text&hellip;", "if a < b and b > c", "x<5 and y>2",
    "see http://www.example.org/<b>docs</b>/index.html", "the <abbr title=\"x\">web</abbr>site" };

// German misspellings, and correct German words, for text inside lang="de".
const char* const kGermanMisspelled[] = { "Fahrrrad", "Bibliotek", "Zeitunng", "Rechtschreibunng",
    "Schmetterlinng", "W\xC3\xB6rtterbuch", "Krankenhauss", "Geburtstagg", "K\xC3\xBChlschrankk",
    "Regenschirmm", "Wohnungg", "Nachbarr", "Gem\xC3\xBCsse", "Flugzeugg", "Bahnhoff" };
const char* const kGerman[] = { "Das", "Haus", "ist", "sch\xC3\xB6n", "und", "die",
    "Stra\xC3\x9F"
    "e",
    "lang", "der", "Himmel", "blau", "Kinder", "spielen", "im", "Garten", "mit", "dem", "Hund", "wir",
    "gehen", "morgen", "fr\xC3\xBCh", "zum", "Bahnhof",
    "Gr\xC3\xBC\xC3\x9F"
    "e",
    "M\xC3\xA4"
    "dchen" };

struct Plant {
    QString cls;
    qsizetype start = 0; // in the decoded file
    QString word; // as the finder reports it: references decoded, tags left out
};

// The classes and how each writes a misspelling `w` into the page; `word` is
// what the finder must report.
struct Planter {
    const char* cls;
    QByteArray (*write)(const QByteArray& w, QByteArray* word);
};

QByteArray Split(const QByteArray& w, const char* open, const char* close)
{
    const qsizetype a = w.size() / 3;
    const qsizetype b = 2 * w.size() / 3;
    return w.left(a) + open + w.mid(a, b - a) + close + w.mid(b);
}

// The last "e" (or last letter) of the word replaced by a reference.
QByteArray WithReference(const QByteArray& w, QByteArray* word, const char* reference, const char* decoded)
{
    qsizetype at = w.lastIndexOf('e');
    if (at < 0)
        at = w.size() - 1;
    *word = w.left(at) + decoded + w.mid(at + 1);
    return w.left(at) + reference + w.mid(at + 1);
}

const Planter kPlanters[] = {
    { "plain", [](const QByteArray& w, QByteArray* word) { return *word = w; } },
    { "old_inline_tag",
        [](const QByteArray& w, QByteArray* word) {
            *word = w;
            return Split(w, "<b>", "</b>");
        } },
    { "html5_phrasing_element",
        [](const QByteArray& w, QByteArray* word) {
            *word = w;
            return Split(w, "<span class=\"k\">", "</span>");
        } },
    { "named_reference",
        [](const QByteArray& w, QByteArray* word) { return WithReference(w, word, "&emacr;", "\xC4\x93"); } },
    { "decimal_reference",
        [](const QByteArray& w, QByteArray* word) { return WithReference(w, word, "&#101;", "e"); } },
    { "hexadecimal_reference",
        [](const QByteArray& w, QByteArray* word) { return WithReference(w, word, "&#x65;", "e"); } },
    { "apostrophe_reference",
        [](const QByteArray& w, QByteArray* word) {
            *word = w + "\xE2\x80\x99s";
            return w + "&#8217;s";
        } },
    { "alt_text", [](const QByteArray& w, QByteArray* word) { return *word = w; } },
    { "link_text_after_url", [](const QByteArray& w, QByteArray* word) { return *word = w; } },
    { "after_bare_lt", [](const QByteArray& w, QByteArray* word) { return *word = w; } },
    { "title_attribute", [](const QByteArray& w, QByteArray* word) { return *word = w; } },
    { "placeholder_attribute", [](const QByteArray& w, QByteArray* word) { return *word = w; } },
    { "aria_label_attribute", [](const QByteArray& w, QByteArray* word) { return *word = w; } },
    { "meta_description", [](const QByteArray& w, QByteArray* word) { return *word = w; } },
    { "german_in_lang_de", [](const QByteArray& w, QByteArray* word) { return *word = w; } },
};

// Words the check must leave alone, and how each is written.
const Planter kQuiet[] = {
    { "spellcheck_false",
        [](const QByteArray& w, QByteArray* word) {
            *word = w;
            return "<span spellcheck=\"false\">" + w + "</span>";
        } },
    // Written word by word in PlantOne.
    { "german_words_in_lang_de", [](const QByteArray& w, QByteArray* word) { return *word = w; } },
};

class PageMaker {
public:
    explicit PageMaker(QRandomGenerator& random)
        : random_(random)
    {
    }

    QByteArray Make(std::vector<Plant>& plants)
    {
        page_ = "<!DOCTYPE html>\n<html><head><title>Page</title></head>\n<body>\n";
        plants_ = &plants;
        for (int paragraph = 0; paragraph < 6; ++paragraph) {
            page_ += "<p>";
            Words(20);
            for (const Planter& planter : kPlanters) {
                Words(3 + random_.bounded(6));
                PlantOne(planter);
            }
            for (const Planter& planter : kQuiet) {
                Words(3);
                PlantOne(planter);
            }
            Words(5);
            page_ += kTechnical[random_.bounded(int(std::size(kTechnical)))];
            page_ += " ";
            Words(10);
            page_ += "</p>\n";
        }
        page_ += "</body></html>\n";
        return page_;
    }

private:
    void Words(int n)
    {
        for (int i = 0; i < n; ++i) {
            page_ += kWords[random_.bounded(int(std::size(kWords)))];
            page_ += random_.bounded(12) == 0 ? "\n" : " ";
        }
    }

    void Mark(const char* cls, const QByteArray& word)
    {
        plants_->push_back(
            { QString::fromLatin1(cls), QString::fromUtf8(page_).size(), QString::fromUtf8(word) });
    }

    void PlantOne(const Planter& planter)
    {
        const QByteArray w = kMisspelled[random_.bounded(int(std::size(kMisspelled)))];
        QByteArray word;
        const QByteArray written = planter.write(w, &word);
        const QByteArray cls = planter.cls;
        if (cls == "german_in_lang_de") {
            const QByteArray german = kGermanMisspelled[random_.bounded(int(std::size(kGermanMisspelled)))];
            page_ += "<span lang=\"de\">Das Haus ist ";
            Mark(planter.cls, german);
            page_ += german + " und sch\xC3\xB6n</span> ";
            return;
        }
        if (cls == "german_words_in_lang_de") {
            const bool em = random_.bounded(2) == 0;
            page_ += em ? "<em lang=\"de-DE\">" : "<q xml:lang=\"de\">";
            for (int i = 0; i < 6; ++i) {
                const QByteArray german = kGerman[random_.bounded(int(std::size(kGerman)))];
                Mark(planter.cls, german);
                page_ += german + (i < 5 ? " " : "");
            }
            page_ += em ? "</em> " : "</q> ";
            return;
        }
        if (cls == "alt_text") {
            page_ += "<img src=\"a.png\" alt=\"a ";
            Mark(planter.cls, word);
            page_ += written + " picture\"> ";
            return;
        }
        // Attribute text: the word between two correct ones in its value.
        const std::map<QByteArray, QByteArray> attributes { { "title_attribute", "<abbr title=\"a " },
            { "placeholder_attribute", "<input name=\"q\" placeholder=\"a " },
            { "aria_label_attribute", "<button type=\"button\" aria-label=\"a " },
            { "meta_description", "<meta name=\"description\" content=\"a " } };
        if (const auto found = attributes.find(cls); found != attributes.end()) {
            page_ += found->second;
            Mark(planter.cls, word);
            page_ += written + " page\">";
            page_ += cls == "title_attribute" ? "web</abbr> " : " ";
            return;
        }
        if (cls == "link_text_after_url") {
            page_ += "<a href=\"http://www.example.org/\">http://www.example.org/Docs/Index ";
            Mark(planter.cls, word);
            page_ += written + "</a> ";
            return;
        }
        if (cls == "after_bare_lt")
            page_ += "when a < b then ";
        Mark(planter.cls, word);
        page_ += written + " ";
        if (cls == "after_bare_lt")
            page_ += "and b > c ";
    }

    QRandomGenerator& random_;
    QByteArray page_;
    std::vector<Plant>* plants_ = nullptr;
};

bool IsRunChar(QChar c)
{
    return (c.unicode() < 128 && c.isLetterOrNumber()) || c == u'_' || c == u'.' || c == u'/' || c == u'@'
        || c == u'-';
}

// The text a reader reads (tags left out, references decoded), with where
// each of its characters starts in the decoded file.
struct ReaderText {
    QString text;
    std::vector<qsizetype> from;
    std::map<qsizetype, qsizetype> at; // file offset -> reader index
};

ReaderText ReadAsReader(const QString& file)
{
    ReaderText r;
    qsizetype i = 0;
    const qsizetype n = file.size();
    while (i < n) {
        const QChar c = file[i];
        if (c == u'<' && i + 1 < n
            && (file[i + 1].isLetter() || file[i + 1] == u'/' || file[i + 1] == u'!')) {
            const qsizetype gt = file.indexOf(u'>', i);
            i = gt < 0 ? n : gt + 1;
            // A tag between words is a blank to a reader only for block elements;
            // inline ones join, which is all these pages need.
            continue;
        }
        if (c == u'&') {
            const vs::HtmlReference ref = vs::ReadHtmlReference(file, i);
            if (ref.length > 0) {
                r.at[i] = r.text.size();
                r.text += QString::fromUcs4(&ref.first, 1);
                r.from.push_back(i);
                i += ref.length;
                continue;
            }
        }
        r.at[i] = r.text.size();
        r.text += c;
        r.from.push_back(i);
        ++i;
    }
    return r;
}

bool IsFragment(const ReaderText& r, const vs::Finding& f)
{
    const auto found = r.at.find(f.start);
    if (found == r.at.end())
        return false;
    const qsizetype start = found->second;
    const qsizetype end = start + f.word.size();
    qsizetype runStart = start;
    while (runStart > 0 && IsRunChar(r.text[runStart - 1]))
        --runStart;
    qsizetype runEnd = std::min(end, r.text.size());
    while (runEnd < r.text.size() && IsRunChar(r.text[runEnd]))
        ++runEnd;
    // Punctuation that ends a sentence or a clause is no part of the run.
    while (runEnd > end && (r.text[runEnd - 1] == u'.' || r.text[runEnd - 1] == u'-'))
        --runEnd;
    while (runStart < start && (r.text[runStart] == u'.' || r.text[runStart] == u'-'))
        ++runStart;
    return runStart < start || runEnd > end;
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

int main(int argc, char** argv)
{
    if (!ArgumentsKnown(argc, argv, {}, { "--write-site" }, "bench_quality [--write-site DIR]"))
        return 2;
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const qsizetype writeAt = args.indexOf(QStringLiteral("--write-site"));
    const QString siteDir = writeAt >= 0 && writeAt + 1 < args.size() ? args[writeAt + 1] : QString();

    QTemporaryDir dir;
    const QString program = dir.path() + QStringLiteral("/program/");
    QDir().mkpath(program);
    const QDir shipped(QStringLiteral(VERISCRIBE_SOURCE_DIR "/dictionaries"));
    for (const QString& name : shipped.entryList({ QStringLiteral("*.vtd") }))
        QFile::copy(shipped.filePath(name), program + name);
    WriteFile(program + QStringLiteral("htmlquil.ini"),
        "[Veriscribe]\r\nDictionary Language=English (US only)\r\nCheck ALT attributes of IMG tags=Yes\r\n");
    QuietDesktop desktop;
    vs::ProgramContext ctx(desktop, program);
    vs::SpellControl control;
    QString stage;
    if (!vs::InitSpeller(ctx, control, true, stage)) {
        std::fprintf(stderr, "the American dictionary could not be loaded\n");
        return 1;
    }
    vs::LanguageSets languages(program);
    control.SetPageLanguages(&languages);
    vs::FinderOptions options;
    vs::RunWordFinder finder(control, options);

    QRandomGenerator random(20270102);
    PageMaker maker(random);
    std::map<QString, std::pair<int, int>> recall; // class -> found, planted
    qint64 words = 0;
    int fragments = 0;
    int misses = 0;
    QByteArray manifest;
    std::map<QString, int> fragmentWords;
    for (int p = 0; p < kPages; ++p) {
        std::vector<Plant> plants;
        const QByteArray page = maker.Make(plants);
        const QString name = QStringLiteral("page%1.htm").arg(p, 3, 10, QLatin1Char('0'));
        if (!siteDir.isEmpty())
            WriteFile(siteDir + QLatin1Char('/') + name, page);
        const vs::FileCheck check = finder.Find(page);
        words += check.words;
        std::map<qsizetype, QString> byStart;
        for (const vs::Finding& f : check.findings)
            byStart[f.start] = f.word;
        for (const Plant& plant : plants) {
            if (!siteDir.isEmpty()) {
                // Where each planted word stands (1-based line and column), for comparing checks.
                const QStringView before = QStringView(check.text).left(plant.start);
                const qsizetype lineStart = before.lastIndexOf(u'\n') + 1;
                manifest += (QStringLiteral("%1\t%2\t%3\t%4\t%5\n")
                                 .arg(name)
                                 .arg(before.count(u'\n') + 1)
                                 .arg(plant.start - lineStart + 1)
                                 .arg(plant.cls, plant.word))
                                .toUtf8();
            }
            auto& [found, planted] = recall[plant.cls];
            ++planted;
            const auto it = byStart.find(plant.start);
            const bool quiet = std::any_of(std::begin(kQuiet), std::end(kQuiet),
                [&](const Planter& q) { return plant.cls == QLatin1String(q.cls); });
            if (it != byStart.end() && it->second == plant.word)
                ++found;
            else if (!quiet && misses++ < 8)
                std::fprintf(stderr, "missed %s '%s' at %lld: %s\n", qPrintable(plant.cls),
                    qPrintable(plant.word), static_cast<long long>(plant.start),
                    qPrintable(check.text.mid(plant.start - 20, 60)));
        }
        const ReaderText reader = ReadAsReader(check.text);
        for (const vs::Finding& f : check.findings) {
            if (IsFragment(reader, f)) {
                ++fragments;
                ++fragmentWords[f.word];
            }
        }
    }
    if (!siteDir.isEmpty())
        WriteFile(siteDir + QStringLiteral("/planted.tsv"), manifest);
    std::printf("%d pages, %lld words checked\n", kPages, static_cast<long long>(words));
    for (const Planter& planter : kPlanters) {
        const auto& [found, planted] = recall[QString::fromLatin1(planter.cls)];
        std::printf(
            "quality_%s: ratio %.2f (aim 1.00)\n", planter.cls, planted ? double(found) / planted : 0.0);
    }
    for (const Planter& planter : kQuiet)
        std::printf(
            "quality_%s_findings: %d (aim 0)\n", planter.cls, recall[QString::fromLatin1(planter.cls)].first);
    QStringList common;
    for (const auto& [word, count] : fragmentWords)
        common << QStringLiteral("%1 (%2)").arg(word).arg(count);
    if (!common.isEmpty())
        std::printf("fragments: %s\n", qPrintable(common.mid(0, 12).join(QStringLiteral(", "))));
    std::printf("quality_fragments_per_1000_words: %.2f (aim at most 0.5)\n",
        words ? fragments * 1000.0 / double(words) : 0.0);
    return 0;
}
