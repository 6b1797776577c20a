#pragma once

#include "options/option_reader.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace vs {

// The command line of "veriscribe check". Options left unset take their
// value from the settings file.
struct BatchOptions {
    enum class Format { Text, Json, Sarif, Github };
    enum class Color { Auto, Never, Always };

    QStringList paths;
    QString project; // a project code; empty when PATHs are named
    std::optional<QString> language;
    std::optional<QString> secondary;
    std::optional<QString> custom; // a .vtc file, relative to the current directory
    std::optional<QString> mask;
    bool noSubdirs = false;
    // Keys of section "Veriscribe" set by a switch of the option table or by
    // --set; they stand over the site file's and the settings' values.
    OptionOverrides set;
    bool showSettings = false; // print the values in force and where each came from
    bool noSite = false; // read no site file
    bool suggest = false;
    int jobs = 0; // 0: one per core
    Format format = Format::Text;
    bool unique = false;
    QString cache; // --cache FILE; empty for none
    bool allowEmpty = false; // no file matched is a pass
    QStringList notUtf8; // paths named in bytes that are not UTF-8, as shown
    QString stdinName = QStringLiteral("-"); // the name a page read from standard input is shown by
    QString filesFrom; // --files-from FILE, "-" for standard input; empty for none
    bool nulSeparated = false; // the list of --files-from is cut at NUL bytes, not at line ends
    Color color = Color::Auto;
};

// The name "veriscribe check" is given for the page it reads from standard input.
inline const QString kStandardInputName = QStringLiteral("-");

struct ParsedCommand {
    enum class Kind { Check, Help, Version, ListLanguages, Error };
    Kind kind = Kind::Check;
    BatchOptions options;
    QString error; // one line naming the option, for Error
};

inline constexpr int kMaxJobs = 1024;

// The arguments after "check". "--name value" and "--name=value" both work;
// "--" ends the options.
ParsedCommand ParseCheckArguments(const QStringList& arguments);

// The format the arguments ask for, read without regard to their errors, so
// that a usage error reaches a machine reader in the format it parses.
BatchOptions::Format AskedFormat(const QStringList& arguments);

QString CheckUsageText();
QString ProgramUsageText();

} // namespace vs
