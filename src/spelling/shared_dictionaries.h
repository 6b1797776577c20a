#pragma once

#include <QString>
#include <QStringList>

namespace vs {

// Dictionaries that the controls of several threads look words up in, so
// that each thread needs no copy of its own (a Hunspell object is large and
// not thread-safe). Every member may be called from any thread.
class SharedDictionaries {
public:
    virtual ~SharedDictionaries() = default;
    // Whether a dictionary accepts the word, given in its looked-up form.
    virtual bool IsKnown(const QString& word) = 0;
    // Suggestions for the word in its looked-up form, best first.
    virtual QStringList Suggestions(const QString& word) = 0;
};

} // namespace vs
