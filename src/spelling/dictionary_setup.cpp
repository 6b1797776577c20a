/*
 * Holds the parts of the spelling set-up that do not depend on the type of the control: sorting
 * result codes, wording messages, and repairing, backing up and naming dictionary files. After a
 * failed open the set-up templates ask Classify whether to go on, try something else or stop, and
 * show a text built here. For an unusable custom dictionary the order matters: a missing line end
 * is repaired and the open tried once more, then a backup is saved, and only after that is the
 * original removed. The functions at the end hand a real SpellControl to those templates.
 */
#include "spelling/dictionary_setup.h"

#include "base/file_writer.h"
#include "spelling/dictionary_setup_impl.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace vs {

namespace setup {

// A code not listed here becomes Unexpected, which ends the set-up when it comes from opening the
// main, user or internal dictionary. A new result code that the set-up should survive needs its
// own case.
Failure Classify(int resultCode)
{
    switch (resultCode) {
    // A control that is set up again meets files it already holds, so this counts as opened.
    case kSpellAlreadyLoaded:
        return Failure::Ignored;
    case kSpellFileNotFound:
    case kSpellCannotRead:
    case kSpellNotADictionary:
    // Must stay among the unusable codes: OpenUserDictionary tries its line end repair only after
    // Classify has said Unusable.
    case kSpellNoFinalLineEnd:
    case kSpellTooManyDictionaries:
        return Failure::Unusable;
    default:
        return Failure::Unexpected;
    }
}

// Stage and code are joined by a hyphen, so stage G3 with code 7 reads "G3-7".
QString UnexpectedFailureText(const QString& supportAddress, const QString& stage, int code)
{
    return QCoreApplication::translate("vs::DictionarySetup",
               "Unable to initialize the spelling module. Please report to technical support (")
        + supportAddress + QCoreApplication::translate("vs::DictionarySetup", ") error code: ") + stage
        + QLatin1Char('-') + QString::number(code);
}

// Ends in a question, so it is meant for AskYesNo; a yes opens the help topic on additional
// dictionaries.
QString SecondaryNotFoundText(const QString& path)
{
    return QCoreApplication::translate(
               "vs::DictionarySetup", "The secondary dictionary selected in Options was not found (")
        + path
        + QCoreApplication::translate(
            "vs::DictionarySetup", "). The spell-check will proceed using only the main diciotnary. ")
        + QStringLiteral("\r\n\r\n")
        + QCoreApplication::translate("vs::DictionarySetup",
            "Would you like information on downloading and installing additional dictionaries?");
}

QString MainUnusableText(const QString& path, int code, const QString& reason)
{
    // Without a reason the other text would show empty brackets, so the "not found" question,
    // which needs only the path, stands in.
    if (code == kSpellFileNotFound || reason.isEmpty())
        return DictionaryNotFoundQuestion(path);
    return QCoreApplication::translate(
               "vs::DictionarySetup", "The dictionary selected in Options could not be used (")
        + reason + QStringLiteral("). ") + QStringLiteral("\r\n\r\n")
        + QCoreApplication::translate("vs::DictionarySetup",
            "Would you like information on downloading and installing additional dictionaries?");
}

QString SecondaryUnusableText(const QString& path, int code, const QString& reason)
{
    // The same fallback as for the main dictionary. Both texts say that the run proceeds, which
    // matches OpenMainDictionaries returning true here.
    if (code == kSpellFileNotFound || reason.isEmpty())
        return SecondaryNotFoundText(path);
    return QCoreApplication::translate(
               "vs::DictionarySetup", "The secondary dictionary selected in Options could not be used (")
        + reason
        + QCoreApplication::translate(
            "vs::DictionarySetup", "). The spell-check will proceed using only the main diciotnary. ")
        + QStringLiteral("\r\n\r\n")
        + QCoreApplication::translate("vs::DictionarySetup",
            "Would you like information on downloading and installing additional dictionaries?");
}

// Shown when SaveBackup fails. CreateCustomDictionary then returns before removing anything, so
// the user's original file is still in place.
QString NoBackupText(const QString& path, const QString& backup)
{
    return QCoreApplication::translate("vs::DictionarySetup", "The custom dictionary specified in Options (")
        + path
        + QCoreApplication::translate(
            "vs::DictionarySetup", ") could not be used and a backup could not be saved (")
        + backup
        + QCoreApplication::translate(
            "vs::DictionarySetup", "). Specify a different custom dictionary in Options.");
}

QString RecreatedText(const QString& backup)
{
    return QCoreApplication::translate("vs::DictionarySetup",
               "Unable to use the custom dictionary specified in Options. A new one was created. "
               "The original one was saved as ")
        + backup;
}

QString SiteWordsUnusableText(const QString& path, const QString& reason)
{
    // Both values go into one arg() call, so a "%2" inside the path is not taken for the place of
    // the reason.
    return QCoreApplication::translate("vs::DictionarySetup",
        "The site's word list %1 could not be loaded (%2). The run goes on without it.")
        .arg(path, reason);
}

QString NoCustomDictionaryText(const QString& path, int code)
{
    return QCoreApplication::translate("vs::DictionarySetup", "Unable to access custom dictionary file (")
        + path
        + QCoreApplication::translate("vs::DictionarySetup",
            "). Any words added to the dictionary during spell-checking will not be saved in a "
            "permenent custom dictionary. (Error code: ")
        + QString::number(code) + QLatin1Char(')');
}

bool EnsureFinalLineEnd(const QString& path)
{
    QFile file(path);
    // With fewer than two bytes there is no pair to compare, so an empty or one-byte file is left
    // as it is.
    if (!file.open(QIODevice::ReadOnly) || file.size() < 2)
        return false;
    if (!file.seek(file.size() - 2))
        return false;
    const QByteArray last = file.read(2);
    // Closed first, so that this handle is not still open while AppendToFile writes to the same
    // path.
    file.close();
    // The two bytes are compared as a pair: a file ending in "ab" gets CR LF, and so does one
    // ending in a bare LF.
    if (last.size() != 2 || last == "\r\n")
        return false;
    return AppendToFile(path, QByteArrayLiteral("\r\n")).ok;
}

bool SaveBackup(const QString& path, const QString& backup)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    // readAll() returns whatever it got before an error. Without this check a cut-off copy would
    // pass as a backup, and the caller would then delete the full original.
    if (file.error() != QFileDevice::NoError)
        return false;
    return WriteFileAtomically(backup, bytes).ok;
}

