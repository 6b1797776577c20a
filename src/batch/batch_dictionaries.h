#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <optional>

namespace vs {

class SettingsStore;
class SpellControl;
struct BatchOptions;

// The dictionaries of a batch check, chosen once from the settings of the
// program directory and the command line, then loaded into each worker's
// spelling control. Nothing in the program directory is written: a custom
// dictionary whose last line lacks its line end, and a missing or damaged
// "internal.vtc", are read through copies in a temporary directory.
class BatchDictionaries {
public:
    BatchDictionaries();
    ~BatchDictionaries();

    // False, with a one-line reason naming the file or option, when a chosen
    // dictionary cannot be used.
    bool Choose(const QString& appPath, SettingsStore& settings, const BatchOptions& options, QString* error);
    // Loads the chosen dictionaries and the word options into a fresh control.
    bool SetUp(SpellControl& control, QString* error) const;
    // Changes whenever a chosen file or a word option changes: the contents
    // of the manifests and word lists, and the size and time of the Hunspell
    // files the manifests name.
    QByteArray Fingerprint() const;

private:
    std::optional<QString> ManifestFor(
        const QString& name, const QString& appPath, const char* option, QString* error);
    bool ChooseCustom(const QString& path, bool required, QString* error);
    bool ChooseInternal(const QString& appPath, QString* error);
    QString TempPath(const QString& name) const;

    std::unique_ptr<QTemporaryDir> temp_;
    QString main_;
    QString secondary_;
    QString custom_; // empty: none
    QString internal_;
    bool ignoreFullCaps_ = true;
    bool ignorePartialNumbers_ = true;
};

} // namespace vs
