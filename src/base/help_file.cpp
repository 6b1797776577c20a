/*
 * Cuts UTF-8 help text into numbered topics that can be looked up by id, with loaded left false
 * and the reason in error when the file cannot be opened.
 */
#include "base/help_file.h"

#include <QFile>
#include <QRegularExpression>

namespace vs {

// With duplicate ids the first topic wins; the pointer goes into topics and lasts only until that
// list changes.
const HelpTopic* HelpFile::find(int id) const
{
    for (const auto& topic : topics) {
        if (topic.id == id)
            return &topic;
    }
    return nullptr;
}

HelpFile ParseHelpText(const QString& text)
{
    static const QRegularExpression header(QStringLiteral("^@topic\\s+(\\d+)\\s*(.*)$"));
    HelpFile file;
    file.loaded = true;
    HelpTopic* current = nullptr;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const auto match = header.match(line);
        if (match.hasMatch()) {
            file.topics.append({ match.captured(1).toInt(), match.captured(2).trimmed(), {} });
            // Retaken after every append, since growing the list may move the topics.
            current = &file.topics.last();
            continue;
        }
        // Lines before the first header belong to no topic and are dropped.
        if (current)
            current->markdown += line + QLatin1Char('\n');
    }
    for (auto& topic : file.topics)
        topic.markdown = topic.markdown.trimmed();
    return file;
}

HelpFile ReadHelpFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        HelpFile file;
        file.error = f.errorString();
        return file;
    }
    return ParseHelpText(QString::fromUtf8(f.readAll()));
}

} // namespace vs
