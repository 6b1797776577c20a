/*
 * Finds a project's site file by walking up from a directory, reads its options, project keys and
 * word list name, and puts the result in force for a run. PutSiteInForce drives this:
 * FindSiteFile, then ReadSiteSettings, then a private copy of the word list, and only when all of
 * that succeeds do the options reach the ProgramEnvironment, where OptionReader picks them up.
 * SiteNotice takes the same first two steps but only describes the outcome. AppendSiteWords and
 * RemoveSiteWords edit the site's own list and leave the run's copy alone.
 */
#include "options/site_settings.h"

#include "base/desktop.h"
#include "base/file_writer.h"
#include "base/program_environment.h"
#include "base/settings_store.h"
#include "base/text_encoding.h"
#include "options/option_keys.h"
#include "options/option_table.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace vs {

namespace {

const QString kIncludeSubdirectories = QStringLiteral("Include Subdirectories");
const QString kFileMask = QStringLiteral("File Mask");

// The slash keeps neighbours apart: "/web/site-old/a.txt" starts with "/web/site" but not with
// "/web/site/". The directory itself counts as inside. Both paths must be in the same canonical
// form, since this compares text only.
bool Inside(const QString& path, const QString& directory)
{
    return path == directory || path.startsWith(directory + QLatin1Char('/'));
}

// Fills a SiteSettings from its file in one pass over the entries. It goes on after a fault, so
// that the user gets the whole list at once. Values taken before or after a fault stay in the
// struct; callers must look at the errors before using them.
class SiteReader {
public:
    explicit SiteReader(SiteSettings& site)
        : site_(site)
    {
    }

    void Read()
    {
        SettingsStore store(site_.file);
        const QString reason = store.UnreadableReason();
        if (!reason.isEmpty()) {
            site_.errors << QCoreApplication::translate("vs::SiteSettings", "%1: cannot be read (%2)")
                                .arg(site_.file, reason);
            // With no entries to go through, this single error stands for the whole file.
            return;
        }
        for (const SettingsStore::Entry& entry : store.Entries())
            Take(entry);
    }

private:
    QString Where(int line) const { return QStringLiteral("%1:%2").arg(site_.file).arg(line); }
    // Kept beside each value, so that a message can name the file and line it came from.
    QString Source(int line) const
    {
        return QCoreApplication::translate("vs::SiteSettings", "site file %1").arg(Where(line));
    }
    // One error is enough for PutSiteInForce to reject the whole site file; a warning does not
    // stop it.
    void Error(int line, const QString& text) { site_.errors << Where(line) + QStringLiteral(": ") + text; }
    void Warn(int line, const QString& text) { site_.warnings << Where(line) + QStringLiteral(": ") + text; }

    bool IsSection(const QString& section, const QString& name) const
    {
        return section.compare(name, Qt::CaseInsensitive) == 0;
    }

    // Headings and stray lines are dealt with first, then keys by section. The repeat check comes
    // before the value is looked at, so a bad value on a repeated line gives a warning, not an
    // error.
    void Take(const SettingsStore::Entry& entry)
    {
        switch (entry.kind) {
        case SettingsStore::Entry::Section:
            // Only the heading is reported for an unknown section; its keys are then passed over
            // in silence, giving one warning instead of one per line.
            if (!IsSection(entry.section, kOptionsSection) && !IsSection(entry.section, kSiteProjectSection))
                Warn(entry.line,
                    QCoreApplication::translate("vs::SiteSettings", "unknown section [%1], not read")
                        .arg(entry.section));
            else if (!entry.counts)
                Warn(entry.line,
                    QCoreApplication::translate(
                        "vs::SiteSettings", "section [%1] given twice: only the first is read")
                        .arg(entry.section));
            return;
        case SettingsStore::Entry::Stray:
            Error(entry.line,
                QCoreApplication::translate("vs::SiteSettings", "not a KEY=VALUE line: '%1'")
                    .arg(entry.value));
            return;
        case SettingsStore::Entry::Key:
            break;
        }
        if (entry.section.isEmpty()) {
            Error(entry.line,
                QCoreApplication::translate("vs::SiteSettings", "'%1' stands before any section")
                    .arg(entry.key));
            return;
        }
        const bool options = IsSection(entry.section, kOptionsSection);
        if (!options && !IsSection(entry.section, kSiteProjectSection))
            return; // its section is warned about
        // The first line wins, so with "Yes" on one line and "No" on a later one, "Yes" stays.
        if (!entry.counts) {
            Warn(entry.line,
                QCoreApplication::translate("vs::SiteSettings", "'%1' given again: an earlier line counts")
                    .arg(entry.key));
            return;
        }
        if (options)
            TakeOption(entry);
        else
            TakeProjectKey(entry);
    }

