// Cell by cell comparison of two table models, as the comparison views show two sides of one table:
// cells present in both models whose shown text differs, and cells of rows or columns that only one
// model has.
#pragma once

#include <QModelIndexList>

class QAbstractItemModel;

struct QZYVTableModelDifferences
{
    QModelIndexList modifiedBefore; // cells of the before model whose text differs
    QModelIndexList onlyBefore; // cells of rows or columns the after model lacks
    QModelIndexList modifiedAfter; // the after model's cells of modifiedBefore, in the same order
    QModelIndexList onlyAfter; // cells of rows or columns the before model lacks

    bool isEmpty() const
    {
        return modifiedBefore.isEmpty() && onlyBefore.isEmpty() && modifiedAfter.isEmpty() && onlyAfter.isEmpty();
    }
};

// Rows and columns are matched by position at the top level of each model.
QZYVTableModelDifferences QZYVCompareTableModels(const QAbstractItemModel& before, const QAbstractItemModel& after);
