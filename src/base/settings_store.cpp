#include "base/settings_store.h"

#include "base/desktop.h"
#include "base/text_encoding.h"

#include <QCoreApplication>
#include <QFile>
#include <QScopeGuard>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace vs {

namespace {

const QByteArray kBom("\xEF\xBB\xBF");

QString fold(const QString& name)
{
    return name.trimmed().toCaseFolded();
}

QString keyIndex(const QString& foldedSection, const QString& foldedKey)
{
    return foldedSection + QLatin1Char('\n') + foldedKey;
}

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

bool isQuoted(const QString& value)
{
    return value.size() >= 2 && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\''))
        && value.back() == value.front();
}

// As the Windows profile functions read it: blanks around the value go, and
// so does one pair of quotes around it.
QString storedValue(const QString& afterEquals)
{
    const QString value = trimBlanks(afterEquals);
    return isQuoted(value) ? value.mid(1, value.size() - 2) : value;
}

// The text to store so that storedValue gives the value back whole: quoted
// when it has blanks at either end or is itself quoted.
QString valueText(const QString& value)
{
    if (trimBlanks(value) == value && !isQuoted(value))
        return value;
    return QLatin1Char('"') + value + QLatin1Char('"');
}

qint64 wallClockNs()
{
    struct timespec ts { };
    ::clock_gettime(CLOCK_REALTIME, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// Why bytes that were read are no settings file, or empty when they are one.
// UTF-16 and binary files have NUL bytes on every line; a stray one in a file
// with a clean section header is only a damaged line, which is kept as it is.
QString notSettingsText(const QByteArray& bytes)
{
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return QCoreApplication::translate("vs::SettingsStore", "it is UTF-16 text");
    if (!bytes.contains('\0'))
        return {};
    for (const QByteArray& line : bytes.split('\n')) {
        const QByteArray trimmed = line.trimmed();
        if (trimmed.startsWith('[') && trimmed.contains(']') && !trimmed.contains('\0'))
            return {};
    }
    return QCoreApplication::translate("vs::SettingsStore", "it is not a text file");
}

char windows1252Byte(QChar c, bool* ok)
{
    *ok = true;
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return char(u);
    for (int b = 0x80; b <= 0x9F; ++b) {
        if (Windows1252HighChar(uchar(b)) == u)
            return char(b);
    }
    *ok = false;
    return '?';
}

} // namespace

SettingsStore::SettingsStore(QString iniFile, Desktop* desktop)
    : iniFile_(std::move(iniFile))
    , desktop_(desktop)
{
}

SettingsStore::~SettingsStore()
{
    unlock();
}

QString SettingsStore::decode(const QByteArray& raw) const
{
    if (encoding_ == Encoding::Utf8)
        return QString::fromUtf8(raw);
    QString text(raw.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const uchar b = uchar(raw[i]);
        text[i] = b >= 0x80 && b <= 0x9F ? QChar(Windows1252HighChar(b)) : QChar(b);
    }
    return text;
}

void SettingsStore::makeRoomFor(const QString& text)
{
    if (encoding_ == Encoding::Utf8)
        return;
    for (QChar c : text) {
        bool ok = false;
        windows1252Byte(c, &ok);
        if (ok)
            continue;
        // Better a file in UTF-8 than a value that no longer reads back.
        for (Line& line : lines_)
            line.raw = decode(line.raw).toUtf8();
        encoding_ = Encoding::Utf8;
        return;
    }
}

QByteArray SettingsStore::encode(const QString& text) const
{
    if (encoding_ == Encoding::Utf8)
        return text.toUtf8();
    QByteArray bytes(text.size(), Qt::Uninitialized);
    bool ok = false;
    for (qsizetype i = 0; i < text.size(); ++i)
        bytes[i] = windows1252Byte(text[i], &ok);
    return bytes;
}

bool SettingsStore::lock()
{
    const QByteArray name = QFile::encodeName(iniFile_ + QStringLiteral(".lock"));
    lockFd_ = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    // Where no lock file can be made (a read-only directory), the settings
    // file cannot be replaced either: go on and let the write report it.
    if (lockFd_ < 0)
        return true;
    const qint64 giveUpAt = wallClockNs() + qint64(lockWaitMs_) * 1000000;
    for (;;) {
        if (::flock(lockFd_, LOCK_EX | LOCK_NB) == 0)
            return true;
        if (errno != EWOULDBLOCK && errno != EINTR)
            return true; // no locks here: as without a lock file
        if (wallClockNs() >= giveUpAt)
            break;
        ::usleep(20000);
    }
    ::close(lockFd_);
    lockFd_ = -1;
    return false;
}

void SettingsStore::unlock()
{
    if (lockFd_ < 0)
        return;
    ::flock(lockFd_, LOCK_UN);
    ::close(lockFd_);
    lockFd_ = -1;
}

bool SettingsStore::ApplyGroup(const std::function<void()>& changes)
{
    if (groupDepth_ > 0) {
        changes();
        return true;
    }
    if (!QFile::exists(iniFile_)) {
        // Before the first write nothing at all is created, not even the
        // lock file: find out unlocked whether the group changes anything.
        refresh();
        groupDepth_ = 1;
        groupChanged_ = false;
        changes();
        groupDepth_ = 0;
        loaded_ = false;
        if (!groupChanged_)
            return true;
    }
    if (!lock()) {
        loaded_ = false;
        reportFailure({ false, EWOULDBLOCK,
            QCoreApplication::translate(
                "vs::SettingsStore", "another program has held its lock file %1.lock for %2 seconds")
                .arg(iniFile_, QString::number(lockWaitMs_ / 1000.0)) });
        return false;
    }
    // Whatever happens inside, the lock is released and the next call starts afresh.
    auto release = qScopeGuard([this] {
        groupDepth_ = 0;
        loaded_ = false;
        unlock();
    });
    refresh();
    groupDepth_ = 1;
    groupChanged_ = false;
    changes();
    groupDepth_ = 0;
    const bool ok = !groupChanged_ || save();
    release.dismiss();
    unlock();
    if (!ok)
        reportFailure(lastWrite_);
    return ok;
}

bool SettingsStore::ReportUnreadableFile()
{
    refresh();
    if (!unreadable_)
        return true;
    if (desktop_ && !failureReported_) {
        failureReported_ = true;
        ShowWarning(*desktop_,
            QCoreApplication::translate("vs::SettingsStore",
                "The settings file %1 could not be read (%2). HTML Veriscribe goes on with its "
                "default settings and will not overwrite the file.")
                .arg(iniFile_, unreadableReason_));
    }
    return false;
}

SettingsStore::Identity SettingsStore::identityOf(const struct stat& st)
{
    Identity id;
    id.exists = true;
    id.size = st.st_size;
    id.mtimeNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    id.ctimeNs = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    id.inode = st.st_ino;
    id.device = st.st_dev;
    return id;
}

SettingsStore::Identity SettingsStore::identityOnDisk() const
{
    struct stat st { };
    if (::stat(QFile::encodeName(iniFile_).constData(), &st) != 0)
        return {};
    return identityOf(st);
}

// A change can only hide behind unchanged times while the file's last change
// lies within one timestamp tick of our last look at its bytes. File systems
// that store whole seconds get a wider window than nanosecond ones, whose
// clock still advances only once per kernel tick.
bool SettingsStore::isRacy() const
{
    if (!identity_.exists)
        return false;
    const bool coarse = identity_.ctimeNs % 1000000000 == 0;
    const qint64 window = coarse ? 2000000000LL : 100000000LL;
    return identity_.ctimeNs >= verifiedAtNs_ - window;
}

void SettingsStore::refresh()
{
    // Inside a group the copy holds changes that are not on disk yet.
    if (groupDepth_ > 0 && loaded_)
        return;
    const Identity now = identityOnDisk();
    if (loaded_ && now == identity_ && !isRacy())
        return;
    if (!now.exists) {
        if (!loaded_ || identity_.exists || unreadable_ || !bytes_.isEmpty())
            parse({});
        identity_ = {};
        bytes_.clear();
        unreadable_ = false;
        loaded_ = true;
        return;
    }

    const qint64 started = wallClockNs();
    QByteArray bytes;
    Identity seen;
    const int fd = ::open(QFile::encodeName(iniFile_).constData(), O_RDONLY | O_CLOEXEC);
    struct stat st { };
    QFile f;
    const int openError = fd < 0 ? errno : 0;
    bool readable = fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)
        && f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
    unreadableReason_.clear();
    if (fd < 0)
        unreadableReason_ = QString::fromLocal8Bit(std::strerror(openError));
    else if (!readable)
        unreadableReason_ = QCoreApplication::translate("vs::SettingsStore", "it is not a regular file");
    if (readable) {
        seen = identityOf(st);
        bytes = f.readAll();
        // Read while someone was writing it: look again next time.
        if (f.error() != QFileDevice::NoError || bytes.size() != st.st_size)
            seen.ctimeNs = std::numeric_limits<qint64>::max();
        f.close();
        unreadableReason_ = notSettingsText(bytes);
        readable = unreadableReason_.isEmpty();
    } else if (fd >= 0) {
        ::close(fd);
    }
    unreadable_ = !readable;
    if (!readable) {
        // Defaults for every read; try again at the next one.
        if (!bytes_.isEmpty() || !loaded_)
            parse({});
        bytes_.clear();
        identity_ = {};
        identity_.ctimeNs = -1; // never equal to a real file
        loaded_ = true;
        return;
    }
    if (!loaded_ || bytes != bytes_) {
        parse(bytes);
        bytes_ = bytes;
    }
    identity_ = seen;
    verifiedAtNs_ = started;
    loaded_ = true;
}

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
    encoding_ = IsValidUtf8(bytes) ? Encoding::Utf8 : Encoding::Windows1252;
    qsizetype pos = 0;
    while (pos < bytes.size()) {
        qsizetype nl = bytes.indexOf('\n', pos);
        Line line;
        if (nl < 0) {
            line.raw = bytes.sliced(pos).toByteArray();
            pos = bytes.size();
        } else {
            qsizetype end = nl;
            if (end > pos && bytes[end - 1] == '\r')
                --end;
            line.raw = bytes.sliced(pos, end - pos).toByteArray();
            line.eol = bytes.sliced(end, nl + 1 - end).toByteArray();
            pos = nl + 1;
        }
        const QString text = decode(line.raw);
        const QString trimmed = text.trimmed();
        if (trimmed.startsWith(QLatin1Char('['))) {
            qsizetype close = trimmed.indexOf(QLatin1Char(']'));
            if (close < 0)
                close = trimmed.size();
            line.kind = Line::Section;
            line.name = fold(trimmed.mid(1, close - 1));
        } else if (!trimmed.startsWith(QLatin1Char(';')) && !trimmed.startsWith(QLatin1Char('#'))) {
            const qsizetype eq = text.indexOf(QLatin1Char('='));
            if (eq > 0 && !text.left(eq).trimmed().isEmpty()) {
                line.kind = Line::Key;
                line.name = fold(text.left(eq));
                line.value = storedValue(text.mid(eq + 1));
            }
        }
        lines_.append(std::move(line));
    }
    index();
}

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

