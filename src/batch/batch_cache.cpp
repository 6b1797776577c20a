#include "batch/batch_cache.h"

#include "base/file_writer.h"
#include "batch/batch_report.h"
#include "spelling/shared_word_cache.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QFile>
#include <QHash>
#include <QtEndian>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <xxhash.h>

namespace vs {

namespace {

constexpr quint32 kMagic = 0x56534243; // "VSBC"
// 6: pages keyed by XXH3-128, the same on every processor. 7: the
// languages without a dictionary that each page met. 8: each page's output
// pieces per output, its counts and its notes apart from its findings.
constexpr quint32 kVersion = 8;

QByteArray EncodeFindings(const std::vector<Finding>& findings, const std::vector<FindingPosition>& positions)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_4);
    out << quint32(findings.size());
    for (size_t i = 0; i < findings.size(); ++i) {
        const Finding& f = findings[i];
        const FindingPosition& p = positions[i];
        out << f.word << quint8(f.place) << f.attribute << f.element << f.lang << qint64(f.start)
            << qint64(f.length) << f.suggestions << p.line << p.column << p.byteOffset << p.byteLength;
    }
    // Without their contexts, which only JSON writes and keeps in its own
    // pieces: they were most of the file. A quick compression on the worker
    // shrinks what the main thread reads and writes to a fraction.
    return qCompress(bytes, 1);
}

// What stands at the cache's path, without following a link.
enum class AtPath { Nothing, File, Link, Other, Unreachable };

AtPath WhatIsAt(const QString& path, struct stat* st)
{
    if (::lstat(QFile::encodeName(path).constData(), st) != 0)
        return errno == ENOENT ? AtPath::Nothing : AtPath::Unreachable;
    if (S_ISLNK(st->st_mode))
        return AtPath::Link;
    return S_ISREG(st->st_mode) ? AtPath::File : AtPath::Other;
}

// Why the file at `path` may not be read or replaced as the cache; empty
// when it may. A file there must start as this program's caches start.
QString RefusalAt(const QString& path, const QStringList& pages, QByteArray* bytes)
{
    struct stat st { };
    const AtPath at = WhatIsAt(path, &st);
    switch (at) {
    case AtPath::Nothing:
        return {};
    case AtPath::Link:
        return QCoreApplication::translate(
            "vs::BatchCache", "the cache %1 is a symbolic link, which is never written through")
            .arg(path);
    case AtPath::Other:
        return QCoreApplication::translate("vs::BatchCache", "the cache %1 is not a regular file").arg(path);
    case AtPath::Unreachable:
        return QCoreApplication::translate("vs::BatchCache", "the cache %1 cannot be reached: %2")
            .arg(path, QString::fromLocal8Bit(std::strerror(errno)));
    case AtPath::File:
        break;
    }
    for (const QString& page : pages) {
        struct stat pageStat { };
        if (::stat(QFile::encodeName(page).constData(), &pageStat) == 0 && pageStat.st_dev == st.st_dev
            && pageStat.st_ino == st.st_ino)
            return QCoreApplication::translate(
                "vs::BatchCache", "the cache %1 is one of the pages being checked")
                .arg(path);
    }
    QFile file(path);
    QByteArray read;
    if (file.open(QIODevice::ReadOnly))
        read = bytes ? file.readAll() : file.read(8);
    if (file.error() != QFileDevice::NoError)
        return QCoreApplication::translate("vs::BatchCache", "the cache %1 cannot be read: %2")
            .arg(path, file.errorString());
    QDataStream in(read);
    in.setVersion(QDataStream::Qt_6_4);
    quint32 magic = 0, version = 0;
    in >> magic >> version;
    if (in.status() != QDataStream::Ok || magic != kMagic || version == 0 || version > kVersion)
        return QCoreApplication::translate(
            "vs::BatchCache", "%1 is no cache of this program and is left as it is")
            .arg(path);
    // An earlier version's cache is this program's to replace, but its keys
    // and entries are not read: it is rebuilt as if empty.
    if (bytes && version == kVersion)
        *bytes = std::move(read);
    return {};
}

} // namespace

