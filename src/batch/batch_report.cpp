/*
 * Turns the findings of each checked file into output of one kind (lines, GitHub annotations,
 * JSON, SARIF or unique words) and writes it through a buffered sink. A page is formatted in two
 * steps: Format makes one piece per finding without the path, and WithPath puts the path into
 * each, so that the pieces do not depend on where the page lies. Plausible tests whether pieces
 * have the shape that Format gives them. Add takes the files one by one and keeps the totals;
 * lines and annotations go to the sink at once, while the other kinds are collected until Finish.
 * Finish must come last, since it writes what was collected and empties the sink.
 */
#include "batch/batch_report.h"

#include "base/text_encoding.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <unistd.h>

namespace vs {

namespace {

// The fill at which LineSink writes out, not an upper limit: a single large page can take the
// buffer well beyond 65536 bytes before it is flushed.
constexpr qsizetype kSinkChunk = 64 * 1024;

// Gives ["a", "b"] on one line, and [] for an empty list. PlausibleJson expects exactly this ", "
// between strings.
QByteArray JsonStrings(const QStringList& texts)
{
    QByteArray out = "[";
    for (qsizetype i = 0; i < texts.size(); ++i)
        out += (i ? ", " : "") + JsonString(texts[i]);
    return out + "]";
}

// The separator goes before the item, so the list never ends in a comma. The first item gets only
// the line break, which lets JsonList put its brackets straight around the result.
void AppendItem(QByteArray& list, const QByteArray& item)
{
    list += list.isEmpty() ? "\n    " : ",\n    ";
    list += item;
}

// Expects items gathered by AppendItem. An empty list is written as [] with no line break inside.
QByteArray JsonList(const QByteArray& items)
{
    return items.isEmpty() ? QByteArray("[]") : "[" + items + "\n  ]";
}

// What comes before the path in each finding's piece, and the path's own
// escaping there.
constexpr QByteArrayView kGithubStart = "::warning file=";
constexpr QByteArrayView kJsonStart = "{\"file\": ";
// The same separator that AppendItem puts between items, so findings joined by WithPath line up
// with the document's other lists.
constexpr QByteArrayView kJsonSeparator = ",\n    ";
// The painted empty path FindingLine starts with under colour.
constexpr qsizetype kPaintedEmptyPath = 8;

// A reader of one cached piece that accepts only what the output writes.
class PieceReader {
public:
    // Only a view is held, so the bytes must outlive the reader.
    explicit PieceReader(QByteArrayView piece)
        : piece_(piece)
    {
    }
    // The position moves only on a match, so a caller may try one literal and then another at the
    // same place, as PlausibleJson does with "]" for an empty list.
    bool Literal(QByteArrayView text)
    {
        if (!piece_.sliced(at_).startsWith(text))
            return false;
        at_ += text.size();
        return true;
    }
    // Needs at least one digit and takes at most 18, so an accepted number always fits a signed
    // 64-bit integer, whose largest value has 19.
    bool Number()
    {
        const qsizetype from = at_;
        while (at_ < piece_.size() && piece_[at_] >= '0' && piece_[at_] <= '9')
            ++at_;
        return at_ > from && at_ - from <= 18;
    }
    // A JSON string as JsonString writes it: no raw control characters.
    bool String()
    {
        if (!Literal("\""))
            return false;
        while (at_ < piece_.size()) {
            // Without the cast, bytes of 0x80 and above would be negative where char is signed,
            // and the test against 0x20 would refuse every word with a non-ASCII letter.
            const auto c = static_cast<unsigned char>(piece_[at_++]);
            if (c == '"')
                return true;
            if (c < 0x20)
                return false;
            if (c != '\\')
                continue;
            if (at_ >= piece_.size())
                return false;
            const char escaped = piece_[at_++];
            if (escaped == 'u') {
                for (int i = 0; i < 4; ++i, ++at_) {
                    if (at_ >= piece_.size() || !isxdigit(static_cast<unsigned char>(piece_[at_])))
                        return false;
                }
            } else if (!QByteArrayView("\"\\nrt").contains(escaped)) {
                return false;
            }
        }
        // The piece ended before the closing quote.
        return false;
    }
    // Up to one line end that ends the piece, with no control character before it.
    bool RestOfLine()
    {
        for (; at_ < piece_.size(); ++at_) {
            const auto c = static_cast<unsigned char>(piece_[at_]);
            // The line end must be the last byte; one further in would mean that the piece holds
            // more than one line.
            if (c == '\n')
                return ++at_ == piece_.size();
            if (c < 0x20 || c == 0x7f)
                return false;
        }
        return false;
    }
    bool AtEnd() const { return at_ == piece_.size(); }

private:
    QByteArrayView piece_;
    qsizetype at_ = 0;
};

// Accepts a piece such as ":12:5: unknown word 'teh'" and its line end. What follows the opening
// quote, suggestions included, is checked only for control characters and the single line end.
bool PlausibleLine(QByteArrayView piece)
{
    PieceReader r(piece);
    return r.Literal(":") && r.Number() && r.Literal(":") && r.Number() && r.Literal(": unknown word '")
        && r.RestOfLine();
}

bool PlausibleGithub(QByteArrayView piece)
{
    PieceReader r(piece);
    return r.Literal(",line=") && r.Number() && r.Literal(",col=") && r.Number()
        && r.Literal("::unknown word '") && r.RestOfLine();
}

// Names the fields in the order and spacing JsonFindingTail writes them, so the two must be
// changed together; otherwise pieces just formatted would be refused.
bool PlausibleJson(QByteArrayView piece, bool suggest)
{
    PieceReader r(piece);
    if (!(r.Literal(", \"line\": ") && r.Number() && r.Literal(", \"column\": ") && r.Number()
            && r.Literal(", \"byteOffset\": ") && r.Number() && r.Literal(", \"byteLength\": ") && r.Number()
            && r.Literal(", \"word\": ") && r.String() && r.Literal(", \"where\": ") && r.String()
            && r.Literal(", \"lang\": ") && r.String() && r.Literal(", \"context\": ") && r.String()))
        return false;
    // The list must be there exactly when suggestions are asked for. Without them, the brace that
    // ends the item has to follow the context directly.
    if (suggest) {
        if (!r.Literal(", \"suggestions\": ["))
            return false;
        if (!r.Literal("]")) {
            do {
                if (!r.String())
                    return false;
            } while (r.Literal(", "));
            if (!r.Literal("]"))
                return false;
        }
    }
    return r.Literal("}") && r.AtEnd();
}

// The JSON item of a finding after its path.
QByteArray JsonFindingTail(const Finding& f, const FindingPosition& p, bool suggest)
{
    // Starts with a comma because WithPath puts the opening brace and the "file" field in front of
    // it.
    QByteArray item = ", \"line\": " + QByteArray::number(p.line) + ", \"column\": "
        + QByteArray::number(p.column) + ", \"byteOffset\": " + QByteArray::number(p.byteOffset)
        + ", \"byteLength\": " + QByteArray::number(p.byteLength) + ", \"word\": " + JsonString(f.word)
        + ", \"where\": " + JsonString(PlaceName(f)) + ", \"lang\": " + JsonString(f.lang)
        + ", \"context\": " + JsonString(f.context);
    if (suggest)
        item += ", \"suggestions\": " + JsonStrings(f.suggestions);
    return item + "}";
}

} // namespace

// Returns the text with its quotes, as UTF-8. Letters outside ASCII are not escaped.
QByteArray JsonString(const QString& text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += QLatin1Char('"');
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == '"' || u == '\\') {
            out += QLatin1Char('\\');
            out += c;
        } else if (u == '\n') {
            out += QLatin1String("\\n");
        } else if (u == '\r') {
            out += QLatin1String("\\r");
        } else if (u == '\t') {
            out += QLatin1String("\\t");
        } else if (u < 0x20) {
            out += QStringLiteral("\\u%1").arg(int(u), 4, 16, QLatin1Char('0'));
        } else {
            out += c;
        }
    }
    out += QLatin1Char('"');
    // Converted in one go at the end: a character beyond 16 bits passes through the loop as two
    // halves, which become valid UTF-8 only when they are encoded together.
    return out.toUtf8();
}

