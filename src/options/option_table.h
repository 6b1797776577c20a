#pragma once

#include <QString>
#include <QStringList>

namespace vs {

class OptionReader;

// Every key of section "Veriscribe" in one table: its kind and the values it
// may take, the command-line switches that set it, where --help lists it,
// whether a site's own file may hold it, and how its value in force is read.
// The command line, the site file and --show-settings are all built from it,
// so a new option is one row here (and its getter in OptionReader).
struct OptionRow {
    enum class Kind { YesNo, Choice, Text };
    enum class Group { Checked, Words, Dictionaries, WindowsOnly };

    QString key;
    Kind kind = Kind::YesNo;
    Group group = Group::Checked;
    const char* onSwitch = nullptr; // sets "Yes" (YesNo only)
    const char* offSwitch = nullptr; // sets "No"
    const char* help = nullptr; // the switches' line of --help, untranslated
    bool inSiteFile = false; // a site's own file may set it
    QString (*current)(const OptionReader&) = nullptr; // the value in force

    // The values a Choice may take (YesNo: "Yes" and "No"; Text: any).
    QStringList values() const;
};

const QList<OptionRow>& OptionTable();
// The row of `key`, matched without regard to case, or nullptr.
const OptionRow* FindOptionRow(const QString& key);
// The row one of whose switches is `name`, or nullptr; `value` becomes the
// value the switch sets.
const OptionRow* FindOptionSwitch(const QString& name, QString* value);

// `value` as the settings file stores it (matched without regard to case),
// or, when the row does not allow it, an empty string and `error` saying so.
QString OptionValueFor(const OptionRow& row, const QString& value, QString* error);

// The heading of a group in --help, translated.
QString OptionGroupTitle(OptionRow::Group group);

} // namespace vs