    void TakeOption(const SettingsStore::Entry& entry)
    {
        // The word list key has no row in the option table, so it must be caught before the
        // lookup, which would call it unknown.
        if (entry.key.compare(kSiteWordsKey, Qt::CaseInsensitive) == 0) {
            TakeWords(entry);
            return;
        }
        const OptionRow* row = FindOptionRow(entry.key);
        if (!row) {
            Warn(entry.line,
                QCoreApplication::translate("vs::SiteSettings", "unknown key '%1', not read").arg(entry.key));
            return;
        }
        if (!row->inSiteFile) {
            Error(entry.line,
                QCoreApplication::translate("vs::SiteSettings",
                    "'%1' belongs to the program's own settings; a site file may not set it")
                    .arg(row->key));
            return;
        }
        QString error;
        const QString value = OptionValueFor(*row, entry.value, &error);
        // The test is on `error`, because an empty value alone does not show a refusal.
        if (!error.isEmpty()) {
            Error(entry.line, error);
            return;
        }
        // The key takes the form OptionReader::read looks up, and the value the table's spelling:
        // "no" in the file is stored as "No", which checked() needs for an exact match.
        site_.options.insert(OverrideKey(row->key), { value, Source(entry.line) });
    }

    void TakeProjectKey(const SettingsStore::Entry& entry)
    {
        if (entry.key.compare(kFileMask, Qt::CaseInsensitive) == 0) {
            if (entry.value.trimmed().isEmpty()) {
                Error(entry.line,
                    QCoreApplication::translate("vs::SiteSettings", "'%1' is empty").arg(kFileMask));
                return;
            }
            site_.mask = entry.value.trimmed();
        } else if (entry.key.compare(kIncludeSubdirectories, Qt::CaseInsensitive) == 0) {
            if (entry.value.compare(kYes, Qt::CaseInsensitive) != 0
                && entry.value.compare(kNo, Qt::CaseInsensitive) != 0) {
                Error(entry.line,
                    QCoreApplication::translate("vs::SiteSettings", "'%1' takes 'Yes' or 'No', not '%2'")
                        .arg(kIncludeSubdirectories, entry.value));
                return;
            }
            site_.subdirectories = entry.value.compare(kYes, Qt::CaseInsensitive) == 0;
        } else {
            Warn(entry.line,
                QCoreApplication::translate("vs::SiteSettings", "unknown key '%1', not read").arg(entry.key));
            return;
        }
        // Reached only by an accepted key; when both project keys are given, this names the later
        // line.
        site_.projectSource = Source(entry.line);
    }

    // Each check relies on the one before it: the canonical path is empty for a file that does not
    // exist, so existence is settled before the place is judged.
    void TakeWords(const SettingsStore::Entry& entry)
    {
        if (entry.value.trimmed().isEmpty()) {
            Error(entry.line,
                QCoreApplication::translate("vs::SiteSettings", "'%1' names no file").arg(kSiteWordsKey));
            return;
        }
        const QDir siteDir = QFileInfo(site_.file).absoluteDir();
        // A relative name starts from the site file's directory, not the current one, so the
        // result does not depend on where the program was started.
        const QString path = QDir::cleanPath(siteDir.absoluteFilePath(entry.value.trimmed()));
        const QFileInfo info(path);
        if (!info.exists()) {
            Error(entry.line,
                QCoreApplication::translate("vs::SiteSettings", "the word list '%1' does not exist (%2)")
                    .arg(entry.value, path));
            return;
        }
        // The windows may add words to it: it must be the site's own file.
        const QString real = info.canonicalFilePath();
        // Canonical paths follow symbolic links and "..", so a link inside the directory that
        // leads elsewhere is refused, and a site directory that is itself reached through a link
        // still matches.
        if (!Inside(real, siteDir.canonicalPath())) {
            Error(entry.line,
                QCoreApplication::translate(
                    "vs::SiteSettings", "the word list '%1' lies outside the site file's directory")
                    .arg(entry.value));
            return;
        }
        // The name "." passes the check above, as the directory counts as inside itself; it stops
        // here.
        if (!info.isFile()) {
            Error(entry.line,
                QCoreApplication::translate("vs::SiteSettings", "the word list '%1' is not a file")
                    .arg(entry.value));
            return;
        }
        // The path as named is kept, not the canonical one, so messages show the name the user
        // knows.
        site_.wordsFile = path;
        site_.wordsSource = Source(entry.line);
    }

