/*
 * Serves list rows straight from a string list held by reference, which must therefore outlive the
 * model.
 */
#include "filelist/path_list_model.h"

namespace vs {

PathListModel::PathListModel(const QStringList& paths, QObject* parent)
    : QAbstractListModel(parent)
    , paths_(paths)
{
}

int PathListModel::rowCount(const QModelIndex& parent) const
{
    // Rows have no children, so a valid parent counts none.
    return parent.isValid() ? 0 : int(paths_.size());
}

QVariant PathListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= paths_.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return paths_[index.row()];
    return {};
}

} // namespace vs
