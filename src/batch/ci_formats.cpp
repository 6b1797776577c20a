/*
 * Writes findings and errors as GitHub workflow commands or as parts of one SARIF log. GitHub
 * lines are complete as soon as they are built. A SARIF result starts in SarifLog::Result with a
 * mark where the page's URI belongs, WithPath puts the URI in, and AddResults keeps the finished
 * bytes. Document then sets those bytes into the frame that Frame writes around an empty list, so
 * results are never parsed or written a second time. Errors go into the frame itself, as
 * notifications.
 */
#include "batch/ci_formats.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace vs {

namespace {

// Stands both in the rule that Driver declares and in each result; the two must agree.
const QString kRuleId = QStringLiteral("unknown-word");
// Where a result's URI goes: no artifact URI is a lone control character.
const QString kUriMark = QStringLiteral("\x01");
// The mark as the JSON writer puts it, quotes included, so it must change together with kUriMark.
// The quotes make it match a whole string value, not a part of some longer text.
constexpr QByteArrayView kWrittenUriMark = "\"\\u0001\"";
// The results stand at this depth of the log, each line indented so.
constexpr qsizetype kResultIndent = 16;

QJsonObject ArtifactLocation(const QString& path)
{
    return QJsonObject { { QStringLiteral("uri"), SarifUri(path) } };
}

// Used for findings, whose bytes must fit a page at any path; errors know their path and use
// ArtifactLocation.
QJsonObject MarkedLocation()
{
    return QJsonObject { { QStringLiteral("uri"), kUriMark } };
}

QJsonObject Message(const QString& text)
{
    return QJsonObject { { QStringLiteral("text"), text } };
}

// One suggestion as an edit of the page's bytes. For "teh" at byte offset 120 with length 3, bytes
// 120 to 122 are deleted and "the" is inserted. The fix carries a URI mark of its own, which
// WithPath must fill in as well.
QJsonObject Fix(const FindingPosition& position, const QString& suggestion)
{
    const QJsonObject deleted { { QStringLiteral("byteOffset"), position.byteOffset },
        { QStringLiteral("byteLength"), position.byteLength } };
    const QJsonObject replacement { { QStringLiteral("deletedRegion"), deleted },
        { QStringLiteral("insertedContent"), Message(suggestion) } };
    const QJsonObject change { { QStringLiteral("artifactLocation"), MarkedLocation() },
        { QStringLiteral("replacements"), QJsonArray { replacement } } };
    return QJsonObject { { QStringLiteral("description"),
                             Message(QStringLiteral("Replace with '%1'").arg(suggestion)) },
        { QStringLiteral("artifactChanges"), QJsonArray { change } } };
}

QJsonObject Driver()
{
    // The only rule, so it has index 0 in the list, which is the `ruleIndex` that Result writes.
    const QJsonObject rule { { QStringLiteral("id"), kRuleId },
        { QStringLiteral("name"), QStringLiteral("UnknownWord") },
        { QStringLiteral("shortDescription"),
            Message(QStringLiteral("A word that no dictionary in use knows")) },
        { QStringLiteral("defaultConfiguration"),
            QJsonObject { { QStringLiteral("level"), QStringLiteral("warning") } } } };
    return QJsonObject { { QStringLiteral("name"), QStringLiteral("veriscribe") },
        { QStringLiteral("fullName"), QStringLiteral("HTML Veriscribe") },
        { QStringLiteral("version"), QStringLiteral(VERISCRIBE_VERSION_TEXT) },
        { QStringLiteral("semanticVersion"), QStringLiteral(VERISCRIBE_VERSION_TEXT) },
        { QStringLiteral("rules"), QJsonArray { rule } } };
}

// Adds, for example, " (suggestions: their, there)". The text is not escaped yet; the caller must
// do that with the whole message.
QString WithSuggestions(const QString& message, const Finding& finding, bool withSuggestions)
{
    if (!withSuggestions || finding.suggestions.isEmpty())
        return message;
    return message + QStringLiteral(" (suggestions: ") + finding.suggestions.join(QStringLiteral(", "))
        + QLatin1Char(')');
}

} // namespace