    SiteSettings& site_;
};

} // namespace

// Looks in the given directory and then in each parent, and the nearest site file wins. An empty
// result means none was found. Callers turn away a blank directory first.
QString FindSiteFile(const QString& directory)
{
    QDir dir(QFileInfo(directory).absoluteFilePath());
    for (;;) {
        const QString candidate = dir.filePath(kSiteFileName);
        // The site file is tested before ".git", so one in the repository's top directory is still
        // found, while one above it is not.
        if (QFileInfo::exists(candidate))
            return QDir::cleanPath(candidate);
        // ".git" is a directory, or a file in a worktree or submodule.
        if (QFileInfo::exists(dir.filePath(QStringLiteral(".git"))) || !dir.cdUp())
            return {};
    }
}

SiteSettings ReadSiteSettings(const QString& file)
{
    SiteSettings site;
    // An absolute path keeps messages and the word list's directory right if the current directory
    // changes later.
    site.file = QFileInfo(file).absoluteFilePath();
    SiteReader(site).Read();
    return site;
}

// Gives the distinct words in file order. Blank lines and lines starting with "#" are skipped. On
// failure `error` is set and `words` keeps what it held.
bool ReadSiteWords(const QString& file, QStringList* words, QString* error)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        *error = QCoreApplication::translate("vs::SiteSettings", "the word list %1 cannot be read (%2)")
                     .arg(file, in.errorString());
        return false;
    }
    QByteArray bytes = in.readAll();
    // The byte order mark is valid UTF-8, so it would pass the next check and stick to the first
    // word.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    if (!IsValidUtf8(bytes)) {
        *error
            = QCoreApplication::translate("vs::SiteSettings", "the word list %1 is not UTF-8 text").arg(file);
        return false;
    }
    words->clear();
    QSet<QString> seen;
    for (const QString& line : QString::fromUtf8(bytes).split(QLatin1Char('\n'))) {
        const QString word = line.trimmed();
        // Trimming has already removed the "\r" of CRLF lines. Repeats are matched with case:
        // "Qt", "#note", "Qt", "qt" gives "Qt" and "qt".
        if (word.isEmpty() || word.startsWith(QLatin1Char('#')) || seen.contains(word))
            continue;
        seen.insert(word);
        *words << word;
    }
    return true;
}

namespace {

// The site's words as a custom list of the program's own, so that the
// controls load them the way they load any list and the site's file is
// only ever read.
bool CopySiteWords(ProgramEnvironment& ctx, const QString& words, QString* error)
{
    QStringList list;
    if (!ReadSiteWords(words, &list, error))
        return false;
    // The directory is made once and used again by later runs, so each run replaces the same
    // "site.vtc".
    if (!ctx.siteWordsDir || !ctx.siteWordsDir->isValid())
        ctx.siteWordsDir = std::make_shared<QTemporaryDir>();
    QByteArray bytes;
    for (const QString& word : list)
        bytes += word.toUtf8() + "\r\n";
    const QString copy = ctx.siteWordsDir->filePath(QStringLiteral("site.vtc"));
    // Asked again because creating the directory may have failed just now; its own error text then
    // becomes the message.
    const WriteResult written = ctx.siteWordsDir->isValid()
        ? WriteFileAtomically(copy, bytes)
        : WriteResult { false, 0, ctx.siteWordsDir->errorString(), false };
    if (!written.ok) {
        *error = QCoreApplication::translate(
            "vs::SiteSettings", "the word list %1 could not be copied for the run (%2)")
                     .arg(words, written.message);
        return false;
    }
    // Set last, so a path here means that the copy was fully written.
    ctx.siteWordsCopy = copy;
    return true;
}

} // namespace

namespace {

QByteArray LineEndOf(const QByteArray& bytes)
{
    // The first line end decides for the file. In "a\r\nb" nl is 2 and the byte before it is "\r",
    // giving CRLF. Without a newline nl is -1, and the nl > 0 test avoids reading before the start
    // and gives "\n".
    const qsizetype nl = bytes.indexOf('\n');
    return nl > 0 && bytes[nl - 1] == '\r' ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\n");
}

WriteResult ReadWhole(const QString& file, QByteArray* bytes)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return { false, 0, in.errorString(), false };
    *bytes = in.readAll();
    return {};
}

} // namespace

