#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// A temporary program directory with a trailing separator, as strAppPath
// has it; removed with everything in it when the test ends.
class TempProgramDir {
public:
    TempProgramDir()
        : appPath_(QDir(dir_.path()).absolutePath() + QLatin1Char('/'))
    {
    }
    // The program directory one level down, so that a test may write beside
    // it ("../x") and still stay inside the temporary directory.
    explicit TempProgramDir(const QString& subfolder)
        : appPath_(QDir(dir_.path()).absoluteFilePath(subfolder) + QLatin1Char('/'))
    {
        QDir().mkpath(appPath_);
    }

    bool isValid() const { return dir_.isValid(); }
    // The directory with a trailing "/".
    const QString& appPath() const { return appPath_; }
    QString iniFile() const { return appPath_ + QStringLiteral("htmlquil.ini"); }
    QString path(const QString& name) const { return appPath_ + name; }

    bool write(const QString& name, const QByteArray& bytes) const
    {
        QFile f(path(name));
        QDir().mkpath(QFileInfo(f).absolutePath());
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
    }
    QByteArray read(const QString& name) const
    {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private:
    QTemporaryDir dir_;
    QString appPath_;
};
