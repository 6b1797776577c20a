#pragma once

#include <QString>
#include <QStringList>

namespace vs {

// A main dictionary file (.vtd): a small UTF-8 text that names the Hunspell
// dictionaries making up one language, one per line:
//
//     # English: American and British spellings
//     hunspell en_US
//     hunspell en_GB
//
// Blank lines and lines starting with # are comments.
struct DictionaryManifest {
    struct Entry {
        QString name; // as written, e.g. en_US
        QString affPath; // found files
        QString dicPath;
    };
    QList<Entry> entries;
};

struct ManifestResult {
    int code = 0; // SpellResult
    QString message; // for a failure: what was wrong, naming the file
};

// Reads a manifest and finds its Hunspell files beside it, then in each
// directory of $DICPATH, then in the system's dictionary folders.
ManifestResult ReadDictionaryManifest(const QString& path, DictionaryManifest* manifest);

// The folders searched for a manifest in `manifestDir`, in order.
QStringList HunspellSearchPath(const QString& manifestDir);

} // namespace vs
