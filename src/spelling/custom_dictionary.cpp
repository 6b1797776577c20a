/*
 * Keeps a user's word list in step between a text file and a set in memory. Open checks and
 * decodes the file into the set, and Contains answers from the set alone. Changes go to the file
 * first and reach the set only once the file operation has succeeded. A second set holds hidden
 * words, whose lines remain in the file. The encoding found by Open decides how lines are written
 * until a word that does not fit forces a rewrite as UTF-8.
 */
#include "spelling/custom_dictionary.h"

#include "base/file_writer.h"
#include "base/text_encoding.h"
#include "spelling/spell_result.h"
#include "spelling/word_splitter.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vs {
namespace {

// Far beyond any real word list; guards memory against a wrong file.
constexpr qint64 kMaxFileBytes = 256LL * 1024 * 1024;

CustomDictionary::Result Fail(int code, const QString& message)
{
    return { code, message };
}

// The whole list as it stands, before it is rewritten.
CustomDictionary::Result ReadWhole(const QString& path, QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Fail(kSpellCannotWrite, QStringLiteral("%1: %2").arg(path, file.errorString()));
    bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return Fail(kSpellCannotWrite, QStringLiteral("%1: %2").arg(path, file.errorString()));
    return {};
}

QString ErrnoText()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Expects text already in lower case, since the letters after the first are passed on as they are.
QString Capitalized(const QString& lower)
{
    if (lower.isEmpty())
        return lower;
    return lower.left(1).toUpper() + lower.mid(1);
}

bool EndsWithLineEnd(const QByteArray& bytes)
{
    return bytes.endsWith('\n') || bytes.endsWith('\r');
}

} // namespace

// Returns null with the reason in result, or a list with result cleared. The checks go from cheap
// to costly: the size is tested before the content is loaded, and the raw bytes are tested before
// they are decoded.
std::unique_ptr<CustomDictionary> CustomDictionary::Open(const QString& path, Result* result)
{
    const QFileInfo info(path);
    if (!info.exists()) {
        *result = Fail(kSpellFileNotFound,
            QCoreApplication::translate("vs::CustomDictionary", "%1 was not found").arg(path));
        return nullptr;
    }
    QFile file(path);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        *result = Fail(kSpellCannotRead, QStringLiteral("%1: %2").arg(path, file.errorString()));
        return nullptr;
    }
    if (file.size() > kMaxFileBytes) {
        *result = Fail(kSpellNotADictionary,
            QCoreApplication::translate("vs::CustomDictionary", "%1 is too large for a word list").arg(path));
        return nullptr;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        *result = Fail(kSpellCannotRead, QStringLiteral("%1: %2").arg(path, file.errorString()));
        return nullptr;
    }
    if (bytes.contains('\0')) {
        *result = Fail(kSpellNotADictionary,
            QCoreApplication::translate("vs::CustomDictionary", "%1 is not a text file").arg(path));
        return nullptr;
    }
    // An empty file, such as Create makes, is a valid list and is exempt from the line end rule.
    if (!bytes.isEmpty() && !EndsWithLineEnd(bytes)) {
        *result = Fail(kSpellNoFinalLineEnd,
            QCoreApplication::translate("vs::CustomDictionary", "%1: the last line has no line end")
                .arg(path));
        return nullptr;
    }
    // A list that is not UTF-8 comes from an older system: Windows-1252.
    const DecodedText decoded = DecodeHtmlBytes(bytes);
    const QString& text = decoded.text;

    std::unique_ptr<CustomDictionary> dict(new CustomDictionary);
    dict->path_ = path;
    dict->windows1252_ = decoded.encoding == TextEncoding::Windows1252;
    // Only an estimate to avoid rehashing: 100 lines ending in CR LF give 100 + 50 + 1 = 151
    // places.
    dict->words_.reserve(bytes.count('\n') + bytes.count('\r') / 2 + 1);
    const QChar* chars = text.constData();
    const qsizetype n = text.size();
    // A leading byte order mark would otherwise become part of the first word.
    qsizetype start = text.startsWith(QChar(0xFEFF)) ? 1 : 0;
    while (start < n) {
        qsizetype end = start;
        while (end < n && chars[end] != u'\n' && chars[end] != u'\r')
            ++end;
        // CR LF is stepped over as one line end. In "ab\r\ncd\r\n" the first line has end 2 and
        // next 4, so no empty line appears between the words.
        const qsizetype next = end + (end + 1 < n && chars[end] == u'\r' && chars[end + 1] == u'\n' ? 2 : 1);
        qsizetype first = start;
        qsizetype last = end;
        while (first < last && chars[first].isSpace())
            ++first;
        while (last > first && chars[last - 1].isSpace())
            --last;
        // Over-long lines are counted for skippedLines(), blank ones are passed over silently, and
        // repeated words fall together in the set.
        if (last - first > kMaxEntryLength)
            ++dict->skippedLines_;
        else if (last > first)
            dict->words_.insert(QString(chars + first, last - first));
        start = next;
    }
    *result = {};
    return dict;
}

