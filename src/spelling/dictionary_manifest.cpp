/*
 * Turns a small text manifest into the file paths of the Hunspell dictionaries it names. The file
 * is checked for size and encoding, then read line by line, and each name is looked up in a list
 * of folders that begins with the manifest's own. One bad line or one missing dictionary fails the
 * whole manifest.
 */
#include "spelling/dictionary_manifest.h"

#include "spelling/spell_result.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace vs {
namespace {

constexpr qint64 kMaxManifestBytes = 64 * 1024;

// The name becomes part of a file path, so separators are refused and a leading dot rules out "."
// and "..". Names like "en_US" or "ca@valencia" pass.
bool IsPlainName(const QString& name)
{
    if (name.isEmpty() || name.size() > 100 || name.startsWith(u'.'))
        return false;
    for (QChar c : name) {
        if (!c.isLetterOrNumber() && c != u'_' && c != u'-' && c != u'.' && c != u'@')
            return false;
    }
    return true;
}

// Both files must be in the same folder; one that holds only the .aff is passed over. The first
// complete pair wins, and entry is not changed when none is found.
bool FindPair(const QString& name, const QStringList& folders, DictionaryManifest::Entry* entry)
{
    for (const QString& folder : folders) {
        const QString base = QDir(folder).filePath(name);
        if (QFileInfo::exists(base + QStringLiteral(".aff"))
            && QFileInfo::exists(base + QStringLiteral(".dic"))) {
            entry->affPath = base + QStringLiteral(".aff");
            entry->dicPath = base + QStringLiteral(".dic");
            return true;
        }
    }
    return false;
}

ManifestResult Fail(int code, const QString& message)
{
    return { code, message };
}

} // namespace

// The order is the order of preference: a dictionary beside the manifest hides one of the same
// name in a DICPATH folder, and that one hides a system copy.
QStringList HunspellSearchPath(const QString& manifestDir)
{
    QStringList folders { manifestDir };
    const QString dicPath = qEnvironmentVariable("DICPATH");
    for (const QString& folder : dicPath.split(QDir::listSeparator(), Qt::SkipEmptyParts))
        folders << folder;
    folders << QStringLiteral("/usr/share/hunspell") << QStringLiteral("/usr/share/myspell/dicts")
            << QStringLiteral("/usr/share/myspell");
    return folders;
}

ManifestResult ReadDictionaryManifest(const QString& path, DictionaryManifest* manifest)
{
    QFile file(path);
    if (!QFileInfo(path).isFile())
        return Fail(kSpellFileNotFound,
            QCoreApplication::translate("vs::DictionaryManifest", "%1 was not found").arg(path));
    if (!file.open(QIODevice::ReadOnly))
        return Fail(kSpellCannotRead, QStringLiteral("%1: %2").arg(path, file.errorString()));
    if (file.size() > kMaxManifestBytes)
        return Fail(kSpellNotADictionary,
            QCoreApplication::translate("vs::DictionaryManifest", "%1 is too large for a dictionary manifest")
                .arg(path));
    const QByteArray bytes = file.readAll();
    if (bytes.contains('\0'))
        return Fail(kSpellNotADictionary,
            QCoreApplication::translate("vs::DictionaryManifest", "%1 is not a dictionary manifest")
                .arg(path));
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return Fail(kSpellNotADictionary,
            QCoreApplication::translate("vs::DictionaryManifest", "%1 is not UTF-8 text").arg(path));

    const QStringList folders = HunspellSearchPath(QFileInfo(path).absolutePath());
    // Filled separately and handed over only at the end, so after a failure the caller's manifest
    // is as it was.
    DictionaryManifest result;
    int lineNo = 0;
    for (const QString& raw : text.split(u'\n')) {
        // Blank lines and comments are counted too, so the number in a message matches what a text
        // editor shows.
        ++lineNo;
        // Splitting at LF leaves the CR of a CR LF line behind; trimming takes it off.
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u'#') || (lineNo == 1 && line == QChar(0xFEFF)))
            continue;
        // Several spaces between the two words do no harm, but a tab does not separate them:
        // "hunspell", a tab and "en_US" form one part and are rejected.
        const QStringList parts = QString(line).remove(QChar(0xFEFF)).split(u' ', Qt::SkipEmptyParts);
        if (parts.size() != 2 || parts[0] != u"hunspell" || !IsPlainName(parts[1]))
            return Fail(kSpellNotADictionary,
                QCoreApplication::translate(
                    "vs::DictionaryManifest", "%1, line %2: expected \"hunspell NAME\"")
                    .arg(path)
                    .arg(lineNo));
        DictionaryManifest::Entry entry { parts[1], {}, {} };
        if (!FindPair(entry.name, folders, &entry))
            return Fail(kSpellNotADictionary,
                QCoreApplication::translate("vs::DictionaryManifest",
                    "%1 names the Hunspell dictionary %2, whose .aff and .dic files were "
                    "not found in %3")
                    .arg(path, entry.name, folders.join(QStringLiteral(", "))));
        result.entries << entry;
    }
    // A manifest of only comments and blank lines gets this far without an error, but it would
    // give no dictionary to check with.
    if (result.entries.isEmpty())
        return Fail(kSpellNotADictionary,
            QCoreApplication::translate("vs::DictionaryManifest", "%1 names no Hunspell dictionary")
                .arg(path));
    *manifest = result;
    return {};
}

} // namespace vs
