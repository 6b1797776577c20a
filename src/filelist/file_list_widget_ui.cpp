/*
 * Fills a list widget from paths its caller has already sorted, and reads the rows back in the
 * order shown.
 */
#include "filelist/file_list_widget_ui.h"

#include <QListWidget>

namespace vs {

void SetListEntries(QListWidget* list, const QStringList& sortedPaths)
{
    list->clear();
    list->addItems(sortedPaths);
}

QStringList ListEntries(const QListWidget* list)
{
    QStringList paths;
    paths.reserve(list->count());
    for (int row = 0; row < list->count(); ++row)
        paths << list->item(row)->text();
    return paths;
}

} // namespace vs
