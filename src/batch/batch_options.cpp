/*
 * Turns the arguments after "check" into a ParsedCommand, and holds the two usage texts.
 * ParseCheckArguments walks the list once, sorting each argument into a path, an option with a
 * value or a flag, and hands the last two to ApplyValue and ApplyFlag, which write into the
 * options of the command being built. The first error ends the walk and comes back as a command of
 * kind Error. Rules that span several arguments, such as a project against paths, are checked
 * after the walk, because options and paths may come in any order. Nothing here touches files or
 * settings.
 */
#include "batch/batch_options.h"

#include <QCoreApplication>

namespace vs {

namespace {

// Builds a fresh command, so whatever options were read before the error are dropped and the
// caller gets only the kind and the message.
ParsedCommand Failure(const QString& message)
{
    ParsedCommand command;
    command.kind = ParsedCommand::Kind::Error;
    command.error = message;
    return command;
}

// Splits "--name=value"; true when the option was written with "=".
bool SplitInlineValue(QString& argument, QString& value)
{
    // Cuts at the first "=", so the value may hold more of them: "--cache=a=b" gives the name
    // "--cache" and the value "a=b". The name is left in `argument`, which is changed only when
    // true is returned. Single-dash arguments are not split.
    const qsizetype eq = argument.indexOf(QLatin1Char('='));
    if (!argument.startsWith(QLatin1String("--")) || eq < 0)
        return false;
    value = argument.mid(eq + 1);
    argument.truncate(eq);
    return true;
}

// Decides whether ParseCheckArguments takes the next argument as a value. Each name here needs its
// own branch in ApplyValue: that function returns no error for a name it has no branch for, so the
// value would be dropped silently.
bool IsValueOption(const QString& name)
{
    static const QStringList names { QStringLiteral("--project"), QStringLiteral("--lang"),
        QStringLiteral("--secondary"), QStringLiteral("--custom"), QStringLiteral("--mask"),
        QStringLiteral("--jobs"), QStringLiteral("--format"), QStringLiteral("--cache") };
    return names.contains(name);
}

// Gives a number from 1 to kMaxJobs, or nullopt for text that is no int or is out of range. A
// typed 0 is refused, so the 0 in BatchOptions that means one per core comes only from leaving the
// option out.
std::optional<int> ParseJobs(const QString& text)
{
    bool ok = false;
    const int jobs = text.toInt(&ok);
    if (!ok || jobs < 1 || jobs > kMaxJobs)
        return std::nullopt;
    return jobs;
}

// Applies one option that takes a value; an error message, or empty.
QString ApplyValue(BatchOptions& options, const QString& name, const QString& value)
{
    // An empty mask is let through and stored, which differs from a mask left unset. For the other
    // names an empty value is an error, so an empty project or cache in the options means the
    // option was not given.
    if (value.isEmpty() && name != QLatin1String("--mask"))
        return name + QCoreApplication::translate("vs::BatchOptions", " needs a value");
    if (name == QLatin1String("--project"))
        options.project = value;
    else if (name == QLatin1String("--lang"))
        options.language = value;
    else if (name == QLatin1String("--secondary"))
        options.secondary = value;
    else if (name == QLatin1String("--custom"))
        options.custom = value;
    else if (name == QLatin1String("--mask"))
        options.mask = value;
    else if (name == QLatin1String("--cache"))
        options.cache = value;
    else if (name == QLatin1String("--jobs")) {
        // ParseJobs does not say what was wrong, so the message quotes the text as typed together
        // with the allowed range.
        const std::optional<int> jobs = ParseJobs(value);
        if (!jobs)
            return QCoreApplication::translate(
                "vs::BatchOptions", "--jobs needs a whole number from 1 to %1, not '%2'")
                .arg(kMaxJobs)
                .arg(value);
        options.jobs = *jobs;
    } else if (name == QLatin1String("--format")) {
        if (value == QLatin1String("json"))
            options.format = BatchOptions::Format::Json;
        else if (value == QLatin1String("text"))
            options.format = BatchOptions::Format::Text;
        else
            return QCoreApplication::translate(
                "vs::BatchOptions", "--format takes 'text' or 'json', not '%1'")
                .arg(value);
    }
    return {};
}

// Applies one option without a value; false when there is no such option.
bool ApplyFlag(BatchOptions& options, const QString& name)
{
    // Opposite flags write the same field, so the later one wins: "--alt --no-alt" ends with alt
    // set to false. The fields behind such pairs are optional, and "--no-alt" is therefore not the
    // same as giving neither flag.
    if (name == QLatin1String("--no-subdirs"))
        options.noSubdirs = true;
    else if (name == QLatin1String("--alt"))
        options.alt = true;
    else if (name == QLatin1String("--no-alt"))
        options.alt = false;
    else if (name == QLatin1String("--attributes"))
        options.attributes = true;
    else if (name == QLatin1String("--no-attributes"))
        options.attributes = false;
    else if (name == QLatin1String("--skip-code"))
        options.skipCode = true;
    else if (name == QLatin1String("--marked"))
        options.marked = true;
    else if (name == QLatin1String("--no-marked"))
        options.marked = false;
    else if (name == QLatin1String("--page-lang"))
        options.pageLang = true;
    else if (name == QLatin1String("--no-page-lang"))
        options.pageLang = false;
    else if (name == QLatin1String("--suggest"))
        options.suggest = true;
    else if (name == QLatin1String("--unique"))
        options.unique = true;
    else if (name == QLatin1String("--allow-empty"))
        options.allowEmpty = true;
    else
        return false;
    return true;
}

} // namespace

ParsedCommand ParseCheckArguments(const QStringList& arguments)
{
    // The kind starts as Check and stays so unless help, the language list or an error changes it.
    ParsedCommand command;
    BatchOptions& options = command.options;
    bool onlyPaths = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        // A copy, because SplitInlineValue cuts the value off it; the message for an unknown
        // option still needs the full text from the list.
        QString argument = arguments[i];
        // A lone "-" counts as a path, not as an option. After "--" everything does, which is how
        // a file whose name starts with a dash can be named.
        if (onlyPaths || !argument.startsWith(QLatin1Char('-')) || argument == QLatin1String("-")) {
            options.paths << argument;
            continue;
        }
        if (argument == QLatin1String("--")) {
            onlyPaths = true;
            continue;
        }
        // Help and the language list return at once, so later arguments are not read and the rule
        // that a path or project is needed does not apply. An error earlier in the line still
        // comes first.
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            command.kind = ParsedCommand::Kind::Help;
            return command;
        }
        if (argument == QLatin1String("--list-languages")) {
            command.kind = ParsedCommand::Kind::ListLanguages;
            return command;
        }
        QString value;
        const bool inlineValue = SplitInlineValue(argument, value);
        if (IsValueOption(argument)) {
            if (!inlineValue) {
                // Without "=", the value must be the next argument, so a value option at the end
                // of the line fails here.
                if (i + 1 >= arguments.size())
                    return Failure(
                        argument + QCoreApplication::translate("vs::BatchOptions", " needs a value"));
                // Moves the index past the value, so the loop does not read it again as an option
                // or path. It is taken as it stands, even with a leading dash.
                value = arguments[++i];
            }
            const QString error = ApplyValue(options, argument, value);
            if (!error.isEmpty())
                return Failure(error);
            continue;
        }
        // A known flag written with "=" has already been applied when this fails, which does no
        // harm because Failure starts from a new command. An unknown name with "=" falls through
        // to the next test and is reported there with its value, as in "unknown option '--foo=1'".
        if (inlineValue && ApplyFlag(options, argument))
            return Failure(argument + QCoreApplication::translate("vs::BatchOptions", " takes no value"));
        if (!ApplyFlag(options, argument))
            return Failure(
                QCoreApplication::translate("vs::BatchOptions", "unknown option '%1'").arg(arguments[i]));
    }
    // Exactly one source of files must be named: these two tests refuse both together and neither.
    if (!options.project.isEmpty() && !options.paths.isEmpty())
        return Failure(QCoreApplication::translate(
            "vs::BatchOptions", "--project checks a project's files; name no PATH with it"));
    if (options.project.isEmpty() && options.paths.isEmpty())
        return Failure(
            QCoreApplication::translate("vs::BatchOptions", "name a PATH to check, or --project CODE"));
    return command;
}

