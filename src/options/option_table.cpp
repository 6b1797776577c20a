/*
 * Describes the options as rows of one constant table and answers questions from it: which row a
 * key or a switch belongs to, which values a row takes, and how a given value is spelled when
 * stored. A caller first finds a row with FindOptionRow or FindOptionSwitch, then passes it with
 * the user's text to OptionValueFor, which checks against values(). Values in force are not kept
 * here; each row carries a function that asks an OptionReader for its own.
 */
#include "options/option_table.h"

#include "options/language_table.h"
#include "options/option_keys.h"
#include "options/option_reader.h"

#include <QCoreApplication>

namespace vs {

namespace {

using Kind = OptionRow::Kind;
using Group = OptionRow::Group;

// The getter is a template argument, so each option gets an ordinary function whose address fits
// OptionRow::current; a pointer to a member function would not fit that field.
template <YesNoOption (OptionReader::*getter)() const> QString YesNoText(const OptionReader& reader)
{
    // The stored text is passed on as it is, so a hand-written "yes" stays "yes" although isYes()
    // does not count it.
    return (reader.*getter)().text;
}

template <QString (OptionReader::*getter)() const> QString PlainText(const OptionReader& reader)
{
    return (reader.*getter)();
}

// The fields follow the order of OptionRow: key, kind, group, the two switches, help, inSiteFile,
// current. QT_TRANSLATE_NOOP only marks the help text for translation; the row keeps the source
// text, to be translated under "vs::OptionTable" when shown. "Confirm Refresh" has no row, since
// it lives in another section.
QList<OptionRow> MakeTable()
{
    return {
        { kKeyCheckALT, Kind::YesNo, Group::Checked, "--alt", "--no-alt",
            QT_TRANSLATE_NOOP("vs::OptionTable", "check the ALT text of IMG tags, or not"), true,
            &YesNoText<&OptionReader::CheckALT> },
        { kKeyCheckAttributes, Kind::YesNo, Group::Checked, "--attributes", "--no-attributes",
            QT_TRANSLATE_NOOP(
                "vs::OptionTable", "check titles, placeholders, labels and other attribute text, or not"),
            true, &YesNoText<&OptionReader::CheckAttributes> },
        { kKeySkipScriptStyle, Kind::YesNo, Group::Checked, "--skip-script", "--no-skip-script",
            QT_TRANSLATE_NOOP("vs::OptionTable", "leave SCRIPT and STYLE contents unchecked, or check them"),
            true, &YesNoText<&OptionReader::SkipScriptStyle> },
        { kKeySkipCode, Kind::YesNo, Group::Checked, "--skip-code", "--no-skip-code",
            QT_TRANSLATE_NOOP("vs::OptionTable",
                "leave PRE, CODE, KBD, SAMP, VAR and TT contents unchecked, or check them"),
            true, &YesNoText<&OptionReader::SkipCode> },
        { kKeySkipMarked, Kind::YesNo, Group::Checked, "--marked", "--no-marked",
            QT_TRANSLATE_NOOP("vs::OptionTable",
                "leave elements marked spellcheck=\"false\", translate=\"no\" or class \"notranslate\" "
                "unchecked, or check them"),
            true, &YesNoText<&OptionReader::SkipMarked> },
        { kKeyIgnoreUppercase, Kind::YesNo, Group::Words, "--uppercase", "--no-uppercase",
            QT_TRANSLATE_NOOP("vs::OptionTable", "ignore words in UPPERCASE, or look them up"), true,
            &YesNoText<&OptionReader::IgnoreUppercase> },
        { kKeyIgnoreNumbers, Kind::YesNo, Group::Words, "--numbers", "--no-numbers",
            QT_TRANSLATE_NOOP("vs::OptionTable", "ignore words with numbers, or look them up"), true,
            &YesNoText<&OptionReader::IgnoreNumbers> },
        { kKeyDictionaryLanguage, Kind::Choice, Group::Dictionaries, nullptr, nullptr, nullptr, true,
            &PlainText<&OptionReader::DictionaryLanguage> },
        { kKeySecondaryLanguage, Kind::Choice, Group::Dictionaries, nullptr, nullptr, nullptr, true,
            &PlainText<&OptionReader::SecondaryLanguage> },
        { kKeyPageLanguage, Kind::YesNo, Group::Dictionaries, "--page-lang", "--no-page-lang",
            QT_TRANSLATE_NOOP("vs::OptionTable",
                "check text inside lang=\"...\" (or xml:lang) with that language's dictionary, or all "
                "with the main language"),
            true, &YesNoText<&OptionReader::PageLanguage> },
        // The program's own file, which Add writes to: never a site's to name.
        { kKeyCustomDictionary, Kind::Text, Group::Dictionaries, nullptr, nullptr, nullptr, false,
            &PlainText<&OptionReader::CustomDictionary> },
        { kKeyAlwaysSuggest, Kind::YesNo, Group::WindowsOnly, nullptr, nullptr, nullptr, true,
            &YesNoText<&OptionReader::AlwaysSuggest> },
        { kKeyAlertReplace, Kind::YesNo, Group::WindowsOnly, nullptr, nullptr, nullptr, true,
            &YesNoText<&OptionReader::AlertReplace> },
        // The user's choice of where their additions go, not the site's.
        { kKeyAddToSiteWords, Kind::YesNo, Group::WindowsOnly, nullptr, nullptr, nullptr, false,
            &YesNoText<&OptionReader::AddToSiteWords> },
        // "Do not ask me again" writes it to the program's settings, where a
        // site's value would hide it.
        { kKeyCapitalizedMode, Kind::Choice, Group::WindowsOnly, nullptr, nullptr, nullptr, false,
            &PlainText<&OptionReader::CapitalizedMode> },
        // How the user's own program behaves, not how the site is spelled.
        { kKeyAudibleAlerts, Kind::YesNo, Group::WindowsOnly, nullptr, nullptr, nullptr, false,
            &YesNoText<&OptionReader::AudibleAlerts> },
        { kKeyMakeBackups, Kind::YesNo, Group::WindowsOnly, nullptr, nullptr, nullptr, false,
            &YesNoText<&OptionReader::MakeBackups> },
    };
}

} // namespace

// The spellings returned here are the ones the rest of the program compares with exactly, so
// OptionValueFor hands them out in place of the user's own.
QStringList OptionRow::values() const
{
    if (kind == Kind::YesNo)
        return { kYes, kNo };
    if (kind == Kind::Text)
        return {};
    QStringList names;
    if (key == kKeyCapitalizedMode)
        return { kCapModeAsk, kCapModeCap, kCapModeBoth };
    // "(none)" is accepted for the secondary language only, which gives it seven values against
    // six for the main one. It names no table row, so GetStandardDictionary answers it with an
    // empty file name.
    if (key == kKeySecondaryLanguage)
        names << kNoLanguage;
    // A Choice key not handled above ends up with the language names, so a new Choice that is no
    // language needs its own branch before this loop.
    for (int i = 0; i < kLanguageCount; ++i)
        names << LanguageAt(i).name;
    return names;
}

const QList<OptionRow>& OptionTable()
{
    // Built on the first call and constant from then on, so the row pointers the find functions
    // return stay valid and can be kept.
    static const QList<OptionRow> table = MakeTable();
    return table;
}

const OptionRow* FindOptionRow(const QString& key)
{
    // Only the outer spaces are dropped; spaces inside the key must match, as in " make backups "
    // for "Make Backups".
    const QString wanted = key.trimmed();
    for (const OptionRow& row : OptionTable()) {
        if (row.key.compare(wanted, Qt::CaseInsensitive) == 0)
            return &row;
    }
    return nullptr;
}

// Switches must match in full and in case. `value` must not be null and is written only on a
// match: "--no-alt" gives the row of kKeyCheckALT and "No".
const OptionRow* FindOptionSwitch(const QString& name, QString* value)
{
    for (const OptionRow& row : OptionTable()) {
        // Rows without switches hold null here, which would compare equal to an empty name, so
        // null is ruled out first.
        if (row.onSwitch && name == QLatin1String(row.onSwitch)) {
            *value = kYes;
            return &row;
        }
        if (row.offSwitch && name == QLatin1String(row.offSwitch)) {
            *value = kNo;
            return &row;
        }
    }
    return nullptr;
}

// `error` is written only on refusal and never cleared, so callers pass it in empty and test it,
// not the result: an empty result can also be a valid Text value.
QString OptionValueFor(const OptionRow& row, const QString& value, QString* error)
{
    const QStringList allowed = row.values();
    // Only a Text row has no list; its value goes back untrimmed and unchecked.
    if (allowed.isEmpty())
        return value;
    for (const QString& candidate : allowed) {
        if (candidate.compare(value.trimmed(), Qt::CaseInsensitive) == 0)
            return candidate;
    }
    QStringList quoted;
    for (const QString& candidate : allowed)
        quoted << QLatin1Char('\'') + candidate + QLatin1Char('\'');
    // Taking the last value off before the join leaves the rest for the commas. "Never" for the
    // capitalized mode gives: 'Capitalized word add mode' takes 'Ask', 'Cap' or 'Both', not
    // 'Never'.
    const QString last = quoted.takeLast();
    *error = QCoreApplication::translate("vs::OptionTable", "'%1' takes %2 or %3, not '%4'")
                 .arg(row.key, quoted.join(QStringLiteral(", ")), last, value);
    return {};
}

QString OptionGroupTitle(OptionRow::Group group)
{
    switch (group) {
    case Group::Checked:
        return QCoreApplication::translate("vs::OptionTable", "What is checked");
    case Group::Words:
        return QCoreApplication::translate("vs::OptionTable", "Which words are looked up");
    case Group::Dictionaries:
        return QCoreApplication::translate("vs::OptionTable", "Dictionaries");
    case Group::WindowsOnly:
        return QCoreApplication::translate("vs::OptionTable", "Options of the windows only");
    }
    // A group without a case above gets an empty heading.
    return {};
}

} // namespace vs
