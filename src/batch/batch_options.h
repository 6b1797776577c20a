#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace vs {

// The command line of "veriscribe check". Options left unset take their
// value from the settings file.
struct BatchOptions {
    enum class Format { Text, Json };

    QStringList paths;
    QString project; // a project code; empty when PATHs are named
    std::optional<QString> language;
    std::optional<QString> secondary;
    std::optional<QString> custom; // a .vtc file, relative to the current directory
    std::optional<QString> mask;
    bool noSubdirs = false;
    std::optional<bool> alt;
    std::optional<bool> attributes;
    bool skipCode = false;
    std::optional<bool> marked;
    std::optional<bool> pageLang; // lang and xml:lang choose the dictionary
    bool suggest = false;
    int jobs = 0; // 0: one per core
    Format format = Format::Text;
    bool unique = false;
    QString cache; // --cache FILE; empty for none
    bool allowEmpty = false; // no file matched is a pass
    QStringList notUtf8; // paths named in bytes that are not UTF-8, as shown
};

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

// Whether the arguments ask for JSON, read without regard to their errors.
bool AsksForJson(const QStringList& arguments);

QString CheckUsageText();
QString ProgramUsageText();

} // namespace vs
