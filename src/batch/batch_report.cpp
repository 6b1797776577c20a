#include "batch/batch_report.h"

#include <algorithm>
#include <cerrno>
#include <unistd.h>

namespace vs {

namespace {

constexpr qsizetype kSinkChunk = 64 * 1024;

QByteArray JsonStrings(const QStringList& texts)
{
    QByteArray out = "[";
    for (qsizetype i = 0; i < texts.size(); ++i)
        out += (i ? ", " : "") + JsonString(texts[i]);
    return out + "]";
}

void AppendItem(QByteArray& list, const QByteArray& item)
{
    list += list.isEmpty() ? "\n    " : ",\n    ";
    list += item;
}

QByteArray JsonList(const QByteArray& items)
{
    return items.isEmpty() ? QByteArray("[]") : "[" + items + "\n  ]";
}

} // namespace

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
    return out.toUtf8();
}

void LineSink::Write(const QByteArray& lines)
{
    buffer_ += lines;
    if (buffer_.size() >= kSinkChunk)
        Flush();
}

bool LineSink::Flush()
{
    const char* data = buffer_.constData();
    qsizetype left = buffer_.size();
    while (left > 0 && !failed_) {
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

void BatchReport::Add(CheckedFile file)
{
    if (!file.error.isEmpty()) {
        ++failures_;
    } else {
        ++filesChecked_;
        words_ += file.words;
        unknown_ += qint64(file.findings.size());
        if (!file.findings.empty())
            ++filesWithUnknown_;
    }
    switch (kind_) {
    case Kind::Lines: {
        QByteArray lines;
        for (size_t i = 0; i < file.findings.size(); ++i)
            lines += FindingLine(file.path, file.positions[i], file.findings[i], suggest_, color_);
        out_.Write(lines);
        break;
    }
    case Kind::Github: {
        QByteArray lines = file.error.isEmpty() ? QByteArray() : GithubErrorLine(file.path, file.error);
        for (size_t i = 0; i < file.findings.size(); ++i)
            lines += GithubFindingLine(file.path, file.positions[i], file.findings[i], suggest_);
        out_.Write(lines);
        break;
    }
    case Kind::Sarif:
        if (!file.error.isEmpty())
            sarif_.AddError(file.path, file.error);
        for (size_t i = 0; i < file.findings.size(); ++i)
            sarif_.AddFinding(file.path, file.positions[i], file.findings[i], suggest_);
        break;
    case Kind::Json:
        AddJson(file, true);
        break;
    case Kind::Unique:
    case Kind::UniqueJson:
        AddUnique(file);
        if (kind_ == Kind::UniqueJson)
            AddJson(file, false);
        break;
    }
}

void BatchReport::AddJson(const CheckedFile& file, bool withFindings)
{
    if (!file.error.isEmpty()) {
        AppendItem(jsonErrors_,
            "{\"file\": " + JsonString(file.path) + ", \"message\": " + JsonString(file.error) + "}");
        return;
    }
    AppendItem(jsonFiles_,
        "{\"file\": " + JsonString(file.path) + ", \"words\": " + QByteArray::number(file.words)
            + ", \"unknown\": " + QByteArray::number(qint64(file.findings.size())) + "}");
    for (size_t i = 0; withFindings && i < file.findings.size(); ++i) {
        const Finding& f = file.findings[i];
        const FindingPosition& p = file.positions[i];
        QByteArray item = "{\"file\": " + JsonString(file.path) + ", \"line\": " + QByteArray::number(p.line)
            + ", \"column\": " + QByteArray::number(p.column) + ", \"byteOffset\": "
            + QByteArray::number(p.byteOffset) + ", \"byteLength\": " + QByteArray::number(p.byteLength)
            + ", \"word\": " + JsonString(f.word) + ", \"where\": " + JsonString(PlaceName(f))
            + ", \"lang\": " + JsonString(f.lang) + ", \"context\": " + JsonString(f.context);
        if (suggest_)
            item += ", \"suggestions\": " + JsonStrings(f.suggestions);
        AppendItem(jsonFindings_, item + "}");
    }
}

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
    std::stable_sort(sorted.begin(), sorted.end(), [](const UniqueWord& a, const UniqueWord& b) {
        if (a.count != b.count)
            return a.count > b.count;
        return a.word < b.word;
    });
    return sorted;
}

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
    if (kind_ == Kind::Sarif)
        out_.Write(sarif_.Document());
    if (kind_ == Kind::Json || kind_ == Kind::UniqueJson) {
        QByteArray doc = "{\n  \"version\": 1,\n  \"files\": " + JsonList(jsonFiles_)
            + ",\n  \"errors\": " + JsonList(jsonErrors_) + ",\n";
        if (kind_ == Kind::Json)
            doc += "  \"findings\": " + JsonList(jsonFindings_) + ",\n";
        else
            doc += "  \"unique\": " + UniqueJson() + ",\n";
        doc += "  \"summary\": {\"files\": " + QByteArray::number(filesChecked_)
            + ", \"words\": " + QByteArray::number(words_) + ", \"unknown\": " + QByteArray::number(unknown_)
            + ", \"filesWithUnknown\": " + QByteArray::number(filesWithUnknown_)
            + ", \"failed\": " + QByteArray::number(failures_) + "}\n}\n";
        out_.Write(doc);
    }
    out_.Flush();
}

} // namespace vs