int SettingsStore::sectionEnd(int sectionLine) const
{
    int i = sectionLine + 1;
    while (i < lines_.size() && lines_[i].kind != Line::Section)
        ++i;
    return i;
}

QByteArray SettingsStore::newLineEnd() const
{
    for (const Line& line : lines_) {
        if (!line.eol.isEmpty())
            return line.eol;
    }
    return QByteArrayLiteral("\n");
}

QString SettingsStore::ReadINI(const QString& section, const QString& key, const QString& defaultValue)
{
    refresh();
    const int line = findKey(findSection(fold(section)), fold(key));
    return line < 0 ? defaultValue : lines_[line].value;
}

QList<SettingsStore::Entry> SettingsStore::Entries()
{
    refresh();
    QList<Entry> entries;
    QString section;
    int sectionLine = -1;
    for (int i = 0; i < lines_.size(); ++i) {
        const Line& line = lines_[i];
        const QString text = decode(line.raw).trimmed();
        Entry entry;
        entry.line = i + 1;
        if (line.kind == Line::Section) {
            section = text.mid(1, text.indexOf(QLatin1Char(']')) - 1).trimmed();
            sectionLine = i;
            entry.kind = Entry::Section;
            entry.section = section;
            entry.counts = findSection(line.name) == i;
        } else if (line.kind == Line::Key) {
            entry.section = section;
            entry.key = text.left(text.indexOf(QLatin1Char('='))).trimmed();
            entry.value = line.value;
            entry.counts = sectionLine >= 0 && findKey(sectionLine, line.name) == i;
        } else if (text.isEmpty() || text.startsWith(QLatin1Char(';')) || text.startsWith(QLatin1Char('#'))) {
            continue;
        } else {
            entry.kind = Entry::Stray;
            entry.section = section;
            entry.value = text;
        }
        entries.append(entry);
    }
    return entries;
}