QString GithubEscapeData(const QString& text)
{
    QString out = text;
    // The percent sign goes first, or the ones added below would be escaped again. "50%" with a
    // line feed becomes "50%25%0A"; in the other order the line feed would end up as "%250A".
    out.replace(QLatin1Char('%'), QLatin1String("%25"));
    out.replace(QLatin1Char('\r'), QLatin1String("%0D"));
    out.replace(QLatin1Char('\n'), QLatin1String("%0A"));
    return out;
}

// Properties are parted by commas and closed by "::", so both characters need escaping here,
// though not in a message. "a,b:c.htm" becomes "a%2Cb%3Ac.htm".
QString GithubEscapeProperty(const QString& text)
{
    QString out = GithubEscapeData(text);
    out.replace(QLatin1Char(':'), QLatin1String("%3A"));
    out.replace(QLatin1Char(','), QLatin1String("%2C"));
    return out;
}

QByteArray GithubFindingLine(
    const QString& path, const FindingPosition& position, const Finding& finding, bool withSuggestions)
{
    // The escaping covers the message with its suggestions, so no line end in a word can split the
    // command or begin another one.
    return (QStringLiteral("::warning file=") + GithubEscapeProperty(path) + QStringLiteral(",line=")
        + QString::number(position.line) + QStringLiteral(",col=") + QString::number(position.column)
        + QStringLiteral("::")
        + GithubEscapeData(WithSuggestions(FindingMessage(finding), finding, withSuggestions))
        + QLatin1Char('\n'))
        .toUtf8();
}

QByteArray GithubErrorLine(const QString& path, const QString& message)
{
    // The leading space belongs to the property: without a path the line starts "::error::".
    const QString properties
        = path.isEmpty() ? QString() : QStringLiteral(" file=") + GithubEscapeProperty(path);
    return (QStringLiteral("::error") + properties + QStringLiteral("::") + GithubEscapeData(message)
        + QLatin1Char('\n'))
        .toUtf8();
}

// One result, indented for its place in the log but with neither a separator nor a line end after
// it. It uses no state of the log, and the path is still missing.
QByteArray SarifLog::Result(const FindingPosition& position, const Finding& finding, bool withSuggestions)
{
    const QJsonObject region { { QStringLiteral("startLine"), position.line },
        { QStringLiteral("startColumn"), position.column },
        { QStringLiteral("byteOffset"), position.byteOffset },
        { QStringLiteral("byteLength"), position.byteLength } };
    const QJsonObject physical { { QStringLiteral("artifactLocation"), MarkedLocation() },
        { QStringLiteral("region"), region } };
    QJsonObject result { { QStringLiteral("ruleId"), kRuleId }, { QStringLiteral("ruleIndex"), 0 },
        { QStringLiteral("level"), QStringLiteral("warning") },
        { QStringLiteral("message"), Message(FindingMessage(finding)) },
        { QStringLiteral("locations"),
            QJsonArray { QJsonObject { { QStringLiteral("physicalLocation"), physical } } } } };
    // Each suggestion becomes a fix of its own, as they are alternatives. With none, "fixes" is
    // left out instead of being written empty.
    if (withSuggestions && !finding.suggestions.isEmpty()) {
        QJsonArray fixes;
        for (const QString& suggestion : finding.suggestions)
            fixes.append(Fix(position, suggestion));
        result.insert(QStringLiteral("fixes"), fixes);
    }
    // Written alone, then indented as the log's own writer indents it there.
    QByteArray alone = QJsonDocument(result).toJson(QJsonDocument::Indented);
    // Otherwise the loop below would put an indent after it, leaving a line of blanks behind the
    // result.
    alone.chop(1); // its line end
    const QByteArray indent(kResultIndent, ' ');
    QByteArray placed = indent;
    // An estimate of the room the indents need; a longer result still fits, as the array grows.
    placed.reserve(alone.size() * 5 / 4);
    // Line ends inside strings are escaped in JSON, so those met here lie between tokens, and
    // indenting after them changes no text.
    for (const char c : std::as_const(alone)) {
        placed += c;
        if (c == '\n')
            placed += indent;
    }
    return placed;
}

