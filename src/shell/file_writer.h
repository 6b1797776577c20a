#pragma once

#include <QByteArray>
#include <QString>

namespace vs {

struct WriteResult {
    bool ok = true;
    int error = 0;    // errno of the step that failed
    QString message;  // the step and the system's text, for the user
};

// Replaces a whole file so that it is never left empty, cut short or mixed:
// the data goes to a temporary file in the target's directory, every write is
// checked, the file is flushed and fsync'ed, and only then renamed over the
// target, after which the directory is fsync'ed too. On any failure the
// temporary file is removed and the target stays as it was.
//
// The target keeps its mode, and its owner and group where the process may
// set them. A symlink is followed: its target file is replaced.
WriteResult WriteFileAtomically(const QString& path, const QByteArray& data);

// Appends bytes to an existing file with one write, then fsync. Nothing else
// in the file changes; a short write is undone by truncating back.
WriteResult AppendToFile(const QString& path, const QByteArray& data);

} // namespace vs
