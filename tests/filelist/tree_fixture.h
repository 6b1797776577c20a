#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

// Builds small directory trees for the list builders: every path given is
// a file (parents made on the way) relative to the root.
inline bool MakeTreeFile(const QString& root, const QString& relative, const QByteArray& bytes = "<p>x</p>")
{
    const QString path = QDir(root).filePath(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The tree A (a1, a2), A/B (b1), A/C (c1), A/B/D (d1); gives A with a trailing "/".
inline QString MakeWalkTree(const QString& root)
{
    for (const char* name : { "A/a1.htm", "A/a2.htm", "A/B/b1.htm", "A/C/c1.htm", "A/B/D/d1.htm" })
        MakeTreeFile(root, QString::fromLatin1(name));
    return QDir(root).filePath(QStringLiteral("A")) + QLatin1Char('/');
}

inline QStringList Prefixed(const QString& dir, const QStringList& names)
{
    QStringList paths;
    for (const QString& name : names)
        paths << dir + name;
    return paths;
}