QString SettingsStore::UnreadableReason()
{
    refresh();
    return unreadable_ ? unreadableReason_ : QString();
}

void SettingsStore::WriteINI(const QString& section, const QString& key, const QString& value)
{
    // A line without a key name would not read back as this key.
    if (fold(key).isEmpty())
        return;
    ApplyGroup([&] { setValue(section, key, value); });
}

// Gives a last line that lacks its end one. A CR that closes such a line is
// part of its value; a bare LF after it would read as CR LF and take it away.
void SettingsStore::EndLine(Line& line, const QByteArray& eol)
{
    if (!line.eol.isEmpty())
        return;
    line.eol = line.raw.endsWith('\r') && eol == "\n" ? QByteArrayLiteral("\r\n") : eol;
}

void SettingsStore::setValue(const QString& section, const QString& key, const QString& value)
{
    groupChanged_ = true;
    makeRoomFor(section + key + value);
    const QByteArray eol = newLineEnd();
    const QString folded = fold(key);
    const QString text = valueText(singleLine(value));
    const int sectionLine = findSection(fold(section));
    const int keyLine = findKey(sectionLine, folded);

    if (keyLine >= 0) {
        Line& line = lines_[keyLine];
        // Keep the key's spelling and position as the file has them.
        const QByteArray name = line.raw.left(line.raw.indexOf('='));
        line.raw = name + '=' + encode(text);
        line.value = storedValue(text);
    } else {
        Line entry;
        entry.kind = Line::Key;
        entry.name = folded;
        entry.value = storedValue(text);
        entry.raw = encode(key.trimmed()) + '=' + encode(text);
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
            header.raw = '[' + encode(section.trimmed()) + ']';
            header.eol = eol;
            at = lines_.size();
            // A last line without its end would run into the header.
            if (at > 0)
                EndLine(lines_[at - 1], eol);
            lines_.insert(at++, header);
        }
        if (at > 0)
            EndLine(lines_[at - 1], eol);
        lines_.insert(at, entry);
        index();
    }
}