// Scans separately from ParseCheckArguments, so that the format is known even when parsing fails.
// The last --format wins, as it does there, and the scan stops at "--", after which arguments are
// paths.
bool AsksForJson(const QStringList& arguments)
{
    bool json = false;
    for (qsizetype i = 0; i < arguments.size() && arguments[i] != QLatin1String("--"); ++i) {
        // Steps over the value, so it is not examined as an argument of its own. A --format at the
        // very end changes nothing, and one with any value but "json" sets the answer back to
        // false.
        if (arguments[i] == QLatin1String("--format") && i + 1 < arguments.size())
            json = arguments[++i] == QLatin1String("json");
        else if (arguments[i].startsWith(QLatin1String("--format=")))
            json = arguments[i] == QLatin1String("--format=json");
    }
    return json;
}

// Written by hand and not derived from the parser, so an option added to IsValueOption, ApplyValue
// or ApplyFlag must be added here too. The whole text is one translation entry, so a change to any
// line of it changes the key that translations are looked up by.
QString CheckUsageText()
{
    return QCoreApplication::translate("vs::BatchOptions",
        "Usage: veriscribe check [options] PATH...\n"
        "       veriscribe check [options] --project CODE\n"
        "\n"
        "Reports every unknown word of the HTML files named, or found in the\n"
        "directories named, or of a project of the settings file. Files are never\n"
        "changed. The settings of the data directory give the defaults: the one\n"
        "VERISCRIBE_HOME names, or else the per-user one.\n"
        "\n"
        "Options:\n"
        "  --project CODE     check the files of the project CODE (its directory,\n"
        "                     mask and subdirectory setting)\n"
        "  --lang NAME        main language: a language of the options (\"German\",\n"
        "                     \"English (US only)\"), a dictionary file's name\n"
        "                     (\"American\"), or a Hunspell name such as de_DE; any case\n"
        "  --secondary NAME   secondary language, the same way; \"(none)\" for none\n"
        "  --custom FILE      custom dictionary (.vtc word list) instead of the settings' one\n"
        "  --mask MASK        file mask for directories, such as \"*.htm*;*.shtml\"; it\n"
        "                     replaces a project's mask\n"
        "  --no-subdirs       do not walk into subdirectories\n"
        "  --alt, --no-alt    check the ALT text of IMG tags, or not\n"
        "  --attributes, --no-attributes\n"
        "                     check titles, placeholders, labels and other attribute\n"
        "                     text, or not\n"
        "  --skip-code        leave PRE, CODE, KBD, SAMP, VAR and TT contents unchecked\n"
        "  --marked, --no-marked\n"
        "                     leave elements marked spellcheck=\"false\", translate=\"no\"\n"
        "                     or class \"notranslate\" unchecked, or check them\n"
        "  --page-lang, --no-page-lang\n"
        "                     check text inside lang=\"...\" (or xml:lang) with that\n"
        "                     language's dictionary, or all with the main language\n"
        "  --suggest          add suggestions to each unknown word\n"
        "  --jobs N           files checked at once (default: one per core)\n"
        "  --format json      one JSON document instead of lines\n"
        "  --unique           each unknown word once, with its count\n"
        "  --cache FILE       keep each page's findings in FILE; a page whose bytes,\n"
        "                     dictionaries and options are unchanged is not checked again\n"
        "  --allow-empty      pass when no file matched (otherwise exit status 2)\n"
        "  --list-languages   list the language names and the dictionaries found for each\n"
        "  -h, --help         show this text\n"
        "\n"
        "Output: PATH:LINE:COLUMN: unknown word 'WORD', sorted by file and position.\n"
        "Exit status: 0 no unknown word, 1 unknown words found, 2 the check could not\n"
        "be done as asked (usage, missing or unreadable file, dictionary, no file\n"
        "matched).\n");
}

// The --version form belongs to the program only; after "check", ParseCheckArguments reports it as
// an unknown option.
QString ProgramUsageText()
{
    return QCoreApplication::translate("vs::BatchOptions",
        "Usage: veriscribe                           start the spell checker's window\n"
        "       veriscribe check [options] PATH...   check HTML files from the command line\n"
        "       veriscribe --version                 show the version\n"
        "       veriscribe --help                    show this text\n"
        "\n"
        "See 'veriscribe check --help' for the options of the check.\n");
}

} // namespace vs
