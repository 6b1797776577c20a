#pragma once

#include <QList>
#include <QString>

namespace vs {

// SPELL.HLP: numbered topics, each opened by a line "@topic N Title" and
// followed by its text in Markdown, up to the next "@topic" line.
struct HelpTopic {
    int id = 0;
    QString title;
    QString markdown;
};

struct HelpFile {
    bool loaded = false;
    QString error; // why the file could not be read
    QList<HelpTopic> topics;

    const HelpTopic* find(int id) const;
};

HelpFile ReadHelpFile(const QString& path);
HelpFile ParseHelpText(const QString& text);

} // namespace vs
