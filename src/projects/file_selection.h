#pragma once

#include <QStringList>

namespace vs {

// The selected-file list: the full paths the next spell check reads, in list
// order. One list for the program, not one per project; the per-project
// counts live in the project table. Readers never go past its own length.
struct FileSelection {
    QStringList strFileList;

    void replace(const QStringList& files) { strFileList = files; }
    // The files a run over `count` entries reads: never more than the list holds.
    QStringList firstEntries(int count) const { return strFileList.mid(0, std::max(0, count)); }
};

} // namespace vs
