#pragma once

#include <QString>
#include <QStringList>

class QListWidget;

namespace vs {

// The file lists of the dialogs keep themselves in display order (without
// regard to case) by inserting at the sorted place; Qt's own sorting would
// compare exactly.
void SetListEntries(QListWidget* list, const QStringList& sortedPaths);
QStringList ListEntries(const QListWidget* list);
// Inserts the path where the order wants it; gives its row.
int InsertSorted(QListWidget* list, const QString& path);

} // namespace vs
