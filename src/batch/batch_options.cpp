#include "batch/batch_options.h"

#include <QCoreApplication>

namespace vs {

namespace {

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
    const qsizetype eq = argument.indexOf(QLatin1Char('='));
    if (!argument.startsWith(QLatin1String("--")) || eq < 0)
        return false;
    value = argument.mid(eq + 1);
    argument.truncate(eq);
    return true;
}

bool IsValueOption(const QString& name)
{
    static const QStringList names { QStringLiteral("--project"), QStringLiteral("--lang"),
        QStringLiteral("--secondary"), QStringLiteral("--custom"), QStringLiteral("--mask"),
        QStringLiteral("--jobs"), QStringLiteral("--format"), QStringLiteral("--cache"),
        QStringLiteral("--stdin-name"), QStringLiteral("--files-from"), QStringLiteral("--color") };
    return names.contains(name);
}

std::optional<BatchOptions::Format> ParseFormat(const QString& text)
{
    if (text == QLatin1String("text"))
        return BatchOptions::Format::Text;
    if (text == QLatin1String("json"))
        return BatchOptions::Format::Json;
    if (text == QLatin1String("sarif"))
        return BatchOptions::Format::Sarif;
    if (text == QLatin1String("github"))
        return BatchOptions::Format::Github;
    return std::nullopt;
}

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
        const std::optional<int> jobs = ParseJobs(value);
        if (!jobs)
            return QCoreApplication::translate(
                "vs::BatchOptions", "--jobs needs a whole number from 1 to %1, not '%2'")
                .arg(kMaxJobs)
                .arg(value);
        options.jobs = *jobs;
    } else if (name == QLatin1String("--format")) {
        const std::optional<BatchOptions::Format> format = ParseFormat(value);
        if (!format)
            return QCoreApplication::translate(
                "vs::BatchOptions", "--format takes 'text', 'json', 'sarif' or 'github', not '%1'")
                .arg(value);
        options.format = *format;
    } else if (name == QLatin1String("--stdin-name")) {
        options.stdinName = value;
    } else if (name == QLatin1String("--files-from")) {
        options.filesFrom = value;
    } else if (name == QLatin1String("--color")) {
        if (value == QLatin1String("auto"))
            options.color = BatchOptions::Color::Auto;
        else if (value == QLatin1String("never"))
            options.color = BatchOptions::Color::Never;
        else if (value == QLatin1String("always"))
            options.color = BatchOptions::Color::Always;
        else
            return QCoreApplication::translate(
                "vs::BatchOptions", "--color takes 'auto', 'never' or 'always', not '%1'")
                .arg(value);
    }
    return {};
}

// Applies one option without a value; false when there is no such option.
bool ApplyFlag(BatchOptions& options, const QString& name)
{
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
    else if (name == QLatin1String("--suggest"))
        options.suggest = true;
    else if (name == QLatin1String("--unique"))
        options.unique = true;
    else if (name == QLatin1String("--allow-empty"))
        options.allowEmpty = true;
    else if (name == QLatin1String("-0") || name == QLatin1String("--null"))
        options.nulSeparated = true;
    else
        return false;
    return true;
}

} // namespace

ParsedCommand ParseCheckArguments(const QStringList& arguments)
{
    ParsedCommand command;
    BatchOptions& options = command.options;
    bool onlyPaths = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        QString argument = arguments[i];
        if (onlyPaths || !argument.startsWith(QLatin1Char('-')) || argument == QLatin1String("-")) {
            options.paths << argument;
            continue;
        }
        if (argument == QLatin1String("--")) {
            onlyPaths = true;
            continue;
        }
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
                if (i + 1 >= arguments.size())
                    return Failure(
                        argument + QCoreApplication::translate("vs::BatchOptions", " needs a value"));
                value = arguments[++i];
            }
            const QString error = ApplyValue(options, argument, value);
            if (!error.isEmpty())
                return Failure(error);
            continue;
        }
        if (inlineValue && ApplyFlag(options, argument))
            return Failure(argument + QCoreApplication::translate("vs::BatchOptions", " takes no value"));
        if (!ApplyFlag(options, argument))
            return Failure(
                QCoreApplication::translate("vs::BatchOptions", "unknown option '%1'").arg(arguments[i]));
    }
    if (!options.project.isEmpty() && !options.paths.isEmpty())
        return Failure(QCoreApplication::translate(
            "vs::BatchOptions", "--project checks a project's files; name no PATH with it"));
    if (!options.project.isEmpty() && !options.filesFrom.isEmpty())
        return Failure(QCoreApplication::translate(
            "vs::BatchOptions", "--project checks a project's files; give no --files-from with it"));
    if (options.project.isEmpty() && options.paths.isEmpty() && options.filesFrom.isEmpty())
        return Failure(QCoreApplication::translate(
            "vs::BatchOptions", "name a PATH to check, --files-from FILE, or --project CODE"));
    // Standard input can be read once only.
    if (options.filesFrom == kStandardInputName && options.paths.contains(kStandardInputName))
        return Failure(QCoreApplication::translate("vs::BatchOptions",
            "standard input gives either the list of --files-from - or a page '-', not both"));
    if (options.unique
        && (options.format == BatchOptions::Format::Sarif || options.format == BatchOptions::Format::Github))
        return Failure(QCoreApplication::translate(
            "vs::BatchOptions", "--unique lists words, not places: it goes with --format text or json only"));
    return command;
}

BatchOptions::Format AskedFormat(const QStringList& arguments)
{
    BatchOptions::Format format = BatchOptions::Format::Text;
    for (qsizetype i = 0; i < arguments.size() && arguments[i] != QLatin1String("--"); ++i) {
        QString value;
        if (arguments[i] == QLatin1String("--format") && i + 1 < arguments.size())
            value = arguments[++i];
        else if (arguments[i].startsWith(QLatin1String("--format=")))
            value = arguments[i].mid(9);
        else
            continue;
        format = ParseFormat(value).value_or(BatchOptions::Format::Text);
    }
    return format;
}

QString CheckUsageText()
{
    return QCoreApplication::translate("vs::BatchOptions",
        "Usage: veriscribe check [options] PATH...\n"
        "       veriscribe check [options] --files-from FILE\n"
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
        "  -                  as a PATH: read one page from standard input\n"
        "  --stdin-name PATH  the name the page from standard input is shown by\n"
        "                     (default \"-\")\n"
        "  --files-from FILE  check the paths listed in FILE, one a line (\"-\": standard\n"
        "                     input), relative to the current directory; a listed file\n"
        "                     is checked when the mask matches its name\n"
        "  -0, --null         the list of --files-from is separated by NUL bytes\n"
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
        "  --suggest          add suggestions to each unknown word\n"
        "  --jobs N           files checked at once (default: one per core)\n"
        "  --format json      one JSON document instead of lines\n"
        "  --format sarif     one SARIF 2.1.0 log, for code scanning\n"
        "  --format github    one GitHub Actions warning command a finding\n"
        "  --color WHEN       colour the path, the position and the word: auto (on a\n"
        "                     terminal, unless NO_COLOR is set), always or never\n"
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
