#pragma once

#include <QString>
#include <QStringList>

namespace vs {

class ProgramContext;

// The page named on the window's command line (`veriscribe PAGE`, as the
// menu entry's "Open with" passes it), as an absolute path; empty when the
// arguments (the program's own first) name none. The argument is a path
// and nothing else: it is never run or expanded.
QString CommandLinePage(const QStringList& arguments);

// Makes the page the file list of a one-file run of the current project,
// as the project files dialog's Other... and OK do. False, and nothing
// changed, when the page is not a file.
bool ChooseCommandLinePage(ProgramContext& context, const QString& page);

} // namespace vs