void LineSink::Write(const QByteArray& lines)
{
    buffer_ += lines;
    if (buffer_.size() >= kSinkChunk)
        Flush();
}

// Appends the pieces straight to the buffer, which spares the caller from joining a large page
// with its separators first.
void LineSink::Write(std::initializer_list<QByteArrayView> pieces)
{
    for (const QByteArrayView piece : pieces)
        buffer_ += piece;
    if (buffer_.size() >= kSinkChunk)
        Flush();
}

// Writes until the buffer is out, since write may take only part of it. A failure is kept for
// good: later calls write nothing and return false.
bool LineSink::Flush()
{
    const char* data = buffer_.constData();
    qsizetype left = buffer_.size();
    while (left > 0 && !failed_) {
        // An interrupted call has written nothing and is simply repeated. A result of 0 counts as
        // a failure, because repeating it might never end.
        const ssize_t n = ::write(fd_, data, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            failed_ = true;
            break;
        }
        data += n;
        left -= n;
    }
    // Emptied after a failure too, so output that can no longer be written does not pile up in
    // memory.
    buffer_.clear();
    return !failed_;
}

BatchReport::BatchReport(Kind kind, bool suggest, LineSink& out, bool color)
    : kind_(kind)
    , suggest_(suggest)
    , color_(color)
    , out_(out)
{
}