CustomDictionary::Result CustomDictionary::Create(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    // O_EXCL makes the test for an existing file and the creation a single step, so a file that
    // appears at the last moment is not overwritten either.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return Fail(kSpellCannotWrite,
            QCoreApplication::translate("vs::CustomDictionary", "%1 could not be created: %2")
                .arg(path, ErrnoText()));
    // Both results are collected before either is judged, so the descriptor is closed even when
    // the sync fails.
    const bool synced = ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!synced || !closed)
        return Fail(kSpellCannotWrite,
            QCoreApplication::translate("vs::CustomDictionary", "%1 could not be written: %2")
                .arg(path, ErrnoText()));
    return {};
}

// With "paris" listed, "Paris" and "PARIS" are found too; with "Paris" listed, "PARIS" is found
// but "paris" is not. Mixed forms such as "PaRis" need an exact entry, because the letters after
// the first must already be in lower case.
bool CustomDictionary::Contains(const QString& word) const
{
    if (words_.contains(word))
        return true;
    if (word.isEmpty() || !word[0].isUpper())
        return false;
    const QString lower = word.toLower();
    if (IsAllCaps(word))
        return words_.contains(lower) || words_.contains(Capitalized(lower));
    // Views, not mid(): no copies for a word that is not in the list anyway.
    return QStringView(word).mid(1) == QStringView(lower).mid(1) && words_.contains(lower);
}

// The line of a new word in the list's own encoding; empty when a list in
// Windows-1252 cannot hold the word.
QByteArray CustomDictionary::encodedLine(const QString& word) const
{
    if (!windows1252_)
        return word.toUtf8() + "\r\n";
    // The word is encoded and decoded again; if it does not come back unchanged, the list cannot
    // hold it in this encoding.
    const QByteArray bytes = EncodeHtmlText(word, TextEncoding::Windows1252, false);
    if (DecodeHtmlBytes(bytes).text != word)
        return {};
    return bytes + "\r\n";
}

