/*
 * Reads and writes an INI file while keeping its comments, blank lines, spelling and line ends.
 * The file is held as a list of raw lines, with two lookup tables that map folded section and key
 * names to line numbers. Reads and changes first call refresh, which parses again only when the
 * file on disk looks different; changes then edit the lines, rebuild the tables if lines moved,
 * and save the whole list.
 */
#include "shell/settings_store.h"

#include "shell/desktop.h"

#include <QFile>
#include <sys/stat.h>

namespace vs {

namespace {

const QByteArray kBom("\xEF\xBB\xBF");

// Names are compared in this form, so " Main " and "MAIN" are the same section or key.
QString fold(const QString& name)
{
    return name.trimmed().toCaseFolded();
}

// A line feed cannot occur in a name parsed from a single line, so the pair "ab", "c" never
// collides with "a", "bc".
QString keyIndex(const QString& foldedSection, const QString& foldedKey)
{
    return foldedSection + QLatin1Char('\n') + foldedKey;
}

// Unlike trimmed(), this strips spaces and tabs only; other white space at the ends of a value,
// such as a no-break space, belongs to the value.
QString trimBlanks(const QString& text)
{
    qsizetype start = 0, end = text.size();
    while (start < end && (text[start] == QLatin1Char(' ') || text[start] == QLatin1Char('\t')))
        ++start;
    while (end > start && (text[end - 1] == QLatin1Char(' ') || text[end - 1] == QLatin1Char('\t')))
        --end;
    return text.mid(start, end - start);
}

// A value must stay on its own line whatever it holds.
QString singleLine(QString value)
{
    value.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return value;
}

} // namespace

SettingsStore::SettingsStore(QString iniFile, Desktop* desktop) : iniFile_(std::move(iniFile)), desktop_(desktop) {}

// When stat fails for whatever reason, the identity stays at its defaults with exists false, and
// refresh then parses empty input.
SettingsStore::Identity SettingsStore::identityOnDisk() const
{
    struct stat st {};
    Identity id;
    if (::stat(QFile::encodeName(iniFile_).constData(), &st) != 0)
        return id;
    id.exists = true;
    id.size = st.st_size;
    // Widened to 64 bits before multiplying; 2 s and 5 ns become 2000000005.
    id.mtimeNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    id.ctimeNs = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    id.inode = st.st_ino;
    id.device = st.st_dev;
    return id;
}

void SettingsStore::refresh()
{
    // Taken before the file is read: if the file changes during the read, the remembered identity
    // is the older one and the next refresh notices the difference.
    const Identity now = identityOnDisk();
    if (loaded_ && now == identity_)
        return;
    QByteArray bytes;
    if (now.exists) {
        QFile f(iniFile_);
        if (f.open(QIODevice::ReadOnly))
            bytes = f.readAll();
    }
    parse(bytes);
    identity_ = now;
    loaded_ = true;
}

// Cuts the input into lines whose raw text and line end together give back the exact bytes. Lines
// that are neither a section nor a key keep their default kind and are carried along unchanged.
void SettingsStore::parse(const QByteArray& input)
{
    ++parseCount_;
    lines_.clear();
    bom_.clear();
    QByteArrayView bytes(input);
    if (bytes.startsWith(kBom)) {
        bom_ = kBom;
        bytes = bytes.sliced(kBom.size());
    }
    qsizetype pos = 0;
    while (pos < bytes.size()) {
        qsizetype nl = bytes.indexOf('\n', pos);
        Line line;
        if (nl < 0) {
            // The last line may lack a line end; its eol then stays empty, so saving does not add
            // one.
            line.raw = bytes.sliced(pos).toByteArray();
            pos = bytes.size();
        } else {
            // For "a=1\r\n" at position 0, nl is 4 and end steps back to 3: raw is "a=1" and eol
            // is "\r\n".
            qsizetype end = nl;
            if (end > pos && bytes[end - 1] == '\r')
                --end;
            line.raw = bytes.sliced(pos, end - pos).toByteArray();
            line.eol = bytes.sliced(end, nl + 1 - end).toByteArray();
            pos = nl + 1;
        }
        const QString text = QString::fromUtf8(line.raw);
        const QString trimmed = text.trimmed();
        if (trimmed.startsWith(QLatin1Char('['))) {
            // A header without its closing bracket still counts: "[Main" has close set to 5, and
            // mid(1, 4) gives "Main".
            qsizetype close = trimmed.indexOf(QLatin1Char(']'));
            if (close < 0)
                close = trimmed.size();
            line.kind = Line::Section;
            line.name = fold(trimmed.mid(1, close - 1));
        } else if (!trimmed.startsWith(QLatin1Char(';')) && !trimmed.startsWith(QLatin1Char('#'))) {
            const qsizetype eq = text.indexOf(QLatin1Char('='));
            // A line with nothing but blanks before the equals sign is no key, yet it stays in the
            // file.
            if (eq > 0 && !text.left(eq).trimmed().isEmpty()) {
                line.kind = Line::Key;
                line.name = fold(text.left(eq));
                line.value = trimBlanks(text.mid(eq + 1));
            }
        }
        lines_.append(std::move(line));
    }
    index();
}

// The tables hold line numbers, so every insertion or removal in lines_ must be followed by this
// call before the next lookup. Of duplicate keys in a section the first wins, and keys above the
// first header are not found at all.
void SettingsStore::index()
{
    sections_.clear();
    keys_.clear();
    QString current;
    bool inSection = false;
    bool firstOccurrence = false;
    for (int i = 0; i < lines_.size(); ++i) {
        const Line& line = lines_[i];
        if (line.kind == Line::Section) {
            current = line.name;
            inSection = true;
            // Only the first of duplicate sections is read.
            firstOccurrence = !sections_.contains(current);
            if (firstOccurrence)
                sections_.insert(current, i);
        } else if (line.kind == Line::Key && inSection && firstOccurrence) {
            const QString k = keyIndex(current, line.name);
            if (!keys_.contains(k))
                keys_.insert(k, i);
        }
    }
}

int SettingsStore::findSection(const QString& folded) const
{
    return sections_.value(folded, -1);
}

int SettingsStore::findKey(int sectionLine, const QString& folded) const
{
    if (sectionLine < 0)
        return -1;
    return keys_.value(keyIndex(lines_[sectionLine].name, folded), -1);
}

// Gives the line after the section's last one: the next header, or lines_.size() for the final
// section. sectionLine must be a valid header line.
int SettingsStore::sectionEnd(int sectionLine) const
{
    int i = sectionLine + 1;
    while (i < lines_.size() && lines_[i].kind != Line::Section)
        ++i;
    return i;
}

// Added lines follow the first line end found in the file, so a CR LF file gets CR LF; a file
// without line ends gets LF.
QByteArray SettingsStore::newLineEnd() const
{
    for (const Line& line : lines_) {
        if (!line.eol.isEmpty())
            return line.eol;
    }
    return QByteArrayLiteral("\n");
}

// The default stands in only for a missing key; a key with nothing after its equals sign returns
// an empty string.
QString SettingsStore::ReadINI(const QString& section, const QString& key, const QString& defaultValue)
{
    refresh();
    const int line = findKey(findSection(fold(section)), fold(key));
    return line < 0 ? defaultValue : lines_[line].value;
}

void SettingsStore::WriteINI(const QString& section, const QString& key, const QString& value)
{
    // Picks up changes made to the file by others since the last load, so that saving the whole
    // list does not undo them.
    refresh();
    const QByteArray eol = newLineEnd();
    const QString folded = fold(key);
    const QString text = singleLine(value);
    const int sectionLine = findSection(fold(section));
    const int keyLine = findKey(sectionLine, folded);

    if (keyLine >= 0) {
        Line& line = lines_[keyLine];
        // Keep the key's spelling and position as the file has them.
        const QByteArray name = line.raw.left(line.raw.indexOf('='));
        line.raw = name + '=' + text.toUtf8();
        // The file gets the text with its outer blanks, memory the trimmed form, which is what
        // parsing the file again would give.
        line.value = trimBlanks(text);
    } else {
        Line entry;
        entry.kind = Line::Key;
        entry.name = folded;
        entry.value = trimBlanks(text);
        entry.raw = key.trimmed().toUtf8() + '=' + text.toUtf8();
        entry.eol = eol;
        int at;
        if (sectionLine >= 0) {
            // After the section's last non-blank line.
            at = sectionEnd(sectionLine);
            while (at - 1 > sectionLine && lines_[at - 1].raw.trimmed().isEmpty())
                --at;
        } else {
            Line header;
            header.kind = Line::Section;
            header.name = fold(section);
            header.raw = '[' + section.trimmed().toUtf8() + ']';
            header.eol = eol;
            at = lines_.size();
            lines_.insert(at++, header);
        }
        if (at > 0 && lines_[at - 1].eol.isEmpty())
            lines_[at - 1].eol = eol;
        lines_.insert(at, entry);
        index();
    }
    save();
}

bool SettingsStore::DeleteINIKey(const QString& section, const QString& key)
{
    refresh();
    const int line = findKey(findSection(fold(section)), fold(key));
    // A key that is not there counts as deleted, and the file is not touched.
    if (line < 0)
        return true;
    lines_.removeAt(line);
    index();
    return save();
}

bool SettingsStore::DeleteINISection(const QString& section)
{
    refresh();
    const QString folded = fold(section);
    bool changed = false;
    // Every copy goes, so that no key of the section can be read afterwards.
    for (int i = 0; i < lines_.size();) {
        if (lines_[i].kind == Line::Section && lines_[i].name == folded) {
            // Removes the header and all lines up to the next one, comments included. The index
            // stays where it is because the following line has moved into its place, and may
            // itself be another copy.
            lines_.remove(i, sectionEnd(i) - i);
            changed = true;
        } else {
            ++i;
        }
    }
    if (!changed)
        return true;
    index();
    return save();
}

// Writes all lines back and reports whether that worked. The user is warned once for a run of
// failed writes; the next success allows a new warning.
bool SettingsStore::save()
{
    QByteArray bytes = bom_;
    for (const Line& line : lines_)
        bytes += line.raw + line.eol;
    lastWrite_ = WriteFileAtomically(iniFile_, bytes);
    if (lastWrite_.ok) {
        // Remembering the file as just written spares the next refresh from parsing our own
        // change.
        identity_ = identityOnDisk();
        failureReported_ = false;
        return true;
    }
    // The disk still holds the old file: read it again next time.
    loaded_ = false;
    if (desktop_ && !failureReported_) {
        failureReported_ = true;
        ShowWarning(*desktop_, QStringLiteral("The settings file %1 could not be written (%2). "
                                              "The change you just made has not been saved.")
                                   .arg(iniFile_, lastWrite_.message));
    }
    return false;
}

// The comparison is exact, so "yes" or "1" in the file falls back to the default, and a default
// other than "Yes" means unchecked.
bool CheckBoxStateFromINI(SettingsStore& store, const QString& section, const QString& key,
                          const QString& defaultValue)
{
    const QString v = store.ReadINI(section, key, defaultValue);
    if (v == QLatin1String("Yes"))
        return true;
    if (v == QLatin1String("No"))
        return false;
    return defaultValue == QLatin1String("Yes");
}

QString CheckBoxValue(bool checked)
{
    return checked ? QStringLiteral("Yes") : QStringLiteral("No");
}

} // namespace vs
