#include "filelist/file_list_widget_ui.h"

#include "filelist/file_list_entries.h"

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

int InsertSorted(QListWidget* list, const QString& path)
{
    int low = 0, high = list->count();
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (DisplayLess(list->item(middle)->text(), path))
            low = middle + 1;
        else
            high = middle;
    }
    list->insertItem(low, path);
    return low;
}

} // namespace vs