bool BatchReport::FormatsPages() const
{
    return kind_ == Kind::Lines || kind_ == Kind::Github || kind_ == Kind::Json || kind_ == Kind::Sarif;
}

// An empty name marks output that Plausible refuses outright. Lines under colour have none, and
// neither do the unique kinds, which count words from the findings and have no pieces.
QByteArray BatchReport::OutputName() const
{
    switch (kind_) {
    case Kind::Lines:
        return color_ ? QByteArray() : QByteArrayLiteral("text");
    case Kind::Github:
        return QByteArrayLiteral("github");
    case Kind::Json:
        return QByteArrayLiteral("json");
    case Kind::Unique:
    case Kind::UniqueJson:
        break;
    case Kind::Sarif:
        // Its pieces are many lines each, not kept: a cached page's SARIF
        // is written again from its findings.
        break;
    }
    return {};
}

// Each entry of `pieces` is the offset where a finding's text starts; it ends at the next entry or
// at the end of the bytes. Two findings of 30 and 42 bytes give the offsets 0 and 30 in 72 bytes.
// `positions` must run parallel to `findings`.
PageOutput BatchReport::Format(
    const std::vector<Finding>& findings, const std::vector<FindingPosition>& positions) const
{
    PageOutput output;
    output.pieces.reserve(findings.size());
    for (size_t i = 0; i < findings.size(); ++i) {
        output.pieces.push_back(qint32(output.bytes.size()));
        switch (kind_) {
        case Kind::Lines:
            // Under colour the line is made with an empty path, and its painted remains are cut
            // off: a colour code of 5 bytes and a reset of 3 make the 8. WithPath puts the same
            // two codes around the real path.
            if (!color_)
                AppendFindingLine(output.bytes, positions[i], findings[i], suggest_);
            else
                output.bytes
                    += QByteArrayView(FindingLine(QString(), positions[i], findings[i], suggest_, true))
                           .sliced(kPaintedEmptyPath);
            break;
        case Kind::Github:
            // Made with an empty path as well, so what stands before ",line=" is just the fixed
            // start, and cutting its length leaves the piece that PlausibleGithub expects.
            output.bytes += QByteArrayView(GithubFindingLine(QString(), positions[i], findings[i], suggest_))
                                .sliced(kGithubStart.size());
            break;
        case Kind::Json:
            output.bytes += JsonFindingTail(findings[i], positions[i], suggest_);
            break;
        case Kind::Sarif:
            output.bytes += SarifLog::Result(positions[i], findings[i], suggest_);
            break;
        case Kind::Unique:
        case Kind::UniqueJson:
            return {};
        }
    }
    return output;
}

