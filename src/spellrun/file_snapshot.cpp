#include "spellrun/file_snapshot.h"

#include <QCryptographicHash>
#include <QFile>
#include <sys/stat.h>

namespace vs {
namespace {

bool StatFile(const QString& path, struct stat& st)
{
    return ::stat(QFile::encodeName(path).constData(), &st) == 0;
}

QByteArray HashOf(QByteArrayView bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

} // namespace

FileSnapshot TakeSnapshot(const QString& path, QByteArrayView bytes)
{
    struct stat st { };
    if (!StatFile(path, st))
        return {};
    FileSnapshot snapshot;
    snapshot.size = st.st_size;
    snapshot.mtimeNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    snapshot.inode = st.st_ino;
    snapshot.device = st.st_dev;
    snapshot.sha256 = HashOf(bytes);
    return snapshot;
}

bool FileUnchangedSince(const QString& path, const FileSnapshot& snapshot)
{
    if (!snapshot.IsValid())
        return false;
    struct stat st { };
    if (!StatFile(path, st))
        return false;
    const qint64 mtimeNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    if (st.st_size != snapshot.size || mtimeNs != snapshot.mtimeNs || st.st_ino != snapshot.inode
        || st.st_dev != snapshot.device)
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    return file.error() == QFileDevice::NoError && HashOf(bytes) == snapshot.sha256;
}

} // namespace vs