CachedCheck::CachedCheck(qint64 words, const std::vector<Finding>& findings,
    const std::vector<FindingPosition>& positions, std::vector<FindingPosition> noSwitchAt,
    QStringList missingLangs)
    : words(words)
    , unknown(qint64(findings.size()))
    , noSwitchAt(std::move(noSwitchAt))
    , missingLangs(std::move(missingLangs))
    , findings(EncodeFindings(findings, positions))
{
}

bool CachedCheck::Findings(std::vector<Finding>* found, std::vector<FindingPosition>* positions) const
{
    const QByteArray bytes = qUncompress(findings);
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_4);
    quint32 count = 0;
    in >> count;
    // Each finding takes more than 60 bytes: a larger count is damage.
    if (in.status() != QDataStream::Ok || count != unknown || count > bytes.size() / 60)
        return false;
    found->assign(count, Finding());
    positions->assign(count, FindingPosition());
    for (quint32 i = 0; i < count; ++i) {
        Finding& f = (*found)[i];
        FindingPosition& p = (*positions)[i];
        quint8 alt = 0;
        qint64 start = 0, length = 0;
        in >> f.word >> alt >> f.attribute >> f.element >> f.lang >> start >> length >> f.suggestions
            >> p.line >> p.column >> p.byteOffset >> p.byteLength;
        if (alt > quint8(FindingPlace::Attribute))
            return false;
        f.place = FindingPlace(alt);
        f.start = start;
        f.length = length;
    }
    return in.status() == QDataStream::Ok && in.atEnd();
}

std::optional<PageOutput> CachedCheck::Output(const QByteArray& name) const
{
    for (const auto& [kept, encoded] : outputs) {
        if (kept != name)
            continue;
        QDataStream in(encoded);
        in.setVersion(QDataStream::Qt_6_4);
        QByteArray compressed;
        QList<qint32> pieces;
        in >> compressed >> pieces;
        if (in.status() != QDataStream::Ok || !in.atEnd())
            return std::nullopt;
        PageOutput output;
        if (!compressed.isEmpty()) {
            output.bytes = qUncompress(compressed);
            if (output.bytes.isEmpty())
                return std::nullopt;
        }
        output.pieces.assign(pieces.cbegin(), pieces.cend());
        return output;
    }
    return std::nullopt;
}

void CachedCheck::AddOutput(const QByteArray& name, const PageOutput& output)
{
    QByteArray encoded;
    QDataStream out(&encoded, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_4);
    out << (output.bytes.isEmpty() ? QByteArray() : qCompress(output.bytes, 1))
        << QList<qint32>(output.pieces.cbegin(), output.pieces.cend());
    outputs.emplace_back(name, std::move(encoded));
}

QByteArray CachedCheck::Encode() const
{
    const CachedCheck& check = *this;
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_4);
    out << check.words << check.unknown << quint32(check.noSwitchAt.size());
    for (const FindingPosition& p : check.noSwitchAt)
        out << p.line << p.column;
    out << check.missingLangs << check.findings << quint32(check.outputs.size());
    for (const auto& [name, pieces] : check.outputs)
        out << name << pieces;
    return bytes;
}

std::optional<CachedCheck> CachedCheck::Decode(const QByteArray& bytes)
{
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_4);
    CachedCheck check;
    quint32 notes = 0;
    in >> check.words >> check.unknown >> notes;
    // Each note takes 16 bytes: a larger count is damage.
    if (in.status() != QDataStream::Ok || check.words < 0 || check.unknown < 0 || notes > bytes.size() / 16)
        return std::nullopt;
    check.noSwitchAt.resize(notes);
    for (FindingPosition& p : check.noSwitchAt)
        in >> p.line >> p.column;
    quint32 outputs = 0;
    in >> check.missingLangs >> check.findings >> outputs;
    if (in.status() != QDataStream::Ok || outputs > 16)
        return std::nullopt;
    check.outputs.resize(outputs);
    for (auto& [name, pieces] : check.outputs)
        in >> name >> pieces;
    if (in.status() != QDataStream::Ok || !in.atEnd())
        return std::nullopt;
    return check;
}

