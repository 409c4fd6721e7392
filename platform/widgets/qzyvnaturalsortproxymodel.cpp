/*
 * Supplies the comparison QSortFilterProxyModel calls while sorting: two numbers by value, any
 * other pair by natural text order.
 */
#include "widgets/qzyvnaturalsortproxymodel.h"

#include "uicore/naturalsort.h"

QZYVNaturalSortProxyModel::QZYVNaturalSortProxyModel(QObject* parent) : QSortFilterProxyModel(parent) { }

QZYVNaturalSortProxyModel::~QZYVNaturalSortProxyModel() = default;

bool QZYVNaturalSortProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const QVariant a = left.data(sortRole());
    const QVariant b = right.data(sortRole());
    const auto isNumber = [](const QVariant& v) {
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double: return true;
        default: return false;
        }
    };
    // Both sides must be numbers; a number beside a text is compared as text. Going through double
    // lets integer and floating types mix, though integers beyond 2^53 can compare equal.
    if (isNumber(a) && isNumber(b))
        return a.toDouble() < b.toDouble();
    return ui::core::naturalCompare(a.toString(), b.toString()) < 0;
}

#include "moc_qzyvnaturalsortproxymodel.cpp"
