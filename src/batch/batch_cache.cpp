#include "batch/batch_cache.h"

#include "shell/file_writer.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QFile>

namespace vs {

namespace {

constexpr quint32 kMagic = 0x56534243; // "VSBC"
constexpr quint32 kVersion = 1;

void Write(QDataStream& out, const CachedCheck& check)
{
    out << qint64(check.words) << quint32(check.findings.size());
    for (size_t i = 0; i < check.findings.size(); ++i) {
        const Finding& f = check.findings[i];
        const FindingPosition& p = check.positions[i];
        out << f.word << quint8(f.place == FindingPlace::Alt) << qint64(f.start) << qint64(f.length)
            << f.context << f.suggestions << p.line << p.column << p.byteOffset << p.byteLength;
    }
}

bool Read(QDataStream& in, CachedCheck& check)
{
    quint32 count = 0;
    in >> check.words >> count;
    if (in.status() != QDataStream::Ok || count > (1u << 28))
        return false;
    check.findings.resize(count);
    check.positions.resize(count);
    for (quint32 i = 0; i < count; ++i) {
        Finding& f = check.findings[i];
        FindingPosition& p = check.positions[i];
        quint8 alt = 0;
        qint64 start = 0, length = 0;
        in >> f.word >> alt >> start >> length >> f.context >> f.suggestions >> p.line >> p.column
            >> p.byteOffset >> p.byteLength;
        f.place = alt ? FindingPlace::Alt : FindingPlace::Text;
        f.start = start;
        f.length = length;
    }
    return in.status() == QDataStream::Ok;
}

} // namespace

QByteArray FindingsCache::HashOfPage(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Blake2b_160);
}

void FindingsCache::Load(const QString& path, const QByteArray& fingerprint, QString* note)
{
    path_ = path;
    fingerprint_ = fingerprint;
    QFile file(path);
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        *note = QStringLiteral("%1 cannot be read; every page is checked").arg(path);
        return;
    }
    QDataStream in(&file);
    in.setVersion(QDataStream::Qt_6_4);
    quint32 magic = 0, version = 0, count = 0;
    QByteArray stored;
    in >> magic >> version >> stored >> count;
    if (in.status() != QDataStream::Ok || magic != kMagic || version != kVersion) {
        *note = QStringLiteral("%1 is no cache of this program; every page is checked").arg(path);
        return;
    }
    if (stored != fingerprint)
        return; // other dictionaries or options: every finding may differ
    QHash<QByteArray, CachedCheck> entries;
    for (quint32 i = 0; i < count; ++i) {
        QByteArray hash;
        CachedCheck check;
        in >> hash;
        if (!Read(in, check)) {
            *note = QStringLiteral("%1 is damaged; every page is checked").arg(path);
            return;
        }
        entries.insert(hash, std::move(check));
    }
    earlier_ = std::move(entries);
}

std::optional<CachedCheck> FindingsCache::Find(const QByteArray& pageHash) const
{
    const auto found = earlier_.constFind(pageHash);
    if (found == earlier_.constEnd())
        return std::nullopt;
    return *found;
}

void FindingsCache::Store(const QByteArray& pageHash, CachedCheck check)
{
    std::lock_guard lock(mutex_);
    now_.insert(pageHash, std::move(check));
}

bool FindingsCache::Save(QString* error) const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_4);
    std::lock_guard lock(mutex_);
    out << kMagic << kVersion << fingerprint_ << quint32(now_.size());
    for (auto it = now_.constBegin(); it != now_.constEnd(); ++it) {
        out << it.key();
        Write(out, it.value());
    }
    const WriteResult written = WriteFileAtomically(path_, bytes);
    if (!written.ok)
        *error = QStringLiteral("the cache %1 could not be written: %2").arg(path_, written.message);
    return written.ok;
}

} // namespace vs