QByteArray BatchReport::WithPath(const PageOutput& output, const QString& path) const
{
    QByteArray before;
    QByteArrayView separator;
    switch (kind_) {
    case Kind::Lines:
        // These codes must stay the same length as those Format cuts off, or coloured lines would
        // lose or gain bytes.
        before = color_ ? "\033[35m" + LinePath(path).toUtf8() + "\033[m" : LinePath(path).toUtf8();
        break;
    case Kind::Github:
        before = kGithubStart.toByteArray() + GithubEscapeProperty(path).toUtf8();
        break;
    case Kind::Json:
        before = kJsonStart.toByteArray() + JsonString(path);
        separator = kJsonSeparator;
        break;
    case Kind::Sarif: {
        // SARIF results do not begin with the path, so they are joined first and SarifLog sets the
        // path into them afterwards.
        QByteArray results;
        for (size_t i = 0; i < output.pieces.size(); ++i) {
            const qsizetype from = output.pieces[i];
            const qsizetype to = i + 1 < output.pieces.size() ? output.pieces[i + 1] : output.bytes.size();
            if (i > 0)
                results += ",\n";
            results += output.bytes.sliced(from, to - from);
        }
        return SarifLog::WithPath(results, path);
    }
    case Kind::Unique:
    case Kind::UniqueJson:
        return {};
    }
    const size_t count = output.pieces.size();
    QByteArray bytes;
    // Reserves for one separator more than is used, so the loop does not have to grow the array.
    bytes.reserve(output.bytes.size() + qsizetype(count) * (before.size() + separator.size()));
    for (size_t i = 0; i < count; ++i) {
        const qsizetype from = output.pieces[i];
        const qsizetype to = i + 1 < count ? output.pieces[i + 1] : output.bytes.size();
        // Only JSON has a separator; the pieces of the other two kinds carry their own line ends.
        if (i > 0)
            bytes += separator;
        bytes += before;
        bytes += QByteArrayView(output.bytes).sliced(from, to - from);
    }
    return bytes;
}

// Tests pieces before they are used in place of fresh ones: their number, their offsets, their
// encoding and the shape of each. `findings` is the number of pieces there should be.
bool BatchReport::Plausible(const PageOutput& output, qint64 findings) const
{
    if (OutputName().isEmpty() || qint64(output.pieces.size()) != findings)
        return false;
    if (output.pieces.empty())
        return output.bytes.isEmpty();
    // The first offset must be 0, or the bytes before it would belong to no piece and go
    // unchecked.
    if (output.pieces.front() != 0 || !IsValidUtf8(output.bytes))
        return false;
    for (size_t i = 0; i < output.pieces.size(); ++i) {
        const qsizetype from = output.pieces[i];
        const qsizetype to = i + 1 < output.pieces.size() ? output.pieces[i + 1] : output.bytes.size();
        // Has to come before the slice, which needs a valid range. As the first offset is 0 and
        // each end must lie beyond its start, no offset can be negative, run backwards or give an
        // empty piece.
        if (to <= from || to > output.bytes.size())
            return false;
        const QByteArrayView piece = QByteArrayView(output.bytes).sliced(from, to - from);
        // The last branch means JSON only: the other kinds have an empty OutputName and were
        // refused at the top.
        const bool plausible = kind_ == Kind::Lines ? PlausibleLine(piece)
            : kind_ == Kind::Github                 ? PlausibleGithub(piece)
                                                    : PlausibleJson(piece, suggest_);
        if (!plausible)
            return false;
    }
    return true;
}