QString BackupPath(const QString& path)
{
    // The extension is given without its dot, because ChangeFileExt keeps or adds the dot itself.
    QString backup = ChangeFileExt(path, QStringLiteral("bak"));
    // A dictionary named *.bak must not be "backed up" onto itself and then deleted.
    if (backup == path)
        backup = path + QStringLiteral(".bak");
    // Both ways of building the name end in ".bak", so dropping four characters leaves the stem:
    // custom1.bak gives custom1, then custom1.1.bak.
    const QString stem = backup.chopped(4);
    // exists() follows links and is false for one whose target is gone, so isSymLink() is needed
    // to treat such a name as taken.
    for (int n = 1; QFileInfo(backup).exists() || QFileInfo(backup).isSymLink(); ++n)
        backup = stem + QLatin1Char('.') + QString::number(n) + QStringLiteral(".bak");
    return backup;
}

} // namespace setup

// The stage may come from a different series than the set-up's own: CreateHTMLDictionary passes E1
// to E4, giving for example "E2-7".
QString SpellingModuleHaltMessage(const QString& stage, int code, const QString& supportAddress)
{
    return QCoreApplication::translate("vs::DictionarySetup",
               "An error has occurred in the spelling module forcing a halt of the current run. "
               "Please report error code ")
        + stage + QLatin1Char('-') + QString::number(code)
        + QCoreApplication::translate("vs::DictionarySetup", " to technical support (") + supportAddress
        + QStringLiteral(").");
}

const QStringList& HTMLWords()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. AddHTMLToCustom stores the words in this order.
    static const QStringList words {
        "ADSL",
        "amp",
        "applet",
        "Archie",
        "ARPANet",
        "ASCII",
        "backbone",
        "bandwidth",
        "baud",
        "BBS",
        "binhex",
        "BITNET",
        "bps",
        "browser",
        "BTW",
        "byte",
        "CGI",
        "cgi-bin",
        "copy",
        "Cyberpunk",
        "Cyberspace",
        "Digerati",
        "email",
        "Ethernet",
        "FAQ",
        "FDDI",
        "firewall",
        "FTP",
        "gateway",
        "GB",
        "gigabyte",
        "Gopher",
        "gt",
        "homepage",
        "HTML",
        "HTTP",
        "hypertext",
        "IMHO",
        "Internet",
        "intranet",
        "IP",
        "IRC",
        "ISDN",
        "ISP",
        "Java",
        "JDK",
        "KB",
        "kilobyte",
        "LAN",
        "listserv",
        "login",
        "lt",
        "maillist",
        "MB",
        "megabyte",
        "MIDI",
        "MIME",
        "modem",
        "MOO",
        "Mosaic",
        "MUD",
        "MUSE",
        "nbsp",
        "netiquette",
        "netizen",
        "Netscape",
        "newsgroup",
        "NIC",
        "NNTP",
        "password",
        "POP",
        "PPP",
        "PSTN",
        "quot",
        "reg",
        "RFC",
        "router",
        "SLIP",
        "SMDS",
        "SMTP",
        "SNMP",
        "spam",
        "spamming",
        "SQL",
        "SSL",
        "sysop",
        "T-1",
        "T-3",
        "TCP/IP",
        "Telnet",
        "terabyte",
        "trade",
        "TTFN",
        "UNIX",
        "URL",
        "USENET",
        "UUENCODE",
        "Veronica",
        "WAIS",
        "WAN",
        "website",
        "websites",
        "WWW",
    };
    return words;
}

QString ChangeFileExt(const QString& fileName, const QString& extension)
{
    // Searches from the end, so only the last extension is replaced: "a.b.vtc" with "bak" becomes
    // "a.b.bak".
    for (qsizetype i = fileName.size() - 1; i >= 0; --i) {
        const QChar c = fileName[i];
        if (c == QLatin1Char('.'))
            return fileName.left(i + 1) + extension;
        // A dot before the last separator belongs to a folder: "dir.x/custom" must become
        // "dir.x/custom.bak", not "dir.bak".
        if (c == QLatin1Char('\\') || c == QLatin1Char('/'))
            break;
    }
    return fileName + QLatin1Char('.') + extension;
}

bool InitSpeller(
    ProgramEnvironment& ctx, SpellControl& objSpeller, bool booMainSpellControl, QString& strErrorStage)
{
    // The setup:: qualifier is needed here and in the two functions below; without it the call
    // would choose this function again and never end.
    return setup::InitSpeller(ctx, objSpeller, booMainSpellControl, strErrorStage);
}

bool CreateHTMLDictionary(ProgramEnvironment& ctx, SpellControl& splObject, bool booFirstObj)
{
    return setup::CreateHTMLDictionary(ctx, splObject, booFirstObj);
}

bool AddHTMLToCustom(SpellControl& splObject, int intDictionaryIndex)
{
    // The index is the positive number of the custom dictionary, counted from 1; the template
    // negates it, as the control addresses custom dictionaries by negative numbers.
    return setup::AddHTMLToCustom(splObject, intDictionaryIndex);
}

} // namespace vs
