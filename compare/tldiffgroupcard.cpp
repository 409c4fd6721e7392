/*
 * Paints a group's row, measures it and turns a mouse press and release on it into
 * toggleExpandState. Painting and hit testing both take their rectangles from layout. The pressed
 * flag is shared by all group cards, so it lives longer than a single card object, and the hovered
 * index comes from the base class. Whether the model marks the row as user checkable decides
 * between active and greyed colours.
 */
#include "compare/tldiffgroupcard.h"

#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"
#include "resources/qzyvthemesettings.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

TLDiffGroupCard::TLDiffGroupCard(const QModelIndex& index) : TLDiffAbstractCard(index) { }

TLDiffGroupCard::Layout TLDiffGroupCard::layout(const QStyleOptionViewItem& option)
{
    const QRect r = option.rect;
    Layout layout;
    layout.card = r;
    // A QRect built from two points includes both ends: in a row from x 0 to 199 the arrow covers
    // 10 to 25, 16 pixels, and the text 35 to 189.
    layout.arrow = QRect(QPoint(r.left() + 10, r.top()), QPoint(r.left() + 25, r.bottom()));
    layout.text = QRect(QPoint(r.left() + 35, r.top()), QPoint(r.right() - 10, r.bottom()));
    return layout;
}

bool TLDiffGroupCard::isCheckable(const QModelIndex& index) const
{
    return index.model() && (index.model()->flags(index) & Qt::ItemIsUserCheckable);
}

bool& TLDiffGroupCard::isCardMousePress()
{
    static bool pressed = false;
    return pressed;
}

bool TLDiffGroupCard::isPressPending()
{
    return isCardMousePress();
}

void TLDiffGroupCard::paint(QPainter* painter, const QStyleOptionViewItem& option) const
{
    const Layout l = layout(option);
    const bool hovered = option.index == hoveredCardIndex_ || (option.state & QStyle::State_MouseOver);
    const bool active = isCheckable(option.index);
    painter->save();
    QZYVThemeSettings* theme = QZYVThemeSettings::instance();
    const QColor background = hovered && active ? hoverColour()
                                                : (theme ? theme->diffDisabledCardBackgroundColour().toQColor() : QColor());
    painter->fillRect(l.card, background);

    const bool open = option.state & QStyle::State_Open;
    static const QIcon kOpen =
        QZYVResourceManager::getResourceIcon(QString::fromLatin1(qzyvres::Icon::kDownChevronTable));
    static const QIcon kClosed = QZYVResourceManager::getResourceIcon(QString::fromLatin1(qzyvres::Icon::kArrowRight));
    (open ? kOpen : kClosed)
        .paint(painter, l.arrow, Qt::AlignCenter, active ? QIcon::Normal : QIcon::Disabled, open ? QIcon::On : QIcon::Off);

    painter->setFont(labelFont(option));
    painter->setPen(active ? groupTextColour(hovered) : disabledTextColour());
    QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    // NoRole makes the style draw with the pen set above, so the greyed colour holds although the
    // text is passed as enabled.
    style->drawItemText(painter, l.text, Qt::AlignLeft | Qt::AlignVCenter, option.palette, true, option.text,
                        QPalette::NoRole);
    painter->restore();
}

QSize TLDiffGroupCard::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    const QSize text = QFontMetrics(textFont(option)).size(Qt::TextSingleLine, itemText());
    // The layout takes 45 pixels beside the text, 35 left and 10 right, so 46 leaves one spare: a
    // 100 pixel text asks for 146 and gets 101.
    return text + QSize(46, 20);
}

bool TLDiffGroupCard::editorEvent(const QMouseEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const
{
    const bool inside = layout(option).card.contains(event->position().toPoint());
    bool& pressed = isCardMousePress();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    // A double click arrives in place of the second press; counting it as a press lets its release
    // toggle the group again.
    case QEvent::MouseButtonDblClick:
        pressed = inside;
        break;
    case QEvent::MouseButtonRelease:
        if (inside && pressed) {
            pressed = false;
            emit toggleExpandState(index);
        } else {
            pressed = false;
        }
        break;
    default:
        // Any other event handed in, a mouse move for one, cancels the pending click.
        pressed = false;
        break;
    }
    return true;
}

bool TLDiffGroupCard::hoverEvent(const QEvent* event, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
        return hoverCard(index);
    case QEvent::HoverLeave:
        clearHoveredCard();
        return true;
    default:
        return false;
    }
}

#include "moc_tldiffgroupcard.cpp"
