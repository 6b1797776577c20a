#pragma once

#include <QString>
#include <QStringList>

namespace vs {

class Desktop;

// The custom dictionary box's text as it becomes when the box loses the
// focus: the directory part is dropped (custom dictionaries live in the
// program directory) and the extension is made "vtc". An empty name leaves
// the text as it was.
QString NormaliseCustomDictionaryName(const QString& text);

// The custom dictionaries of the program directory: files matching "*.vtc"
// in any letter case, in the order the directory returns them, without
// "internal.vtc", which belongs to the dictionary set-up.
QStringList ListCustomDictionaries(const QString& strAppPath);

// Edit...: opens strAppPath + the box's file name in the user's editor.
// An empty name beeps; an editor that cannot be started is reported.
// True when an editor was started.
bool EditCustomDictionary(Desktop& desktop, const QString& strAppPath, const QString& boxText);

} // namespace vs