// The file is read first only to learn its line end and whether its last line is finished; the
// existing bytes are not rewritten.
WriteResult AppendSiteWords(const QString& file, const QStringList& words)
{
    QByteArray bytes;
    if (const WriteResult read = ReadWhole(file, &bytes); !read.ok)
        return read;
    const QByteArray eol = LineEndOf(bytes);
    // An unfinished last line is closed first: "foo" plus "bar" becomes "foo\nbar\n", where a
    // plain append would make "foobar".
    QByteArray added = bytes.isEmpty() || bytes.endsWith('\n') ? QByteArray() : eol;
    for (const QString& word : words)
        added += word.toUtf8() + eol;
    return AppendToFile(file, added);
}

WriteResult RemoveSiteWords(const QString& file, const QStringList& words)
{
    QByteArray bytes;
    if (const WriteResult read = ReadWhole(file, &bytes); !read.ok)
        return read;
    // Splitting at "\n" alone leaves each "\r" on its line, so the join below gives back the
    // untouched lines byte for byte, the final newline included.
    QList<QByteArray> lines = bytes.split('\n');
    for (const QString& word : words) {
        const QByteArray wanted = word.toUtf8();
        // Searched from the end, and one line goes per listed word, so taking back an addition
        // leaves an earlier line of the same word: "Foo", "bar", "Foo" without "Foo" is "Foo",
        // "bar".
        for (qsizetype i = lines.size() - 1; i >= 0; --i) {
            if (lines[i].trimmed() == wanted) {
                lines.removeAt(i);
                break;
            }
        }
    }
    const QByteArray kept = lines.join('\n');
    // No listed word was found, so the file is not touched and the call counts as a success.
    if (kept == bytes)
        return {};
    // The check gets the bytes as they were read, not the new ones, because the removal was worked
    // out from them.
    return WriteFileAtomically(file, kept, [bytes](int fd) { return HoldsExactly(fd, bytes); });
}

// All or nothing: the site's options and words are used together or not at all. Call it before the
// run reads its options, and again for each new directory.
void PutSiteInForce(ProgramEnvironment& ctx, const QString& directory)
{
    // Cleared before anything can return, so a directory without a usable site file does not
    // inherit the previous project's settings.
    ctx.siteOptions.clear();
    ctx.siteWords.clear();
    ctx.siteWordsCopy.clear();
    const QString file = directory.trimmed().isEmpty() ? QString() : FindSiteFile(directory.trimmed());
    if (file.isEmpty())
        return;
    const SiteSettings site = ReadSiteSettings(file);
    QStringList faults = site.errors;
    QString error;
    // The copy is tried only when the file had no errors, and its failure counts as one more
    // fault, so options never come into force without the words they were given with.
    if (faults.isEmpty() && !site.wordsFile.isEmpty() && !CopySiteWords(ctx, site.wordsFile, &error))
        faults << error;
    if (!faults.isEmpty()) {
        ShowWarning(ctx.desktop,
            QCoreApplication::translate("vs::SiteSettings",
                "The site file %1 cannot be used:\n\n%2\n\nThe run goes on with the program's settings.")
                .arg(site.file, faults.join(QLatin1Char('\n'))));
        return;
    }
    ctx.siteOptions = site.options;
    // This is the site's own list; siteWordsCopy, already set by CopySiteWords, is the copy the
    // controls load.
    ctx.siteWords = site.wordsFile;
}

// Changes nothing in the program, so it can be called before any run. An empty result means there
// is no site file to speak of, and of several errors only the first is quoted.
QString SiteNotice(const QString& directory)
{
    const QString file = directory.trimmed().isEmpty() ? QString() : FindSiteFile(directory.trimmed());
    if (file.isEmpty())
        return {};
    const SiteSettings site = ReadSiteSettings(file);
    if (!site.usable())
        return QCoreApplication::translate("vs::SiteSettings",
            "The site file %1 cannot be used (%2); runs of this project use the program's settings.")
            .arg(site.file, site.errors.first());
    if (site.wordsFile.isEmpty())
        return QCoreApplication::translate(
            "vs::SiteSettings", "The site file %1 holds settings for this project; its runs use them.")
            .arg(site.file);
    return QCoreApplication::translate("vs::SiteSettings",
        "The site file %1 holds settings for this project and names the word list %2; its runs use "
        "both.")
        .arg(site.file, site.wordsFile);
}

} // namespace vs
