#include "batch/batch_options.h"

#include "options/option_table.h"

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
        QStringLiteral("--stdin-name"), QStringLiteral("--files-from"), QStringLiteral("--color"),
        QStringLiteral("--set") };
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

QString CommandLineSource()
{
    return QCoreApplication::translate("vs::BatchOptions", "command line");
}

// "--set KEY=VALUE": any key of the option table, with a value it allows.
QString ApplySet(BatchOptions& options, const QString& assignment)
{
    const qsizetype eq = assignment.indexOf(QLatin1Char('='));
    if (eq <= 0)
        return QCoreApplication::translate("vs::BatchOptions", "--set needs KEY=VALUE, not '%1'")
            .arg(assignment);
    const OptionRow* row = FindOptionRow(assignment.left(eq));
    if (!row)
        return QCoreApplication::translate(
            "vs::BatchOptions", "--set: there is no option '%1' (--show-settings lists them)")
            .arg(assignment.left(eq).trimmed());
    QString error;
    const QString value = OptionValueFor(*row, assignment.mid(eq + 1), &error);
    if (!error.isEmpty())
        return QStringLiteral("--set: ") + error;
    options.set.insert(OverrideKey(row->key), { value, CommandLineSource() });
    return {};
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
    else if (name == QLatin1String("--set"))
        return ApplySet(options, value);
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
    // The switches of the options, from their table.
    QString value;
    if (const OptionRow* row = FindOptionSwitch(name, &value)) {
        options.set.insert(OverrideKey(row->key), { value, CommandLineSource() });
        return true;
    }
    if (name == QLatin1String("--no-subdirs"))
        options.noSubdirs = true;
    else if (name == QLatin1String("--show-settings"))
        options.showSettings = true;
    else if (name == QLatin1String("--no-site"))
        options.noSite = true;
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
    if (options.project.isEmpty() && options.paths.isEmpty() && options.filesFrom.isEmpty()
        && !options.showSettings)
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

namespace {

// "  --alt, --no-alt    check the ALT ..." wrapped to 78 columns, the text
// in a column of its own.
QString UsageLine(const QString& switches, const QString& text)
{
    constexpr int kColumn = 21;
    constexpr int kWidth = 78;
    QString out = QStringLiteral("  ") + switches;
    if (out.size() + 1 > kColumn)
        out += QLatin1Char('\n') + QString(kColumn, QLatin1Char(' '));
    else
        out = out.leftJustified(kColumn);
    qsizetype column = kColumn;
    bool first = true;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!first && column + 1 + word.size() > kWidth) {
            out += QLatin1Char('\n') + QString(kColumn, QLatin1Char(' '));
            column = kColumn;
            first = true;
        }
        if (!first) {
            out += QLatin1Char(' ');
            ++column;
        }
        out += word;
        column += word.size();
        first = false;
    }
    return out + QLatin1Char('\n');
}

// The table's switches of one group.
QString GroupLines(OptionRow::Group group)
{
    QString lines;
    for (const OptionRow& row : OptionTable()) {
        if (row.group != group || !row.onSwitch)
            continue;
        lines += UsageLine(
            QStringLiteral("%1, %2").arg(QLatin1String(row.onSwitch), QLatin1String(row.offSwitch)),
            QCoreApplication::translate("vs::OptionTable", row.help));
    }
    return lines;
}

QString Heading(OptionRow::Group group)
{
    return QLatin1Char('\n') + OptionGroupTitle(group) + QStringLiteral(":\n");
}

} // namespace