// Counts the file and passes its output on. Lines and annotations appear in the order of the
// calls, so the caller decides the order of the files.
void BatchReport::Add(CheckedFile file)
{
    // Formats here only if the file came without output. The count is set along with it, because
    // from here on `unknown` is what is read for a file with output.
    if (FormatsPages() && !file.output && !file.findings.empty()) {
        file.unknown = qint64(file.findings.size());
        file.output = WithPath(Format(file.findings, file.positions), file.path);
    }
    // A file with output brings its own count, so its findings need not be present. Without output
    // the findings are counted, which gives 0 for a page with none.
    const qint64 unknown = file.output ? file.unknown : qint64(file.findings.size());
    // A file with an error adds to the failures alone; its words and findings stay out of the
    // totals.
    if (!file.error.isEmpty()) {
        ++failures_;
    } else {
        ++filesChecked_;
        words_ += file.words;
        unknown_ += unknown;
        if (unknown > 0)
            ++filesWithUnknown_;
    }
    switch (kind_) {
    case Kind::Lines:
        if (file.output)
            out_.Write(*file.output);
        break;
    case Kind::Github: {
        QByteArray lines = file.error.isEmpty() ? QByteArray() : GithubErrorLine(file.path, file.error);
        if (file.output)
            lines += *file.output;
        out_.Write(lines);
        break;
    }

    case Kind::Sarif:
        if (!file.error.isEmpty())
            sarif_.AddError(file.path, file.error);
        if (file.output)
            sarif_.AddResults(*file.output);
        break;
    case Kind::Json:
        AddJson(file, unknown);
        break;
    case Kind::Unique:
    case Kind::UniqueJson:
        AddUnique(file);
        // The unique JSON document also lists files and errors. Its counts come from the findings,
        // the same source AddUnique has just read.
        if (kind_ == Kind::UniqueJson)
            AddJson(file, qint64(file.findings.size()));
        break;
    }
}

void BatchReport::AddJson(const CheckedFile& file, qint64 unknown)
{
    // A failed file is entered under "errors" and not under "files", so no word count is shown for
    // it.
    if (!file.error.isEmpty()) {
        AppendItem(jsonErrors_,
            "{\"file\": " + JsonString(file.path) + ", \"message\": " + JsonString(file.error) + "}");
        return;
    }
    AppendItem(jsonFiles_,
        "{\"file\": " + JsonString(file.path) + ", \"words\": " + QByteArray::number(file.words)
            + ", \"unknown\": " + QByteArray::number(unknown) + "}");
    // Pages without findings are left out, because Finish writes a separator between the entries
    // and an empty one would leave a stray comma.
    if (file.output && !file.output->isEmpty())
        jsonFindings_.push_back(*file.output);
}

// The index maps a word to its place in `unique_`, and a place stays valid when the vector grows.
// The suggestions kept are those of the first occurrence; later ones only raise the count.
void BatchReport::AddUnique(const CheckedFile& file)
{
    for (const Finding& f : file.findings) {
        const auto found = uniqueIndex_.constFind(f.word);
        if (found != uniqueIndex_.constEnd()) {
            ++unique_[size_t(*found)].count;
            continue;
        }
        uniqueIndex_.insert(f.word, qsizetype(unique_.size()));
        unique_.push_back({ f.word, 1, f.suggestions });
    }
}

std::vector<BatchReport::UniqueWord> BatchReport::UniqueSorted() const
{
    std::vector<UniqueWord> sorted = unique_;
    // Most frequent first, and words of equal count by QString order, so the result does not
    // depend on which file came first: counts of 3 for "teh", 5 for "adn" and 3 for "recieve" give
    // adn, recieve, teh.
    std::stable_sort(sorted.begin(), sorted.end(), [](const UniqueWord& a, const UniqueWord& b) {
        if (a.count != b.count)
            return a.count > b.count;
        return a.word < b.word;
    });
    return sorted;
}

