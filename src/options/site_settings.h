#pragma once

#include "base/file_writer.h"
#include "options/option_reader.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace vs {

class ProgramEnvironment;

// A site's own settings, kept with its pages in version control.
inline const QString kSiteFileName = QStringLiteral("veriscribe.ini");
// In section "Veriscribe": the site's word list, relative to the file.
inline const QString kSiteWordsKey = QStringLiteral("Words");
// The keys of a project that a site may set: "File Mask" and "Include
// Subdirectories", as a project's section of the settings file holds them.
inline const QString kSiteProjectSection = QStringLiteral("Project");

// The nearest site file for `directory`: in it or in a parent, looking no
// further up than a directory that holds ".git" (the repository's root) or
// the file system's root. Empty when there is none.
QString FindSiteFile(const QString& directory);

// What a site file says. Reading it writes nothing anywhere.
struct SiteSettings {
    QString file; // absolute; empty when there is no site file
    OptionOverrides options; // each with its source, "PATH:LINE"
    std::optional<QString> mask;
    std::optional<bool> subdirectories;
    QString projectSource; // where the mask or subdirectory key stands
    QString wordsFile; // absolute; empty when the site names none
    QString wordsSource;
    // "PATH:LINE: what is wrong". Errors make the file unusable; warnings
    // (an unknown key or section, a key given twice) do not.
    QStringList errors;
    QStringList warnings;

    bool usable() const { return errors.isEmpty(); }
};

// Reads and checks every line of `file`. The options a site may hold are
// the spelling options of OptionTable() whose row allows it; the custom
// dictionary, backups and alerts stay the program's. The word list must lie
// in the site file's directory or below it.
SiteSettings ReadSiteSettings(const QString& file);

// The words of a site word list: one a line, UTF-8, blank lines and lines
// starting with "#" left out. False, with `error` naming the file, when it
// cannot be read or is not UTF-8.
bool ReadSiteWords(const QString& file, QStringList* words, QString* error);

// Add and Undo in the windows, when the person chose the site's list: the
// words appended, one a line, after a line end when the file lacks its last
// one (in the file's own style); taken back out again, each from the last
// line that holds it alone, in one strict rewrite that leaves a file changed
// meanwhile as it is. Both go through the strict writer.
WriteResult AppendSiteWords(const QString& file, const QStringList& words);
WriteResult RemoveSiteWords(const QString& file, const QStringList& words);

// For a run in the windows: the site of the project's `directory` put in
// force in `ctx` (its options over the settings', its word list copied for
// the spelling controls). A site file that cannot be used is shown in a
// warning naming each fault, and the run goes on with the program's settings
// alone. Nothing is written into the site.
void PutSiteInForce(ProgramEnvironment& ctx, const QString& directory);

// What Project Properties says of the site file of `directory`: empty when
// there is none.
QString SiteNotice(const QString& directory);

} // namespace vs
