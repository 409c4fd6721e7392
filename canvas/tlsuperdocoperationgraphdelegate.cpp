/*
 * Paints the cell through the base class and then a run of SVG glyphs over it, taking the glyph
 * names as a string list from the source model's user role.
 */
#include "canvas/tlsuperdocoperationgraphdelegate.h"

#include "resources/qzyvresourcemanager.h"
#include "wsmodel/tlsuperdocoperationproxymodel.h"

#include <QPainter>
#include <QSvgRenderer>

TLSuperDocOperationGraphDelegate::TLSuperDocOperationGraphDelegate(TLSuperDocOperationProxyModel* proxy,
                                                                   QObject* parent)
    : QStyledItemDelegate(parent), proxy_(proxy)
{ }

void TLSuperDocOperationGraphDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                             const QModelIndex& index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    const QModelIndex source = proxy_ && proxy_->sourceModel() ? proxy_->mapToSource(index) : QModelIndex();
    const QStringList names = source.isValid() ? source.data(Qt::UserRole).toStringList() : QStringList();
    painter->save();
    // ReplaceClip confines the glyphs to this cell, so one that is too wide is cut off rather than
    // drawn over the next column; restore() puts the old clip back.
    painter->setClipRect(option.rect, Qt::ReplaceClip);
    QRect box = option.rect;
    for (const QString& name : names) {
        QSvgRenderer glyph(QZYVResourceManager::getResource(QStringLiteral(":/images/") + name + QStringLiteral(".svg")));
        const QSize size = glyph.defaultSize().scaled(QSize(box.height(), box.height()), Qt::KeepAspectRatio);
        box.setSize(size);
        if (glyph.isValid())
            glyph.render(painter, box);
        // Stops at the cell's right edge: in a cell 50 wide starting at 0, square glyphs of 20 end
        // at 19, 39 and 59, so the third is cut off and is the last one drawn.
        const bool last = box.right() >= option.rect.right();
        box.moveLeft(box.left() + box.width());
        if (last)
            break;
    }
    painter->restore();
}

#include "moc_tlsuperdocoperationgraphdelegate.cpp"
