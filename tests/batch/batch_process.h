#pragma once

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <unistd.h>

// What one run of "veriscribe check" gave.
// Runs git in `dir` as a test author; false when it fails.
inline bool Git(const QString& dir, const QStringList& arguments, QByteArray* out = nullptr)
{
    QProcess git;
    git.setWorkingDirectory(dir);
    git.start(QStringLiteral("git"),
        QStringList { "-c", "user.name=Test", "-c", "user.email=test@example.invalid" } + arguments);
    if (!git.waitForFinished(30000) || git.exitStatus() != QProcess::NormalExit || git.exitCode() != 0)
        return false;
    if (out)
        *out = git.readAllStandardOutput();
    return true;
}

struct BatchRun {
    int exitCode = -1;
    bool crashed = false;
    QByteArray out;
    QByteArray err;

    QList<QByteArray> outLines() const
    {
        QList<QByteArray> lines = out.split('\n');
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }
    // Standard output holds only whole lines.
    bool outIsWholeLines() const { return out.isEmpty() || out.endsWith('\n'); }
};

// The real program over a temporary program directory (VERISCRIBE_HOME),
// run without a display and with a platform plugin that does not exist, so
// that anything needing one fails.
class BatchProgram {
public:
    BatchProgram()
    {
        // Open to everyone: some runs are made as an ordinary user.
        QFile::setPermissions(home_.path(), QFileDevice::Permissions(0x7777));
    }

    bool isValid() const { return home_.isValid(); }
    QString home() const { return home_.path(); }
    QString homeFile(const QString& name) const { return home_.filePath(name); }

    bool writeHomeFile(const QString& name, const QByteArray& bytes) const
    {
        QFile file(homeFile(name));
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
    }
    bool writeSettings(const QByteArray& ini) const
    {
        return writeHomeFile(QStringLiteral("htmlquil.ini"), ini);
    }

    // Runs as root do not feel file permissions; an ordinary user does, and
    // must be able to reach the program's directory (a build under a
    // private home is out of reach): its reach is tried once.
    static bool canRunAsOrdinaryUser()
    {
        static const bool can = [] {
            const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
            if (::geteuid() != 0 || setpriv.isEmpty())
                return false;
            QProcess process;
            process.setWorkingDirectory(QDir::rootPath());
            process.start(setpriv,
                { QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                    QStringLiteral("--clear-groups"), QStringLiteral("test"), QStringLiteral("-r"),
                    QStringLiteral(VERISCRIBE_PROGRAM_DIR "/American.vtd") });
            return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit
                && process.exitCode() == 0;
        }();
        return can;
    }

    BatchRun run(const QStringList& arguments, const QString& workingDir, bool asOrdinaryUser = false) const
    {
        return runWith(arguments, workingDir, {}, {}, asOrdinaryUser);
    }

    // With `input` on standard input (closed after it) and the variables of
    // `environment` set, or removed where the value is null.
    BatchRun runWith(const QStringList& arguments, const QString& workingDir, const QByteArray& input,
        const QMap<QString, QString>& environment = {}, bool asOrdinaryUser = false) const
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VERISCRIBE_HOME"), home_.path());
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("NO_COLOR"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("no-such-platform"));
        for (auto it = environment.constBegin(); it != environment.constEnd(); ++it) {
            if (it.value().isNull())
                env.remove(it.key());
            else
                env.insert(it.key(), it.value());
        }
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(workingDir);
        const QString program = QStringLiteral(VERISCRIBE_PROGRAM_DIR "/veriscribe");
        if (asOrdinaryUser) {
            process.setProgram(QStandardPaths::findExecutable(QStringLiteral("setpriv")));
            process.setArguments(
                QStringList { QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                    QStringLiteral("--clear-groups"), program }
                + arguments);
        } else {
            process.setProgram(program);
            process.setArguments(arguments);
        }
        process.start();
        if (process.waitForStarted()) {
            process.write(input);
            process.closeWriteChannel();
        }
        BatchRun result;
        if (!process.waitForFinished(120000)) {
            process.kill();
            process.waitForFinished();
            result.crashed = true;
        }
        result.crashed = result.crashed || process.exitStatus() != QProcess::NormalExit;
        result.exitCode = process.exitCode();
        result.out = process.readAllStandardOutput();
        result.err = process.readAllStandardError();
        return result;
    }

private:
    QTemporaryDir home_;
};

// A directory of pages written by a test, open to every user.
class TempSite {
public:
    TempSite() { QFile::setPermissions(dir_.path(), QFileDevice::Permissions(0x7755)); }
    QString path() const { return dir_.path(); }
    QString filePath(const QString& name) const { return dir_.filePath(name); }
    bool write(const QString& name, const QByteArray& bytes) const
    {
        const QString path = filePath(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
    }

private:
    QTemporaryDir dir_;
};