bool SettingsStore::DeleteINIKey(const QString& section, const QString& key)
{
    bool ok = true;
    const bool written = ApplyGroup([&] { ok = removeKey(section, key); });
    return ok && written;
}

bool SettingsStore::DeleteINISection(const QString& section)
{
    bool ok = true;
    const bool written = ApplyGroup([&] { ok = removeSection(section); });
    return ok && written;
}

bool SettingsStore::removeKey(const QString& section, const QString& key)
{
    // What the unreadable file holds is unknown: let the write refuse.
    if (unreadable_) {
        groupChanged_ = true;
        return true;
    }
    const int header = findSection(fold(section));
    if (findKey(header, fold(key)) < 0)
        return true;
    // A duplicate of the key would otherwise come to count in its place.
    const QString folded = fold(key);
    for (int i = sectionEnd(header) - 1; i > header; --i) {
        if (lines_[i].kind == Line::Key && lines_[i].name == folded)
            lines_.removeAt(i);
    }
    index();
    groupChanged_ = true;
    return true;
}

bool SettingsStore::removeSection(const QString& section)
{
    if (unreadable_) {
        groupChanged_ = true;
        return true;
    }
    const QString folded = fold(section);
    bool changed = false;
    // Every copy goes, so that no key of the section can be read afterwards.
    for (int i = 0; i < lines_.size();) {
        if (lines_[i].kind == Line::Section && lines_[i].name == folded) {
            lines_.remove(i, sectionEnd(i) - i);
            changed = true;
        } else {
            ++i;
        }
    }
    if (!changed)
        return true;
    index();
    groupChanged_ = true;
    return true;
}

bool SettingsStore::save()
{
    // Writing over a file we could not read would throw its content away.
    if (unreadable_) {
        loaded_ = false;
        lastWrite_ = { false, EACCES,
            QCoreApplication::translate("vs::SettingsStore", "the file exists but could not be read: %1")
                .arg(unreadableReason_) };
        return false;
    }
    QByteArray bytes = bom_;
    for (const Line& line : lines_)
        bytes += line.raw + line.eol;
    if (identity_.exists && bytes == bytes_)
        return true; // the disk already holds exactly this

    if (!staleTempsCleared_) {
        // Left by a run that was killed in the middle of a write.
        staleTempsCleared_ = true;
        RemoveStaleTemporaries(iniFile_, 60);
    }
    const qint64 started = wallClockNs();
    ++writeCount_;
    lastWrite_ = WriteFileAtomically(iniFile_, bytes);
    if (!lastWrite_.ok) {
        // The disk still holds the old file: read it again next time.
        loaded_ = false;
        return false;
    }
    bytes_ = bytes;
    identity_ = identityOnDisk();
    verifiedAtNs_ = started;
    failureReported_ = false;
    return true;
}

bool SettingsStore::reportFailure(WriteResult result)
{
    lastWrite_ = std::move(result);
    if (desktop_ && !failureReported_) {
        failureReported_ = true;
        ShowWarning(*desktop_,
            QCoreApplication::translate("vs::SettingsStore",
                "The settings file %1 could not be written (%2). "
                "The change you just made has not been saved.")
                .arg(iniFile_, lastWrite_.message));
    }
    return false;
}

QString CheckBoxValue(bool checked)
{
    return checked ? QStringLiteral("Yes") : QStringLiteral("No");
}

} // namespace vs
