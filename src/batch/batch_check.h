#pragma once

#include <QString>

namespace vs {

struct BatchOptions;

// Exit statuses of "veriscribe check".
inline constexpr int kExitClean = 0;
inline constexpr int kExitFindings = 1;
inline constexpr int kExitTrouble = 2; // usage, missing or unreadable input, dictionary

// The command-line entry: "veriscribe check ...", "veriscribe --help" and
// "veriscribe --version" run here with a QCoreApplication (no display, no
// platform plugin) and give the exit status; any other command line gives -1,
// and the caller starts the windows.
int RunBatchCommand(int argc, char* argv[]);

// The check itself, over the program directory `appPath` (with its trailing
// separator). Lines go to standard output, messages to standard error.
int RunBatchCheck(const BatchOptions& options, const QString& appPath);

} // namespace vs
