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
        QStringLiteral("--set") };
    return names.contains(name);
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
    if (options.project.isEmpty() && options.paths.isEmpty() && !options.showSettings)
        return Failure(
            QCoreApplication::translate("vs::BatchOptions", "name a PATH to check, or --project CODE"));
    return command;
}

bool AsksForJson(const QStringList& arguments)
{
    bool json = false;
    for (qsizetype i = 0; i < arguments.size() && arguments[i] != QLatin1String("--"); ++i) {
        if (arguments[i] == QLatin1String("--format") && i + 1 < arguments.size())
            json = arguments[++i] == QLatin1String("json");
        else if (arguments[i].startsWith(QLatin1String("--format=")))
            json = arguments[i] == QLatin1String("--format=json");
    }
    return json;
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
    text += UsageLine(QStringLiteral("--project CODE"),
        QCoreApplication::translate("vs::BatchOptions",
            "check the files of the project CODE (its directory, mask and subdirectory setting)"));
    text += UsageLine(QStringLiteral("--mask MASK"),
        QCoreApplication::translate("vs::BatchOptions",
            "file mask for directories, such as \"*.htm*;*.shtml\"; it replaces a project's or the "
            "site's mask"));
    text += UsageLine(QStringLiteral("--no-subdirs"),
        QCoreApplication::translate("vs::BatchOptions", "do not walk into subdirectories"));
    text += Heading(Group::Checked) + GroupLines(Group::Checked);
    text += Heading(Group::Words) + GroupLines(Group::Words);
    text += Heading(Group::Dictionaries);
    text += UsageLine(QStringLiteral("--lang NAME"),
        QCoreApplication::translate("vs::BatchOptions",
            "main language: a language of the options (\"German\", \"English (US only)\"), a "
            "dictionary file's name (\"American\"), or a Hunspell name such as de_DE; any case"));
    text += UsageLine(QStringLiteral("--secondary NAME"),
        QCoreApplication::translate(
            "vs::BatchOptions", "secondary language, the same way; \"(none)\" for none"));
    text += UsageLine(QStringLiteral("--custom FILE"),
        QCoreApplication::translate(
            "vs::BatchOptions", "custom dictionary (.vtc word list) instead of the settings' one"));
    text += GroupLines(Group::Dictionaries);
    text += QLatin1Char('\n') + QCoreApplication::translate("vs::BatchOptions", "Settings")
        + QStringLiteral(":\n");
    text += UsageLine(QStringLiteral("--set KEY=VALUE"),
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
    text += UsageLine(QStringLiteral("--jobs N"),
        QCoreApplication::translate("vs::BatchOptions", "files checked at once (default: one per core)"));
    text += UsageLine(QStringLiteral("--format json"),
        QCoreApplication::translate("vs::BatchOptions", "one JSON document instead of lines"));
    text += UsageLine(QStringLiteral("--unique"),
        QCoreApplication::translate("vs::BatchOptions", "each unknown word once, with its count"));
    text += UsageLine(QStringLiteral("--cache FILE"),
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
