#include "zyvtestmodel.h"

namespace zyvtest {

QModelIndex rowStartingWith(const QAbstractItemModel* model, const QString& start, const QModelIndex& parent)
{
    for (int row = 0; model && row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        if (index.data().toString().startsWith(start))
            return index;
    }
    return {};
}

} // namespace zyvtest
