#pragma once

#include <QAbstractListModel>
#include <QStringList>

namespace vs {

// A read-only list model over a list of paths owned elsewhere (one of the
// exclusion lists): one row per path, the path itself as display text and
// tooltip, so a view elides long paths and still offers them whole. Every
// change of the list happens between beginChange() and endChange().
class PathListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit PathListModel(const QStringList& paths, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    void beginChange() { beginResetModel(); }
    void endChange() { endResetModel(); }

private:
    const QStringList& paths_;
};

} // namespace vs