QByteArray SarifLog::WithPath(const QByteArray& result, const QString& path)
{
    // The URI is percent-encoded ASCII, which a JSON string holds as it is.
    QByteArray placed = result;
    // Replaces every mark, not just the first: a result with two fixes holds three.
    return placed.replace(kWrittenUriMark, '"' + SarifUri(path).toUtf8() + '"');
}

void SarifLog::AddResults(const QByteArray& results)
{
    // An empty entry would leave two commas in a row in Document. An entry that holds several
    // results must bring the separators between them, since Document adds them between entries
    // only.
    if (!results.isEmpty())
        results_.push_back(results);
}

// An error without a path gets no location. Any error also makes Frame write the run as not
// successful.
void SarifLog::AddError(const QString& path, const QString& message)
{
    QJsonObject notification { { QStringLiteral("level"), QStringLiteral("error") },
        { QStringLiteral("message"), Message(message) } };
    if (!path.isEmpty()) {
        const QJsonObject physical { { QStringLiteral("artifactLocation"), ArtifactLocation(path) } };
        notification.insert(QStringLiteral("locations"),
            QJsonArray { QJsonObject { { QStringLiteral("physicalLocation"), physical } } });
    }
    notifications_.append(notification);
}

QByteArray SarifLog::Frame() const
{
    // Only errors count here; findings leave the run successful.
    QJsonObject invocation { { QStringLiteral("executionSuccessful"), notifications_.isEmpty() } };
    if (!notifications_.isEmpty())
        invocation.insert(QStringLiteral("toolExecutionNotifications"), notifications_);
    const QJsonObject run { { QStringLiteral("tool"),
                                QJsonObject { { QStringLiteral("driver"), Driver() } } },
        { QStringLiteral("columnKind"), QStringLiteral("unicodeCodePoints") },
        { QStringLiteral("invocations"), QJsonArray { invocation } },
        { QStringLiteral("results"), QJsonArray() } };
    const QJsonObject log {
        { QStringLiteral("$schema"), QStringLiteral("https://json.schemastore.org/sarif-2.1.0.json") },
        { QStringLiteral("version"), QStringLiteral("2.1.0") }, { QStringLiteral("runs"), QJsonArray { run } }
    };
    return QJsonDocument(log).toJson(QJsonDocument::Indented);
}

// Cuts the frame into what stands before and after the results. It returns false, with both
// outputs untouched, when there are no results or the empty list is not found.
bool SarifLog::Split(QByteArray* head, QByteArray* tail) const
{
    if (results_.empty())
        return false;
    // The results go in where the writer put an empty list.
    const QByteArray document = Frame();
    // The bracket closes one level above the results, so at 16 - 4 = 12 spaces. This must match
    // the writer's layout of an empty list to the byte.
    const QByteArray empty = "\"results\": [\n" + QByteArray(kResultIndent - 4, ' ') + "]";
    // An error message cannot be taken for this text, because quotes and line ends inside a string
    // are escaped.
    const qsizetype at = document.indexOf(empty);
    if (at < 0)
        return false;
    *head = document.left(at) + "\"results\": [\n";
    *tail = "\n" + QByteArray(kResultIndent - 4, ' ') + "]" + document.sliced(at + empty.size());
    return true;
}

QByteArray SarifLog::Document() const
{
    QByteArray head;
    QByteArray tail;
    // Without results the frame is already the complete document, with its empty list.
    if (!Split(&head, &tail))
        return Frame();
    QByteArray document = head;
    for (size_t i = 0; i < results_.size(); ++i) {
        // The separator goes before every entry but the first, since JSON allows no comma after
        // the last.
        if (i > 0)
            document += ",\n";
        document += results_[i];
    }
    return document + tail;
}

QString SarifUri(const QString& path)
{
    if (path.startsWith(QLatin1Char('/')))
        return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
    return QString::fromLatin1(QUrl::toPercentEncoding(path, "/"));
}

} // namespace vs
