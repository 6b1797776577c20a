#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <string>

class Hunspell;

namespace vs {

// One Hunspell dictionary (.aff + .dic) and the 8-bit or UTF-8 encoding its
// files declare. Words cross the boundary in that encoding, converted here once.
class HunspellDictionary {
public:
    ~HunspellDictionary();

    // Loads the pair; nullptr with a reason when a file is missing or
    // unreadable, the .dic does not start with its word count, or the
    // encoding is one this build cannot convert.
    static std::unique_ptr<HunspellDictionary> Load(
        const QString& affPath, const QString& dicPath, QString* error);

    bool Spell(const QString& word) const;
    QStringList Suggest(const QString& word) const;
    // Adds a word to the run-time word list (not to the files).
    void Add(const QString& word);
    // Takes a word that Add gave back out of the run-time word list.
    void Remove(const QString& word);

    const QString& dicPath() const { return dicPath_; }
    const QString& encodingName() const { return encodingName_; }

    // In the dictionary's encoding; nothing when a character cannot be written in it.
    std::optional<std::string> Encode(const QString& word) const;
    QString Decode(const std::string& bytes) const;
    Hunspell& engine() const { return *engine_; }

private:
    enum class Encoding { Utf8, Latin1, Latin9 };
    HunspellDictionary() = default;

    std::unique_ptr<Hunspell> engine_;
    Encoding encoding_ = Encoding::Utf8;
    QString encodingName_;
    QString dicPath_;
};

} // namespace vs
