/*
 * Formats a history row's description cell and supplies its editor. initStyleOption() lets the
 * base class fill the option from the model, then updateOption() adjusts it. The view's index is
 * mapped through the proxy first, because the current step is known to the source model.
 */
#include "canvas/tlsuperdocoperationdescriptiondelegate.h"

#include "widgets/qzyvlineedit.h"
#include "wsmodel/tlsuperdocoperationmodel.h"
#include "wsmodel/tlsuperdocoperationproxymodel.h"

TLSuperDocOperationDescriptionDelegate::TLSuperDocOperationDescriptionDelegate(TLSuperDocOperationProxyModel* proxy,
                                                                               QObject* parent)
    : QStyledItemDelegate(parent), proxy_(proxy)
{ }

QWidget* TLSuperDocOperationDescriptionDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                                              const QModelIndex&) const
{
    // Only the widget is made here; the base class's setEditorData() and setModelData() move the
    // text in and out.
    return new QZYVLineEdit(QStringLiteral("opDescriptionEditor"), parent);
}

void TLSuperDocOperationDescriptionDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    updateOption(index, *option);
}

void TLSuperDocOperationDescriptionDelegate::updateOption(const QModelIndex& index, QStyleOptionViewItem& option) const
{
    option.features |= QStyleOptionViewItem::HasDisplay;
    const QModelIndex source = proxy_ && proxy_->sourceModel() ? proxy_->mapToSource(index) : QModelIndex();
    const auto* operations = qobject_cast<const TLSuperDocOperationModel*>(source.model());
    // An unmapped index has no model, so the cast gives null and the row is drawn in normal
    // weight.
    option.font.setWeight(operations && operations->isCurrentItem(source) ? QFont::Bold : QFont::Normal);
}

#include "moc_tlsuperdocoperationdescriptiondelegate.cpp"
