#pragma once

#include <QString>
#include <QStringList>

class QListWidget;

namespace vs {

// The Project Properties preview shows a built list as given, in display
// order (without regard to case); Qt's own sorting would compare exactly.
void SetListEntries(QListWidget* list, const QStringList& sortedPaths);
QStringList ListEntries(const QListWidget* list);

} // namespace vs
