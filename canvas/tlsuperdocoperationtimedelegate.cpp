/*
 * Replaces the cell's text with the age of the step, after the base class has filled the option;
 * the step's time comes from the source model's user role, and the current step is set in bold.
 */
#include "canvas/tlsuperdocoperationtimedelegate.h"

#include "wsmodel/tlsuperdocoperationmodel.h"
#include "wsmodel/tlsuperdocoperationproxymodel.h"

TLSuperDocOperationTimeDelegate::TLSuperDocOperationTimeDelegate(TLSuperDocOperationProxyModel* proxy, QObject* parent)
    : QStyledItemDelegate(parent), proxy_(proxy)
{ }

void TLSuperDocOperationTimeDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    updateOption(index, *option);
}

void TLSuperDocOperationTimeDelegate::updateOption(const QModelIndex& index, QStyleOptionViewItem& option) const
{
    const QModelIndex source = proxy_ && proxy_->sourceModel() ? proxy_->mapToSource(index) : QModelIndex();
    // An invalid index or a missing time gives an invalid QDateTime; secsTo() then returns 0 and
    // the cell reads "Just now".
    const QDateTime then = source.data(Qt::UserRole).toDateTime();
    option.text = prettyPrint(QDateTime::currentDateTime(), then);
    option.features |= QStyleOptionViewItem::HasDisplay;
    const auto* operations = qobject_cast<const TLSuperDocOperationModel*>(source.model());
    option.font.setWeight(operations && operations->isCurrentItem(source) ? QFont::Bold : QFont::Normal);
}

// The limits are elapsed seconds, not calendar days, and the divisions round down: 47 gives "About
// 40 seconds ago", 7200 gives "2 hours ago", and "Yesterday" covers 24 to just under 48 hours. A
// time slightly in the future makes s negative and so reads "Just now".
QString TLSuperDocOperationTimeDelegate::prettyPrint(const QDateTime& now, const QDateTime& then) const
{
    const qint32 s = qint32(then.secsTo(now));
    if (s <= 10)
        return tr("Just now");
    if (s <= 59)
        return tr("About %1 seconds ago").arg(s / 10 * 10);
    if (s <= 119)
        return tr("1 minute ago");
    if (s <= 3599)
        return tr("%1 minutes ago").arg(s / 60);
    if (s <= 7199)
        return tr("1 hour ago");
    if (s <= 86399)
        return tr("%1 hours ago").arg(s / 3600);
    if (s <= 172799)
        return tr("Yesterday");
    return tr("%1 days ago").arg(s / 86400);
}

#include "moc_tlsuperdocoperationtimedelegate.cpp"
