#include "projects/project_paths.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace vs {

namespace {

QString absoluteUncleaned(const QString& path)
{
    const QString slashed = QDir::fromNativeSeparators(path);
    if (QDir::isAbsolutePath(slashed))
        return slashed;
    return QDir::currentPath() + QLatin1Char('/') + slashed;
}

} // namespace

QString AbsoluteDirectory(const QString& path)
{
    const QString trimmed = path.trimmed();
    if (trimmed.isEmpty())
        return {};
    return QDir::toNativeSeparators(QDir::cleanPath(absoluteUncleaned(trimmed)));
}

QString RealDirectory(const QString& path)
{
    const QString trimmed = path.trimmed();
    if (trimmed.isEmpty())
        return {};
    // ".." is resolved by the file system where the path exists (after a
    // symlink it leads to the target's parent), lexically only in the rest.
    QString existing = absoluteUncleaned(trimmed);
    QStringList rest;
    for (;;) {
        const QString real = QFileInfo(existing).canonicalFilePath();
        if (!real.isEmpty()) {
            rest.prepend(real);
            return QDir::toNativeSeparators(QDir::cleanPath(rest.join(QLatin1Char('/'))));
        }
        const qsizetype cut = existing.lastIndexOf(QLatin1Char('/'));
        if (cut <= 0 || existing.size() <= 1)
            return QDir::toNativeSeparators(QDir::cleanPath(absoluteUncleaned(trimmed)));
        rest.prepend(existing.mid(cut + 1));
        existing.truncate(cut);
    }
}

} // namespace vs