QString CheckUsageText()
{
    using Group = OptionRow::Group;
    QString text = QCoreApplication::translate("vs::BatchOptions",
        "Usage: veriscribe check [options] PATH...\n"
        "       veriscribe check [options] --files-from FILE\n"
        "       veriscribe check [options] --project CODE\n"
        "\n"
        "Reports every unknown word of the HTML files named, or found in the\n"
        "directories named, or of a project of the settings file. Files are never\n"
        "changed. The settings of the data directory give the defaults: the one\n"
        "VERISCRIBE_HOME names, or else the per-user one. A site file veriscribe.ini\n"
        "in the checked directory or a parent (up to the repository's root) stands\n"
        "over them, and the command line over both.\n");
    text += QLatin1Char('\n') + QCoreApplication::translate("vs::BatchOptions", "Files")
        + QStringLiteral(":\n");
    text += UsageLine(QCoreApplication::translate("vs::BatchOptions", "--project CODE"),
        QCoreApplication::translate("vs::BatchOptions",
            "check the files of the project CODE (its directory, mask and subdirectory setting)"));
    text += UsageLine(QStringLiteral("-"),
        QCoreApplication::translate("vs::BatchOptions", "as a PATH: read one page from standard input"));
    text += UsageLine(QCoreApplication::translate("vs::BatchOptions", "--stdin-name PATH"),
        QCoreApplication::translate(
            "vs::BatchOptions", "the name the page from standard input is shown by (default \"-\")"));
    text += UsageLine(QCoreApplication::translate("vs::BatchOptions", "--files-from FILE"),
        QCoreApplication::translate("vs::BatchOptions",
            "check the paths listed in FILE, one a line (\"-\": standard input), relative to the "
            "current directory; a listed file is checked when the mask matches its name"));
    text += UsageLine(QStringLiteral("-0, --null"),
        QCoreApplication::translate(
            "vs::BatchOptions", "the list of --files-from is separated by NUL bytes"));
    text += UsageLine(QCoreApplication::translate("vs::BatchOptions", "--mask MASK"),
        QCoreApplication::translate("vs::BatchOptions",
            "file mask for directories, such as \"*.htm*;*.shtml\"; it replaces a project's or the "
            "site's mask"));
    text += UsageLine(QStringLiteral("--no-subdirs"),
        QCoreApplication::translate("vs::BatchOptions", "do not walk into subdirectories"));
    text += Heading(Group::Checked) + GroupLines(Group::Checked);
    text += Heading(Group::Words) + GroupLines(Group::Words);
    text += Heading(Group::Dictionaries);
    text += UsageLine(QCoreApplication::translate("vs::BatchOptions", "--lang NAME"),
        QCoreApplication::translate("vs::BatchOptions",
            "main language: a language of the options (\"German\", \"English (US only)\"), a "
            "dictionary file's name (\"American\"), or a Hunspell name such as de_DE; any case"));
    text += UsageLine(QCoreApplication::translate("vs::BatchOptions", "--secondary NAME"),
        QCoreApplication::translate(
            "vs::BatchOptions", "secondary language, the same way; \"(none)\" for none"));
    text += UsageLine(QCoreApplication::translate("vs::BatchOptions", "--custom FILE"),
        QCoreApplication::translate(
            "vs::BatchOptions", "custom dictionary (.vtc word list) instead of the settings' one"));
    text += GroupLines(Group::Dictionaries);
    text += QLatin1Char('\n') + QCoreApplication::translate("vs::BatchOptions", "Settings")
        + QStringLiteral(":\n");
    text += UsageLine(QCoreApplication::translate("vs::BatchOptions", "--set KEY=VALUE"),
        QCoreApplication::translate("vs::BatchOptions",
            "set any option key of the settings' [Veriscribe] section, such as \"Ignore Words in "
            "UPPERCASE=No\"; --show-settings lists the keys"));
    text += UsageLine(QStringLiteral("--show-settings"),
        QCoreApplication::translate("vs::BatchOptions",
            "print every option in force and where it came from (settings, site file, command line "
            "or default), then stop"));
    text += UsageLine(QStringLiteral("--no-site"),
        QCoreApplication::translate("vs::BatchOptions", "read no site file veriscribe.ini"));
    text += QLatin1Char('\n') + QCoreApplication::translate("vs::BatchOptions", "Output")
        + QStringLiteral(":\n");
    text += UsageLine(QStringLiteral("--suggest"),
        QCoreApplication::translate("vs::BatchOptions", "add suggestions to each unknown word"));
    text += UsageLine(QCoreApplication::translate("vs::BatchOptions", "--jobs N"),
        QCoreApplication::translate("vs::BatchOptions", "files checked at once (default: one per core)"));
    text += UsageLine(QStringLiteral("--format json"),
        QCoreApplication::translate("vs::BatchOptions", "one JSON document instead of lines"));
    text += UsageLine(QStringLiteral("--format sarif"),
        QCoreApplication::translate("vs::BatchOptions", "one SARIF 2.1.0 log, for code scanning"));
    text += UsageLine(QStringLiteral("--format github"),
        QCoreApplication::translate("vs::BatchOptions", "one GitHub Actions warning command a finding"));
    text += UsageLine(QCoreApplication::translate("vs::BatchOptions", "--color WHEN"),
        QCoreApplication::translate("vs::BatchOptions",
            "colour the path, the position and the word: auto (on a terminal, unless NO_COLOR is set), "
            "always or never"));
    text += UsageLine(QStringLiteral("--unique"),
        QCoreApplication::translate("vs::BatchOptions", "each unknown word once, with its count"));
    text += UsageLine(QCoreApplication::translate("vs::BatchOptions", "--cache FILE"),
        QCoreApplication::translate("vs::BatchOptions",
            "keep each page's findings in FILE; a page whose bytes, dictionaries, site file and options "
            "are unchanged is not checked again"));
    text += UsageLine(QStringLiteral("--allow-empty"),
        QCoreApplication::translate(
            "vs::BatchOptions", "pass when no file matched (otherwise exit status 2)"));
    text += UsageLine(QStringLiteral("--list-languages"),
        QCoreApplication::translate(
            "vs::BatchOptions", "list the language names and the dictionaries found for each"));
    text += UsageLine(
        QStringLiteral("-h, --help"), QCoreApplication::translate("vs::BatchOptions", "show this text"));
    text += QCoreApplication::translate("vs::BatchOptions",
        "\n"
        "The site file holds keys of [Veriscribe] as the options write them,\n"
        "\"Words=FILE\" (the site's word list, relative to the file: one word a line,\n"
        "UTF-8, # comments), and \"File Mask\" and \"Include Subdirectories\" in a\n"
        "section [Project].\n"
        "\n"
        "Output: PATH:LINE:COLUMN: unknown word 'WORD', sorted by file and position.\n"
        "Exit status: 0 no unknown word, 1 unknown words found, 2 the check could not\n"
        "be done as asked (usage, missing or unreadable file, dictionary, site file,\n"
        "no file matched).\n");
    return text;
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