// One line per word, with tabs between word, count and, when asked for, the suggestions, which are
// joined by commas in a single column.
QByteArray BatchReport::UniqueLines() const
{
    QByteArray lines;
    for (const UniqueWord& u : UniqueSorted()) {
        QString line = u.word + QLatin1Char('\t') + QString::number(u.count);
        if (suggest_)
            line += QLatin1Char('\t') + u.suggestions.join(QStringLiteral(", "));
        lines += line.toUtf8() + '\n';
    }
    return lines;
}

QByteArray BatchReport::UniqueJson() const
{
    QByteArray items;
    for (const UniqueWord& u : UniqueSorted()) {
        QByteArray item = "{\"word\": " + JsonString(u.word) + ", \"count\": " + QByteArray::number(u.count);
        if (suggest_)
            item += ", \"suggestions\": " + JsonStrings(u.suggestions);
        AppendItem(items, item + "}");
    }
    return JsonList(items);
}

// A complete document for a run that has no report to show, with the message as its one error and
// no file named. It has the same keys as the one Finish writes for Kind::Json, so a reader can
// parse both alike; a key added there belongs here too.
QByteArray FailureJson(const QString& message)
{
    return "{\n  \"version\": 1,\n  \"files\": [],\n  \"errors\": [\n    {\"file\": \"\", \"message\": "
        + JsonString(message)
        + "}\n  ],\n  \"findings\": [],\n  \"summary\": {\"files\": 0, \"words\": 0, \"unknown\": 0, "
          "\"filesWithUnknown\": 0, \"failed\": 0}\n}\n";
}

void BatchReport::Finish()
{
    if (kind_ == Kind::Unique)
        out_.Write(UniqueLines());
    QByteArray head;
    QByteArray tail;
    if (kind_ == Kind::Sarif && sarif_.Split(&head, &tail)) {
        // Page by page: a large site's log, joined, was copied several times.
        out_.Write(head);
        const std::vector<QByteArray>& results = sarif_.Results();
        // The last page is followed by the tail instead of a comma, which closes the log.
        for (size_t i = 0; i < results.size(); ++i)
            out_.Write(
                { results[i], i + 1 == results.size() ? QByteArrayView(tail) : QByteArrayView(",\n") });
    } else if (kind_ == Kind::Sarif) {
        out_.Write(sarif_.Document());
    }
    if (kind_ == Kind::Json || kind_ == Kind::UniqueJson) {
        QByteArray doc = "{\n  \"version\": 1,\n  \"files\": " + JsonList(jsonFiles_)
            + ",\n  \"errors\": " + JsonList(jsonErrors_) + ",\n";
        if (kind_ == Kind::Json) {
            // Written page by page, as JsonList would join them.
            if (jsonFindings_.empty()) {
                doc += "  \"findings\": [],\n";
            } else {
                // Writes everything before the findings and then clears it, since `doc` goes on to
                // collect the summary and would otherwise repeat the beginning.
                out_.Write(doc + "  \"findings\": [\n");
                doc.clear();
                for (size_t i = 0; i < jsonFindings_.size(); ++i) {
                    const bool last = i + 1 == jsonFindings_.size();
                    // Only the first finding of a page needs the indent here; WithPath has already
                    // put it before the others. The last page closes the list.
                    out_.Write({ "    ", jsonFindings_[i], last ? "\n  ],\n" : ",\n" });
                }
            }
        } else {
            doc += "  \"unique\": " + UniqueJson() + ",\n";
        }
        // Comes last in both JSON kinds. The totals are those gathered by Add, so files added
        // after this call would not be in them.
        doc += "  \"summary\": {\"files\": " + QByteArray::number(filesChecked_)
            + ", \"words\": " + QByteArray::number(words_) + ", \"unknown\": " + QByteArray::number(unknown_)
            + ", \"filesWithUnknown\": " + QByteArray::number(filesWithUnknown_)
            + ", \"failed\": " + QByteArray::number(failures_) + "}\n}\n";
        out_.Write(doc);
    }
    // Whatever is still below the chunk size leaves the buffer only here.
    out_.Flush();
}

} // namespace vs
