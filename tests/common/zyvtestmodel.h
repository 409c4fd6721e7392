// Reading item models in tests.
#pragma once

#include <QAbstractItemModel>
#include <QModelIndex>
#include <QString>

namespace zyvtest {

// The first row under `parent` whose display text starts with `start` (column 0), or an invalid index.
QModelIndex rowStartingWith(const QAbstractItemModel* model, const QString& start, const QModelIndex& parent = {});

} // namespace zyvtest
