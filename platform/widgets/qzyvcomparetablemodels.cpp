/*
 * Walks a grid as large as the larger model in each direction and sorts its cells into the four
 * index lists. The lists hold plain model indexes, so they are valid only until the models change.
 */
#include "widgets/qzyvcomparetablemodels.h"

#include <QAbstractItemModel>

#include <algorithm>

QZYVTableModelDifferences QZYVCompareTableModels(const QAbstractItemModel& before, const QAbstractItemModel& after)
{
    QZYVTableModelDifferences out;
    const int beforeRows = before.rowCount();
    const int afterRows = after.rowCount();
    const int beforeColumns = before.columnCount();
    const int afterColumns = after.columnCount();
    const int rows = std::max(beforeRows, afterRows);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < std::max(beforeColumns, afterColumns); ++column) {
            // Take 3x2 (rows x columns) before and 2x3 after: (2,0) is only in before, (0,2) only
            // in after, and (2,2) in neither, so it is listed nowhere.
            const bool inBefore = row < beforeRows && column < beforeColumns;
            const bool inAfter = row < afterRows && column < afterColumns;
            if (inBefore && inAfter) {
                const QModelIndex b = before.index(row, column);
                const QModelIndex a = after.index(row, column);
                // The check state counts too: a toggled box with unchanged text is a modification.
                if (b.data(Qt::DisplayRole) != a.data(Qt::DisplayRole)
                    || b.data(Qt::CheckStateRole) != a.data(Qt::CheckStateRole)) {
                    out.modifiedBefore.append(b);
                    out.modifiedAfter.append(a);
                }
            } else if (inBefore) {
                out.onlyBefore.append(before.index(row, column));
            } else if (inAfter) {
                out.onlyAfter.append(after.index(row, column));
            }
        }
    }
    return out;
}