QByteArray FindingsCache::HashOfPage(const QByteArray& bytes)
{
    // Pages are told apart, not guarded against forgery. The key is the
    // page's bytes alone, never its path: a tree checked out elsewhere, or a
    // cache restored on another machine, finds its pages again, while a
    // changed page has another key. XXH3 gives the same bits on every
    // processor, and the canonical form the same bytes in either byte order.
    XXH128_canonical_t canonical;
    XXH128_canonicalFromHash(&canonical, XXH3_128bits(bytes.constData(), size_t(bytes.size())));
    QByteArray key(sizeof(quint64) + sizeof canonical.digest, Qt::Uninitialized);
    const quint64 length = qToBigEndian(quint64(bytes.size()));
    std::memcpy(key.data(), &length, sizeof length);
    std::memcpy(key.data() + sizeof length, canonical.digest, sizeof canonical.digest);
    return key;
}

bool FindingsCache::Load(
    const QString& path, const QByteArray& fingerprint, const QStringList& pages, QString* error)
{
    path_ = path;
    fingerprint_ = fingerprint;
    QByteArray bytes;
    *error = RefusalAt(path, pages, &bytes);
    if (!error->isEmpty())
        return false;
    if (bytes.isEmpty())
        return true; // nothing there yet
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_4);
    quint32 magic = 0, version = 0, count = 0;
    QByteArray stored;
    in >> magic >> version >> stored >> count;
    if (in.status() == QDataStream::Ok && stored != fingerprint_)
        return true; // other dictionaries or options: every finding may differ
    QHash<QByteArray, QByteArray> entries;
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        QByteArray hash, check;
        in >> hash >> check;
        entries.insert(hash, check);
    }
    QByteArray verdicts;
    in >> verdicts;
    if (in.status() != QDataStream::Ok || !in.atEnd()) {
        *error = QCoreApplication::translate("vs::BatchCache", "%1 is a damaged cache and is left as it is")
                     .arg(path);
        return false;
    }
    earlier_ = std::move(entries);
    earlierVerdicts_ = std::move(verdicts);
    loaded_ = true;
    return true;
}

void FindingsCache::ShareVerdicts(SharedWordCache* verdicts)
{
    verdicts_ = verdicts;
    verdicts_->KeepForExport();
}

void FindingsCache::GiveVerdicts()
{
    std::call_once(verdictsGiven_, [this] {
        if (verdicts_)
            verdicts_->Import(earlierVerdicts_);
        verdictsInShared_ = true;
    });
}

std::optional<CachedCheck> FindingsCache::Reuse(const QByteArray& pageHash)
{
    const auto found = earlier_.constFind(pageHash);
    if (found == earlier_.constEnd())
        return std::nullopt;
    std::optional<CachedCheck> check = CachedCheck::Decode(*found);
    if (check) {
        std::lock_guard lock(mutex_);
        now_.insert(pageHash, *found);
    }
    return check;
}

void FindingsCache::Store(const QByteArray& pageHash, const CachedCheck& check)
{
    const QByteArray encoded = check.Encode();
    std::lock_guard lock(mutex_);
    now_.insert(pageHash, encoded);
    stored_ = true;
}

bool FindingsCache::Save(QString* error) const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_4);
    std::lock_guard lock(mutex_);
    // Every page came from the file, and every page of the file was met:
    // it would be written as it is.
    if (loaded_ && !stored_ && !verdictsInShared_ && now_.size() == earlier_.size())
        return true;
    out << kMagic << kVersion << fingerprint_ << quint32(now_.size());
    for (auto it = now_.constBegin(); it != now_.constEnd(); ++it)
        out << it.key() << it.value();
    // Verdicts never given to this check's are kept as they came.
    out << (verdicts_ && (verdictsInShared_ || earlierVerdicts_.isEmpty()) ? verdicts_->Export()
                                                                           : earlierVerdicts_);
    const QString refused = RefusalAt(path_, {}, nullptr);
    if (!refused.isEmpty()) {
        *error = refused;
        return false;
    }
    const WriteResult written = WriteFileAtomically(path_, bytes);
    if (!written.ok)
        *error = QCoreApplication::translate("vs::BatchCache", "the cache %1 could not be written: %2")
                     .arg(path_, written.message);
    return written.ok;
}

} // namespace vs
