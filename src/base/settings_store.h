#pragma once

#include "base/file_writer.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <functional>

struct stat;

namespace vs {

class Desktop;

// The settings file, in Windows INI form: "[Section]" lines, then
// "Key=Value" lines. Section and key names match without regard to case; the
// first of duplicate sections or keys counts. A missing key gives the
// caller's default, a key with an empty value gives the empty string.
//
// Every read sees the file as it is on disk: each read stats the file, and the
// parsed copy is kept only while the file's size, times and inode are
// unchanged. A change made within the file system's timestamp granularity of
// the last look leaves those unchanged, so while the file's change time is
// that recent each read compares the bytes on disk with the copy (parsing
// again only when they differ). Every write changes only the lines it must
// and replaces the file through WriteFileAtomically, so comments, unknown
// lines, order and letter case survive, and a failed write leaves the old
// file whole.
//
// A file that is valid UTF-8 is read as UTF-8; any other (one written on an
// older system) as Windows-1252, and written back in it, so that untouched
// lines keep their bytes. A value that Windows-1252 cannot hold turns the
// whole file into UTF-8, every value unchanged.
//
// A file that exists but is no settings file (a directory, an unreadable or
// binary file, UTF-16) reads as defaults and is never overwritten.
//
// Each change is a read-modify-write under an advisory lock on a lock file
// beside the settings file ("htmlquil.ini.lock"), so that two copies of the
// program writing at once lose nothing; ApplyGroup makes several changes one
// such write. A lock that another process keeps (a stopped copy of the
// program, say) is waited for a few seconds only: the change is then not
// written, and the failure is told as any other.
class SettingsStore {
public:
    explicit SettingsStore(QString iniFile, Desktop* desktop = nullptr);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // Runs `changes`, whose WriteINI, DeleteINIKey and DeleteINISection calls
    // then go to the file together in one atomic write: a crash leaves the
    // file as before or as after, never between. Reads inside see the changes
    // made so far. Groups nest; the outermost writes. False when the write
    // failed (the file is then as before; a failure is told as by WriteINI).
    // `changes` must not wait for the user: the lock is held meanwhile.
    bool ApplyGroup(const std::function<void()>& changes);

    // At start-up: when the file exists but cannot be read as settings, tells
    // the user once that the defaults are used and nothing will be
    // overwritten. True when the file is readable (or absent).
    bool ReportUnreadableFile();

    QString ReadINI(const QString& section, const QString& key, const QString& defaultValue);
    // Failures are not returned: callers go on as before. The user is told
    // once, and again only after a later write has succeeded.
    void WriteINI(const QString& section, const QString& key, const QString& value);
    // Remove the key (every copy of it in the section that counts) or the
    // whole section (every copy). False when the file could not be written.
    bool DeleteINIKey(const QString& section, const QString& key);
    bool DeleteINISection(const QString& section);

    // One line of the file as read, for a reader that checks every line (a
    // site's file): a key line with its section, a section header, or a line
    // that is neither (blank lines and comments are left out). Names as written.
    struct Entry {
        enum Kind { Section, Key, Stray } kind = Key;
        int line = 0; // from 1
        QString section; // the section a key stands in; empty before the first
        QString key;
        QString value;
        bool counts = false; // the copy ReadINI reads (first section, first key)
    };
    QList<Entry> Entries();
    // Why the file, which exists, cannot be read as settings; empty when it can.
    QString UnreadableReason();

    const QString& fileName() const { return iniFile_; }
    const WriteResult& lastWrite() const { return lastWrite_; }
    // How long a change waits for the lock (5 seconds unless set).
    void setLockWait(int milliseconds) { lockWaitMs_ = milliseconds; }
    // How many times the file was parsed and written (for tests and the benchmark).
    int parseCount() const { return parseCount_; }
    int writeCount() const { return writeCount_; }

private:
    struct Line {
        QByteArray raw; // the line as stored, without its line end
        QByteArray eol; // "\r\n", "\n" or "" (last line)
        enum Kind { Other, Section, Key } kind = Other;
        QString name; // folded section or key name
        QString value;
    };
    struct Identity {
        bool exists = false;
        qint64 size = 0, mtimeNs = 0, ctimeNs = 0;
        quint64 inode = 0, device = 0;
        bool operator==(const Identity&) const = default;
    };

    enum class Encoding { Utf8, Windows1252 };

    void setValue(const QString& section, const QString& key, const QString& value);
    bool removeKey(const QString& section, const QString& key);
    bool removeSection(const QString& section);
    bool lock();
    void unlock();
    QString decode(const QByteArray& raw) const;
    QByteArray encode(const QString& text) const;
    void makeRoomFor(const QString& text);
    void refresh();
    bool isRacy() const;
    void parse(const QByteArray& bytes);
    void index();
    Identity identityOnDisk() const;
    static Identity identityOf(const struct stat& st);
    int findSection(const QString& folded) const; // header line, or -1
    int findKey(int sectionLine, const QString& folded) const;
    int sectionEnd(int sectionLine) const; // line after its last line
    QByteArray newLineEnd() const;
    static void EndLine(Line& line, const QByteArray& eol);
    bool save();
    bool reportFailure(WriteResult result);

    QString iniFile_;
    Desktop* desktop_;
    Identity identity_;
    bool loaded_ = false;
    bool unreadable_ = false; // the file exists but could not be read
    QString unreadableReason_;
    Encoding encoding_ = Encoding::Utf8;
    int groupDepth_ = 0;
    bool groupChanged_ = false;
    int lockFd_ = -1;
    int lockWaitMs_ = 5000;
    qint64 verifiedAtNs_ = 0; // wall clock when bytes_ last matched the disk
    bool staleTempsCleared_ = false;
    QByteArray bytes_; // the file as last read or written
    QByteArray bom_;
    QList<Line> lines_;
    QHash<QString, int> sections_; // folded name -> first header line
    QHash<QString, int> keys_; // folded "section\nkey" -> first key line
    WriteResult lastWrite_;
    bool failureReported_ = false;
    int parseCount_ = 0;
    int writeCount_ = 0;
};

// A check box's state as a Yes/No key stores it (options/ reads them back).
QString CheckBoxValue(bool checked);

} // namespace vs