// Tries the cheap answers first: a known word needs nothing, a hidden one only a move between the
// sets. Otherwise a line is added at the end of the file, or the list is rewritten when its
// encoding lacks the word.
CustomDictionary::Result CustomDictionary::Append(const QString& word)
{
    if (words_.contains(word))
        return {};
    // The line of a hidden word is still in the file, so writing it again would make a duplicate.
    if (hidden_.remove(word)) {
        words_.insert(word);
        return {};
    }
    const QByteArray wordLine = encodedLine(word);
    if (wordLine.isEmpty())
        return RewriteAsUtf8(word);
    const QByteArray name = QFile::encodeName(path_);
    // Read access is needed to look at the last byte; O_APPEND puts each write at the current end
    // of the file.
    const int fd = ::open(name.constData(), O_RDWR | O_APPEND | O_CLOEXEC);
    if (fd < 0)
        return Fail(kSpellCannotWrite,
            QCoreApplication::translate("vs::CustomDictionary", "%1 cannot be written: %2")
                .arg(path_, ErrnoText()));
    struct stat st { };
    if (::fstat(fd, &st) != 0) {
        const Result failed = Fail(kSpellCannotWrite, QStringLiteral("%1: %2").arg(path_, ErrnoText()));
        ::close(fd);
        return failed;
    }
    QByteArray line;
    // Starting with a line feed means an empty file gets no separator. If the last byte cannot be
    // read, 0 forces one, which costs at most a blank line. A file ending in "ab" without a line
    // end gets "\r\n" first, so the new word does not run into it.
    char last = '\n';
    if (st.st_size > 0 && ::pread(fd, &last, 1, st.st_size - 1) != 1)
        last = 0;
    if (last != '\n' && last != '\r')
        line = "\r\n";
    line += wordLine;

    QString reason;
    qsizetype done = 0;
    // A write may take only part of the line (a signal, a nearly full disk):
    // the rest follows until all of it is in or the system says why not.
    while (done < line.size()) {
        const ssize_t n = ::write(fd, line.constData() + done, size_t(line.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            reason = n < 0 ? ErrnoText()
                           : QCoreApplication::translate("vs::CustomDictionary", "nothing could be written");
            break;
        }
        done += n;
    }
    if (reason.isEmpty() && ::fsync(fd) != 0)
        reason = ErrnoText();
    // Whatever reached the file of a failed line is cut off again.
    if (!reason.isEmpty() && done > 0 && ::ftruncate(fd, st.st_size) == 0)
        ::fsync(fd);
    if (::close(fd) != 0 && reason.isEmpty())
        reason = ErrnoText();
    if (!reason.isEmpty())
        return Fail(kSpellCannotWrite,
            QCoreApplication::translate("vs::CustomDictionary", "%1: the word could not be added: %2")
                .arg(path_, reason));
    // Reached only after the write, the sync and the close have all succeeded.
    words_.insert(word);
    return {};
}

// A word that Windows-1252 lacks: the whole list becomes UTF-8, every word
// kept, in one strict write.
CustomDictionary::Result CustomDictionary::Remove(const QStringList& words)
{
    // Lines are compared as bytes in the list's own encoding, so the file need not be decoded. A
    // word that cannot be encoded gives an empty line and is left out, as it would otherwise match
    // every blank line.
    QSet<QByteArray> lines;
    for (const QString& word : words) {
        QByteArray line = encodedLine(word);
        line.chop(2);
        if (!line.isEmpty())
            lines.insert(line);
    }
    QByteArray bytes;
    if (const Result read = ReadWhole(path_, bytes); read.code != kSpellOk)
        return read;
    // Lines end in LF, CR LF or a lone CR; each is kept with its own end.
    QByteArray kept;
    kept.reserve(bytes.size());
    bool removed = false;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = start;
        while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r')
            ++end;
        qsizetype next = end;
        // Steps over the line end as well, but not past the end of the data when the last line has
        // none.
        if (next < bytes.size())
            next += bytes[next] == '\r' && next + 1 < bytes.size() && bytes[next + 1] == '\n' ? 2 : 1;
        // Blanks around a word are ignored here as they are in Open, and each matching line goes,
        // duplicates included.
        if (lines.contains(bytes.mid(start, end - start).trimmed()))
            removed = true;
        else
            kept.append(bytes.constData() + start, next - start);
        start = next;
    }
    if (removed) {
        const WriteResult written = WriteFileAtomically(path_, kept);
        if (!written.ok)
            return Fail(kSpellCannotWrite,
                QCoreApplication::translate("vs::CustomDictionary", "%1: the word could not be removed: %2")
                    .arg(path_, written.message));
    }
    // Runs also when no line matched, so the words are forgotten in memory either way; a failed
    // write has returned before this point.
    for (const QString& word : words) {
        words_.remove(word);
        hidden_.remove(word);
    }
    return {};
}

void CustomDictionary::Hide(const QStringList& words)
{
    for (const QString& word : words) {
        // Only words known at this moment are moved, so RevealHidden cannot bring in a word that
        // was never listed.
        if (words_.remove(word))
            hidden_.insert(word);
    }
}

void CustomDictionary::RevealHidden()
{
    for (const QString& word : std::as_const(hidden_))
        words_.insert(word);
    hidden_.clear();
}

// Starts from the file and not from the set, so hidden words, over-long lines and the order of the
// list survive the change of encoding.
CustomDictionary::Result CustomDictionary::RewriteAsUtf8(const QString& word)
{
    QByteArray bytes;
    if (const Result read = ReadWhole(path_, bytes); read.code != kSpellOk)
        return read;
    QByteArray text = DecodeHtmlBytes(bytes).text.toUtf8();
    if (!text.isEmpty() && !EndsWithLineEnd(text))
        text += "\r\n";
    text += word.toUtf8() + "\r\n";
    const WriteResult written = WriteFileAtomically(path_, text);
    if (!written.ok)
        return Fail(kSpellCannotWrite,
            QCoreApplication::translate("vs::CustomDictionary", "%1: the word could not be added: %2")
                .arg(path_, written.message));
    // From here on encodedLine writes UTF-8, which must match the file just replaced; after a
    // failed write the old setting still holds.
    windows1252_ = false;
    words_.insert(word);
    return {};
}

} // namespace vs
