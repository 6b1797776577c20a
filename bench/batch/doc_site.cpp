#include "doc_site.h"

#include "spelling/hunspell_dictionary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <memory>

namespace {

// The most frequent words of English prose lead the vocabulary, so that the
// words drawn most often are short ones, as in real text.
const char* const kCommonWords[] = { "the", "of", "and", "to", "a", "in", "is", "that", "for", "it", "as",
    "with", "be", "on", "not", "this", "by", "are", "or", "from", "an", "can", "which", "you", "if", "when",
    "all", "has", "each", "its", "will", "more", "one", "use", "used", "new", "file", "value", "function",
    "returns", "default", "set", "see", "also", "example", "option", "type", "list", "string", "object",
    "method", "class", "module", "name", "data", "page", "time", "first", "other", "only", "into", "then",
    "must", "may", "should", "these", "some", "any", "but", "how", "there", "their", "been", "would",
    "called", "argument", "element", "parameter", "error", "path", "user", "server", "request", "version" };

// Abbreviations and shortened names of code, which no dictionary holds.
const char* const kCodeParts[] = { "cfg", "buf", "ptr", "idx", "tmp", "len", "fmt", "ctx", "env", "args",
    "kwargs", "argv", "argc", "src", "dst", "msg", "req", "resp", "conn", "util", "impl", "init", "attr",
    "elem", "iter", "str", "obj", "val", "num", "dict", "func", "proc", "async", "json", "yaml", "http",
    "uri", "xml", "sql", "mut", "alloc", "realloc", "malloc", "printf", "stdin", "stdout", "stderr", "regex",
    "namespace", "struct", "enum", "bool", "uint", "const", "nullptr", "lambda", "tuple", "deque", "mutex" };

const char* const kSyllables[] = { "ka", "zor", "vel", "tri", "mox", "qua", "ny", "lum", "bex", "dra", "fen",
    "gor", "hal", "jin", "kel", "mur", "nov", "pax", "rel", "sov", "tek", "ul", "vra", "wex", "yon", "zel" };

const char* const kReferences[] = { "&nbsp;", "&mdash;", "&ndash;", "&hellip;", "&#8212;", "&copy;" };

// Words written with references, as pages hold them.
const char* const kReferenceWords[] = { "don&rsquo;t", "caf&eacute;", "na&iuml;ve", "it&#8217;s",
    "doesn&#x2019;t", "r&eacute;sum&eacute;", "&ldquo;quoted&rdquo;", "AT&amp;T", "se&ntilde;or",
    "Z&uuml;rich", "fa&ccedil;ade", "you&rsquo;re" };

// The inline tags of documentation prose: open, close.
const char* const kInline[][2] = { { "<em>", "</em>" }, { "<strong>", "</strong>" },
    { "<code class=\"docutils literal\"><span class=\"pre\">", "</span></code>" },
    { "<a class=\"reference internal\" href=\"#id3\">", "</a>" },
    { "<a class=\"reference external\" href=\"https://example.org/docs/\">", "</a>" },
    { "<span class=\"guilabel\">", "</span>" }, { "<b>", "</b>" }, { "<i>", "</i>" }, { "<kbd>", "</kbd>" } };

const char* const kCodeClasses[] = { "n", "nf", "nc", "nb", "k", "kn", "o", "p", "s1", "s2", "mi", "bp" };

// Cumulative weights 1 / (rank + offset): with no offset, Zipf's law of prose;
// an offset flattens the head, as invented names repeat less than "the".
std::vector<double> ZipfWeights(qsizetype count, double offset = 0)
{
    std::vector<double> cumulative;
    double sum = 0;
    for (qsizetype rank = 1; rank <= count; ++rank)
        cumulative.push_back(sum += 1.0 / (double(rank) + offset));
    return cumulative;
}

QByteArray Capitalized(QByteArray word)
{
    if (!word.isEmpty())
        word[0] = char(std::toupper(static_cast<unsigned char>(word[0])));
    return word;
}

bool AllLetters(const QByteArray& word)
{
    return std::all_of(
        word.begin(), word.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
}

// Letters of any script, in UTF-8.
bool AllLettersUtf8(const QByteArray& word)
{
    const QString text = QString::fromUtf8(word);
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
}

// The words of a Hunspell dictionary without their affix flags, in the
// file's order: those of two letters or more that `keep`.
QList<QByteArray> DictionaryWords(const QString& dicPath, bool (*keep)(const QByteArray&))
{
    QList<QByteArray> words;
    QFile dic(dicPath);
    if (dic.open(QIODevice::ReadOnly)) {
        dic.readLine();
        while (!dic.atEnd()) {
            const QByteArray word = dic.readLine().trimmed().split('/').first();
            if (word.size() > 1 && keep(word))
                words << word;
        }
    }
    return words;
}

// A fixed shuffle, so that the frequent words are not all early in the alphabet.
void Shuffle(QList<QByteArray>& words, QRandomGenerator& random)
{
    for (qsizetype i = words.size() - 1; i > 0; --i)
        words.swapItemsAt(i, qsizetype(random.bounded(quint32(i + 1))));
}

// The most frequent words of German prose and of German documentation.
const char* const kCommonGermanWords[] = { "der", "die", "und", "in", "den", "von", "zu", "das", "mit",
    "sich", "des", "auf", "f\u00fcr", "ist", "im", "dem", "nicht", "ein", "eine", "als", "auch", "es", "an",
    "werden", "aus", "er", "hat", "dass", "sie", "nach", "wird", "bei", "einer", "um", "am", "sind", "noch",
    "wie", "einem", "\u00fcber", "einen", "so", "zum", "war", "haben", "nur", "oder", "aber", "vor", "zur",
    "bis", "mehr", "durch", "man", "sein", "wurde", "kann", "wenn", "diese", "dieser", "alle", "gibt",
    "siehe", "neue", "Datei", "Wert", "Funktion", "Beispiel", "Seite", "Fehler", "Name", "Liste", "Option",
    "Typ", "Daten", "Zeit", "Benutzer", "Version", "Methode", "Klasse", "Modul", "Pfad", "Element",
    "Parameter", "Standard", "zur\u00fcck" };

} // namespace

QList<QByteArray> DocSite::GermanWords(const QString& affPath, const QString& dicPath, qsizetype count)
{
    QString error;
    const std::unique_ptr<vs::HunspellDictionary> dictionary
        = vs::HunspellDictionary::Load(affPath, dicPath, &error);
    if (!dictionary)
        return {};
    // Only words the dictionary takes as they stand: many of its entries are
    // parts of compounds, and no word of the common list may be a finding.
    const auto known = [&](const QByteArray& word) { return dictionary->Spell(QString::fromUtf8(word)); };
    QList<QByteArray> words;
    for (const char* word : kCommonGermanWords) {
        if (known(word))
            words << word;
    }
    QList<QByteArray> rest = DictionaryWords(dicPath, AllLettersUtf8);
    rest.removeIf([&](const QByteArray& word) { return !known(word); });
    QRandomGenerator random(20270104);
    Shuffle(rest, random);
    words += rest.mid(0, std::max<qsizetype>(0, count - words.size()));
    return words;
}

void DocSite::SetOtherBlocks(const QList<QByteArray>& words, const QByteArray& lang)
{
    otherWords_ = words;
    otherWeights_ = ZipfWeights(words.size());
    otherLang_ = lang;
}

DocSite::DocSite(quint32 seed)
    : random_(seed)
    , seed_(seed)
{
    for (const char* word : kCommonWords)
        words_ << word;
    QList<QByteArray> rest = DictionaryWords(QStringLiteral("/usr/share/hunspell/en_US.dic"), AllLetters);
    Shuffle(rest, random_);
    words_ += rest.mid(0, 60000);
    wordWeights_ = ZipfWeights(words_.size());

    // Identifiers built as programmers build them: camelCase, PascalCase,
    // snake_case and run-together words, and abbreviations; the short words of
    // code lead, as "fn" and "const" lead the unknown words of real pages.
    for (const char* part : kCodeParts)
        identifiers_ << part;
    for (int i = 0; i < 20000; ++i) {
        const QByteArray a = words_[qsizetype(random_.bounded(2000))];
        const QByteArray b = words_[qsizetype(random_.bounded(4000))];
        const QByteArray part = kCodeParts[random_.bounded(int(std::size(kCodeParts)))];
        switch (random_.bounded(6)) {
        case 0:
            identifiers_ << a.toLower() + Capitalized(b.toLower());
            break;
        case 1:
            identifiers_ << Capitalized(a.toLower()) + Capitalized(b.toLower()) + Capitalized(part);
            break;
        case 2:
            identifiers_ << a.toLower() + '_' + part;
            break;
        case 3:
            identifiers_ << part + b.toLower();
            break;
        case 4:
            identifiers_ << part + '_' + b.toLower() + '_' + QByteArray::number(random_.bounded(10));
            break;
        default:
            identifiers_ << part;
        }
    }
    identifierWeights_ = ZipfWeights(identifiers_.size());
    for (int i = 0; i < 3000; ++i) {
        QByteArray name;
        for (int s = 0, n = 2 + random_.bounded(2); s < n; ++s)
            name += kSyllables[random_.bounded(int(std::size(kSyllables)))];
        names_ << Capitalized(name);
    }
    nameWeights_ = ZipfWeights(names_.size(), 20);
}

int DocSite::Zipf(const std::vector<double>& cumulative)
{
    const double pick = random_.generateDouble() * cumulative.back();
    const auto at = std::lower_bound(cumulative.begin(), cumulative.end(), pick);
    return int(std::min<std::ptrdiff_t>(at - cumulative.begin(), std::ptrdiff_t(cumulative.size()) - 1));
}

QByteArray DocSite::Word()
{
    if (inOther_)
        return OtherWord();
    QByteArray word = words_[Zipf(wordWeights_)];
    if (word.size() > 3 && random_.bounded(1000) < 3) {
        // A typing slip: two letters swapped, one dropped or one doubled.
        const int at = 1 + random_.bounded(int(word.size()) - 2);
        switch (random_.bounded(3)) {
        case 0:
            std::swap(word[at], word[at + 1]);
            break;
        case 1:
            word.remove(at, 1);
            break;
        default:
            word.insert(at, word[at]);
        }
    }
    return word;
}

// The slips of Word() in letters, not bytes, so that a page stays UTF-8; it
// draws as many numbers whatever the word, so that two sites of one seed
// keep the same blocks with words of other lengths.
QByteArray DocSite::OtherWord()
{
    const QByteArray drawn = otherWords_[Zipf(otherWeights_)];
    if (random_.bounded(1000) >= 3)
        return drawn;
    const int kind = random_.bounded(3);
    const quint32 place = random_.generate();
    QString word = QString::fromUtf8(drawn);
    if (word.size() <= 3)
        return drawn;
    const qsizetype at = 1 + qsizetype(place % quint32(word.size() - 2));
    switch (kind) {
    case 0:
        std::swap(word[at], word[at + 1]);
        break;
    case 1:
        word.remove(at, 1);
        break;
    default:
        word.insert(at, word[at]);
    }
    return word.toUtf8();
}

void DocSite::InlineCode()
{
    page_ += random_.bounded(4) == 0 ? "<code class=\"docutils literal notranslate\"><span class=\"pre\">"
                                     : "<code class=\"docutils literal\"><span class=\"pre\">";
    page_ += Identifier() + "</span></code>";
}

QByteArray DocSite::Identifier()
{
    return identifiers_[Zipf(identifierWeights_)];
}

QByteArray DocSite::Name()
{
    return names_[Zipf(nameWeights_)];
}

void DocSite::Wrap()
{
    if (page_.size() - lineStart_ > 90) {
        page_ += '\n';
        lineStart_ = page_.size();
    }
}

// Prose words with what pages put between and inside them: inline tags
// around a word and inside one, references, identifiers, product names.
void DocSite::Words(int count)
{
    for (int w = 0; w < count; ++w) {
        const int kind = random_.bounded(1000);
        if (kind < 60) {
            InlineCode();
        } else if (kind < 110) {
            const auto& tag = kInline[random_.bounded(int(std::size(kInline)))];
            page_ += tag[0] + Word() + ' ' + Word() + tag[1];
        } else if (kind < 123) {
            page_ += random_.bounded(3) == 0 ? product_ : Name();
        } else if (kind < 133) {
            page_ += kReferenceWords[random_.bounded(int(std::size(kReferenceWords)))];
        } else if (kind < 143) {
            page_ += kReferences[random_.bounded(int(std::size(kReferences)))];
        } else if (kind < 148) {
            page_ += kCodeParts[random_.bounded(int(std::size(kCodeParts)))];
        } else if (kind < 158) {
            // A tag inside a word: a highlighted search hit, a break opportunity, a soft hyphen.
            const QByteArray word = Word();
            int at = 1 + random_.bounded(int(std::max<qsizetype>(1, word.size() - 1)));
            while (at < word.size() && (static_cast<unsigned char>(word[at]) & 0xC0) == 0x80)
                ++at; // not inside a letter of several bytes
            switch (random_.bounded(3)) {
            case 0:
                page_ += "<span class=\"highlighted\">" + word.left(at) + "</span>" + word.mid(at);
                break;
            case 1:
                page_ += word.left(at) + "<wbr>" + word.mid(at);
                break;
            default:
                page_ += word.left(at) + "&shy;" + word.mid(at);
            }
        } else {
            page_ += Word();
        }
        page_ += random_.bounded(12) == 0 ? ", " : " ";
        Wrap();
    }
}

void DocSite::Sentence(int words)
{
    const qsizetype start = page_.size();
    Words(words);
    if (page_.size() > start && std::islower(static_cast<unsigned char>(page_[start])))
        page_[start] = char(std::toupper(static_cast<unsigned char>(page_[start])));
    while (page_.endsWith(' ') || page_.endsWith(','))
        page_.chop(1);
    page_ += ". ";
}

void DocSite::Paragraph()
{
    page_ += "<p>";
    for (int s = 0, n = 1 + random_.bounded(5); s < n; ++s)
        Sentence(6 + random_.bounded(20));
    page_ += "</p>\n";
    lineStart_ = page_.size();
}

// A code block as highlighters write it: a span per token, comments in words.
void DocSite::CodeBlock()
{
    const bool highlighted = random_.bounded(4) != 0;
    // Some generators mark code not to be translated, which the check skips by default.
    const bool marked = random_.bounded(4) == 0;
    page_ += highlighted ? QByteArray("<div class=\"highlight-python") + (marked ? " notranslate" : "")
            + "\"><div class=\"highlight\"><pre><span></span>"
                         : QByteArray("<pre class=\"literal-block\">");
    for (int line = 0, n = 3 + random_.bounded(15); line < n; ++line) {
        if (random_.bounded(6) == 0) {
            page_ += highlighted ? "<span class=\"c1\">#" : "//";
            for (int w = 0, n = 4 + random_.bounded(8); w < n; ++w)
                page_ += ' ' + Word();
            page_ += highlighted ? "</span>\n" : "\n";
            continue;
        }
        page_ += QByteArray(random_.bounded(3) * 4, ' ');
        for (int t = 0, tokens = 2 + random_.bounded(7); t < tokens; ++t) {
            const int kind = random_.bounded(10);
            QByteArray text = kind < 5 ? Identifier()
                : kind < 7             ? QByteArray::number(random_.bounded(1000))
                : kind < 9             ? "&quot;" + Word() + ' ' + Word() + "&quot;"
                                       : QByteArray("()");
            if (highlighted)
                page_ += QByteArray("<span class=\"")
                    + kCodeClasses[random_.bounded(int(std::size(kCodeClasses)))] + "\">" + text + "</span>";
            else
                page_ += text;
            page_ += t % 3 == 2 ? "." : " ";
        }
        page_ += '\n';
    }
    page_ += highlighted ? "</pre></div>\n</div>\n" : "</pre>\n";
    lineStart_ = page_.size();
}

void DocSite::Table()
{
    page_ += "<table class=\"docutils align-default\">\n<thead>\n<tr class=\"row-odd\"><th class=\"head\"><p>"
        + Capitalized(Word()) + "</p></th><th class=\"head\"><p>" + Capitalized(Word())
        + "</p></th><th class=\"head\"><p>" + Capitalized(Word()) + "</p></th></tr>\n</thead>\n<tbody>\n";
    for (int r = 0, n = 3 + random_.bounded(15); r < n; ++r) {
        page_ += QByteArray("<tr class=\"row-") + (r % 2 ? "odd" : "even") + "\"><td><p>";
        InlineCode();
        page_ += "</p></td><td><p>" + Word() + "</p></td><td><p>";
        Words(3 + random_.bounded(12));
        page_ += "</p></td></tr>\n";
    }
    page_ += "</tbody>\n</table>\n";
    lineStart_ = page_.size();
}

void DocSite::List()
{
    const int kind = random_.bounded(3);
    page_ += kind == 0 ? "<ul class=\"simple\">\n"
        : kind == 1    ? "<ol class=\"arabic simple\">\n"
                       : "<dl class=\"field-list\">\n";
    for (int i = 0, n = 2 + random_.bounded(10); i < n; ++i) {
        if (kind == 2) {
            page_ += "<dt><code class=\"xref py py-obj\"><span class=\"pre\">" + Identifier()
                + "</span></code></dt>\n<dd><p>";
            Sentence(5 + random_.bounded(15));
            page_ += "</p></dd>\n";
        } else {
            page_ += "<li><p>";
            Sentence(4 + random_.bounded(14));
            page_ += "</p></li>\n";
        }
        lineStart_ = page_.size();
    }
    page_ += kind == 0 ? "</ul>\n" : kind == 1 ? "</ol>\n" : "</dl>\n";
}

void DocSite::Navigation()
{
    // The whole table of contents on every page, as book generators write it.
    page_ += "<nav class=\"sidebar\" role=\"navigation\"><ol class=\"chapter\">\n";
    for (int i = 0, n = 30 + random_.bounded(120); i < n; ++i) {
        const QByteArray first = Word(), second = Word();
        page_ += "<li class=\"chapter-item toctree-l" + QByteArray::number(1 + random_.bounded(3))
            + "\"><a class=\"reference internal\" href=\"../s" + QByteArray::number(random_.bounded(20))
            + "/p" + QByteArray::number(random_.bounded(pageCount_)) + ".html#" + first.toLower() + '-'
            + second.toLower() + "\"><strong aria-hidden=\"true\">" + QByteArray::number(1 + i / 8) + '.'
            + QByteArray::number(1 + i % 8) + ".</strong> " + Capitalized(first) + ' ' + second
            + "</a></li>\n";
    }
    page_ += "</ol></nav>\n";
}

void DocSite::Heading()
{
    ++section_;
    const QByteArray level = random_.bounded(3) == 0 ? "2" : "3";
    const QByteArray id = "s" + QByteArray::number(section_);
    page_ += "<section id=\"" + id + "\">\n<h" + level + ">" + Capitalized(Word()) + ' ' + Word() + ' ';
    page_ += random_.bounded(2)
        ? "<code class=\"docutils literal\"><span class=\"pre\">" + Identifier() + "</span></code>"
        : Word();
    page_ += "<a class=\"headerlink\" href=\"#" + id + "\" title=\"Permalink to this heading\">&para;</a></h"
        + level + ">\n";
}

// Scripts and styles are read but never checked: their bytes cost reading only.
// Comparisons are written with ">": aspell's HTML filter takes a bare "<" in a
// script for a tag and skips the rest of the page, which would time it over
// less text than the check reads.
void DocSite::Script()
{
    page_ += "<script>\nwindow.dataLayer = window.dataLayer || [];\n";
    for (int i = 0, n = 5 + random_.bounded(30); i < n; ++i)
        page_ += "  var " + Identifier() + " = document.querySelector(\"#" + Identifier() + "\"); if (x > "
            + QByteArray::number(random_.bounded(100)) + ") { " + Identifier() + "(\"" + Word() + "\"); }\n";
    page_ += "</script>\n";
}

void DocSite::Style()
{
    page_ += "<style>\n";
    for (int i = 0, n = 5 + random_.bounded(25); i < n; ++i)
        page_ += "." + Identifier() + " > ." + Identifier()
            + " { margin: " + QByteArray::number(random_.bounded(20)) + "px 0; color: #"
            + QByteArray::number(random_.bounded(0xffffff), 16) + "; }\n";
    page_ += "</style>\n";
}

qint64 DocSite::PageSize()
{
    const int kind = random_.bounded(100);
    if (kind < 70)
        return 5000 + random_.bounded(30000);
    if (kind < 95)
        return 35000 + random_.bounded(75000);
    return 200000 + random_.bounded(300000);
}

QByteArray DocSite::Page(int number, qint64 size)
{
    // Each page from a seed of its own, so that where a page of other words
    // ends leaves the next pages as they are.
    if (!otherWords_.isEmpty())
        random_.seed(seed_ + quint32(number));
    page_.clear();
    page_.reserve(size + 65536);
    section_ = 0;
    product_ = Name();
    page_ += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<meta name=\"viewport\" "
             "content=\"width=device-width, initial-scale=1.0\">\n<title>";
    page_ += Capitalized(Word()) + ' ' + Word() + " &mdash; " + product_ + " "
        + QByteArray::number(number % 9 + 1)
        + ".2 documentation</title>\n<link rel=\"stylesheet\" href=\"../_static/pygments.css\" "
          "type=\"text/css\">\n";
    Style();
    Script();
    page_ += "</head>\n<body>\n";
    Navigation();
    page_ += "<div class=\"body\" role=\"main\">\n<h1>" + product_ + ' ' + Word() + "</h1>\n";
    lineStart_ = page_.size();
    while (page_.size() < size) {
        inOther_ = !otherWords_.isEmpty() && random_.bounded(3) == 0;
        if (inOther_) {
            page_ += otherLang_.isEmpty() ? QByteArray("<div>\n") : "<div lang=\"" + otherLang_ + "\">\n";
            lineStart_ = page_.size();
        }
        const int kind = random_.bounded(40);
        if (kind < 4)
            Heading();
        else if (kind < 12)
            CodeBlock();
        else if (kind < 14)
            Table();
        else if (kind < 18)
            List();
        else if (kind < 20)
            page_ += "<p><img alt=\"" + Capitalized(Word()) + ' ' + Word() + ' ' + Word()
                + "\" src=\"../_images/" + Identifier() + ".png\"></p>\n";
        else if (kind < 22) {
            page_ += "<div class=\"admonition note\">\n<p class=\"admonition-title\">Note</p>\n";
            Paragraph();
            page_ += "</div>\n";
        } else
            Paragraph();
        if (inOther_) {
            page_ += "</div>\n";
            lineStart_ = page_.size();
            inOther_ = false;
        }
    }
    page_ += "</div>\n<footer>&copy; Copyright 2026, the " + product_ + " developers.</footer>\n";
    if (random_.bounded(2) == 0)
        Script();
    page_ += "</body>\n</html>\n";
    return page_;
}

QStringList DocSite::Write(const QString& dir, double megabytes)
{
    // The number of pages first, for the navigation's links; a page ends after
    // the block that passes its size, so the pages are written up to the bytes.
    const qint64 target = qint64(megabytes * 1048576.0);
    qint64 planned = 0;
    std::vector<qint64> sizes;
    while (planned < target) {
        sizes.push_back(PageSize());
        planned += sizes.back();
    }
    pageCount_ = int(sizes.size());
    QStringList files;
    qint64 written = 0;
    for (int i = 0; i < pageCount_ && written < target; ++i) {
        const QString path = QStringLiteral("%1/s%2/p%3.html").arg(dir).arg(i % 20).arg(i);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        const QByteArray page = Page(i, sizes[size_t(i)]);
        if (file.open(QIODevice::WriteOnly))
            written += file.write(page);
        files << path;
    }
    std::sort(files.begin(), files.end());
    return files;
}
