#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace vs {

struct WriteResult {
    bool ok = true;
    int error = 0; // errno of the step that failed
    QString message; // the step and the system's text, for the user
    bool changedMeanwhile = false; // stillAsRead said no: the target was left as it was found
};

// Looks at the file about to be replaced, open for reading at its start:
// true when it is still the one the new data was made from.
using StillAsRead = std::function<bool(int fd)>;

// The open file holds exactly `expected`, read from its start (a StillAsRead
// for a file whose bytes were read before).
bool HoldsExactly(int fd, const QByteArray& expected);

// Writes every byte of data to the open file descriptor, going on after a
// short write or an interrupted one. False with *err set to the system's
// error, or EIO when a write took nothing.
bool WriteAll(int fd, const QByteArray& data, int* err);

// Replaces a whole file so that it is never left empty, cut short or mixed:
// the data goes to a temporary file in the target's directory, every write is
// checked, the file is flushed and fsync'ed, and only then renamed over the
// target, after which the directory is fsync'ed too. On any failure the
// temporary file is removed and the target stays as it was.
//
// The target keeps its mode, its owner and group where the process may set
// them, and every extended attribute (POSIX ACLs and user.* ones alike); an
// attribute that cannot be carried over refuses the write. A symlink is
// followed: its target file is replaced and the link stays. Refused before
// any temporary file is made: a target the process may not write, or one
// with no write bit for anyone (its owner made it read-only: refused even to
// root, as an editor asks before it writes), and one with several hard links
// (EMLINK), which the rename would silently cut off from its other names.
//
// A process killed in the middle leaves the target whole but may leave its
// hidden temporary file (".name.XXXXXX" beside the target) behind; see
// RemoveStaleTemporaries.
//
// With stillAsRead, a change another program makes to the target while the
// data is written is never overwritten: the new file is swapped in
// atomically (renameat2 RENAME_EXCHANGE) and the file taken out is shown to
// stillAsRead; when it says no, the two are swapped back and the result has
// changedMeanwhile. Where the file system cannot swap, the target is shown
// to it just before the rename instead.
//
// A `mode` of 0 or more is the file's mode whatever it was (a backup is open
// to no more people than its page); otherwise an existing target keeps its
// own and a new file gets what the umask allows.
//
// `links` is how many names the target may have: a backup made as a link of
// the old file (LinkAtomically) is one more, which keeps the old file when
// the rename takes the target's name from it.
WriteResult WriteFileAtomically(const QString& path, const QByteArray& data,
    const StillAsRead& stillAsRead = {}, int mode = -1, int links = 1);

// Gives the open file `fd` the name `path` too, replacing atomically what is
// there, then fsyncs the directory; no data is copied. Fails where the file
// system has no hard links or `path` lies on another one (EXDEV): the caller
// then copies. On a failure `path` is as it was, or, when only the final
// fsync failed, names the file.
WriteResult LinkAtomically(int fd, const QString& path);

// Removes the temporary files that an interrupted WriteFileAtomically of this
// path left, when they are at least minAgeSeconds old and no process holds
// them (a writer keeps a lock on its temporary file for as long as it has it
// open). Returns how many were removed.
int RemoveStaleTemporaries(const QString& path, int minAgeSeconds);
// The same for many paths, each directory read once; paths that do not
// exist are passed over. Symbolic links are not followed.
int RemoveStaleTemporaries(const QStringList& paths, int minAgeSeconds);

// A write past the file-size limit (ulimit -f) would otherwise kill the
// process with SIGXFSZ; ignored, the write fails with EFBIG and is reported
// like any other failure. Called once at start-up.
void IgnoreFileSizeLimitSignal();

// Appends bytes to an existing file with one write, then fsync. Nothing else
// in the file changes; a short write is undone by truncating back.
WriteResult AppendToFile(const QString& path, const QByteArray& data);

} // namespace vs
