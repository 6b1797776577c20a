#pragma once

#include "spelling/dictionary_manifest.h"
#include "spelling/shared_dictionaries.h"
#include "spelling/spell_control.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QTest>

// The shipped manifests, read from the source tree.
inline QString ShippedManifest(const QString& name)
{
    return QStringLiteral(VERISCRIBE_SOURCE_DIR "/dictionaries/") + name;
}

// True when every Hunspell dictionary a shipped manifest names is installed.
inline bool ManifestInstalled(const QString& name)
{
    vs::DictionaryManifest manifest;
    return vs::ReadDictionaryManifest(ShippedManifest(name), &manifest).code == vs::kSpellOk;
}

#define REQUIRE_MANIFEST(name)                                                                               \
    do {                                                                                                     \
        if (!ManifestInstalled(name))                                                                        \
            QSKIP(qPrintable(QStringLiteral("Hunspell dictionaries of %1 are not installed").arg(name)));    \
    } while (false)

// Runs a whole check, ignoring each flagged word once; returns the flagged
// words as they stand in the text.
inline QStringList FlaggedWords(vs::SpellControl& control, const QString& text)
{
    QStringList flagged;
    control.SetCheckText(text);
    int status = control.CheckStatus();
    for (int guard = 0; status < 0 && guard < 100000; ++guard) {
        flagged << control.MisspelledWord();
        control.SetCheckStatus(0);
        status = control.Next();
    }
    if (status > 0)
        flagged << QStringLiteral("<error %1>").arg(status);
    return flagged;
}

// Knows the words it was given, and counts the questions.
class ListedDictionaries : public vs::SharedDictionaries {
public:
    explicit ListedDictionaries(QStringList words)
        : words_(std::move(words))
    {
    }
    bool IsKnown(const QString& word) override
    {
        ++asked;
        return words_.contains(word);
    }
    QStringList Suggestions(const QString&) override { return words_; }
    int asked = 0;

private:
    QStringList words_;
};
