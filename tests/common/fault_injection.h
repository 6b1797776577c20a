#pragma once

#include <QFile>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <sys/mount.h>

// Ways for the file tests to make the system fail: the preloaded fault shim,
// a file system mounted for one test, a disk filled to the last byte.

// Runs a program to its end; true when it exited normally with code 0. The
// output and error output go to *out when given.
inline bool RunProgram(const QString& program, const QStringList& args, QString* out = nullptr)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000))
        return false;
    if (out)
        *out = QString::fromLocal8Bit(p.readAllStandardOutput() + p.readAllStandardError());
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Only a test made with veriscribe_add_fault_test knows where the shim is.
#ifdef VS_FAULT_SHIM
// The environment that preloads the fault shim, with its plan (VS_FAULT_DIR,
// VS_FAULT_OP and the others).
inline QProcessEnvironment FaultShimEnvironment(const QMap<QString, QString>& plan)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LD_PRELOAD", VS_FAULT_SHIM);
    for (auto it = plan.begin(); it != plan.end(); ++it)
        env.insert(it.key(), it.value());
    return env;
}
#endif

// A file system mounted for one test, unmounted when it ends.
class Mount {
public:
    Mount(const QString& dir, const QStringList& args)
        : dir_(dir)
    {
        QString out;
        mounted_ = RunProgram("mount", args + QStringList { dir }, &out);
        error_ = out.trimmed();
    }
    ~Mount()
    {
        if (mounted_)
            ::umount2(QFile::encodeName(dir_).constData(), MNT_DETACH);
    }
    Mount(const Mount&) = delete;
    Mount& operator=(const Mount&) = delete;
    bool mounted() const { return mounted_; }
    const QString& error() const { return error_; }

private:
    QString dir_, error_;
    bool mounted_ = false;
};

// Fills a small file system until not one more byte fits; false when the
// filler file cannot be made.
inline bool FillDisk(const QString& dir)
{
    QFile filler(dir + "/filler");
    if (!filler.open(QIODevice::WriteOnly))
        return false;
    const QByteArray block(1024, 'f');
    while (filler.write(block) == block.size() && filler.flush()) { }
    while (filler.write("f", 1) == 1 && filler.flush()) { }
    return true;
}
