#include "widgets/qzyvtabbar.h"

#include <QPaintEvent>
#include <QStyleOptionTab>
#include <QStylePainter>

QZYVTabBar::QZYVTabBar(bool flat, QWidget* parent) : QTabBar(parent)
{
    setDocumentMode(flat);
    setDrawBase(!flat);
}

QZYVTabBar::~QZYVTabBar() = default;

std::optional<QColor> QZYVTabBar::getFillColour(int) const
{
    return std::nullopt;
}

std::optional<QColor> QZYVTabBar::getTabTextColour(int) const
{
    return std::nullopt;
}

void QZYVTabBar::paintEvent(QPaintEvent* event)
{
    QTabBar::paintEvent(event);
    // The style has drawn every tab; tabs with colours of their own are drawn again over it.
    QStylePainter painter(this);
    for (int i = 0; i < count(); ++i) {
        const std::optional<QColor> fill = getFillColour(i);
        const std::optional<QColor> text = getTabTextColour(i);
        if (!fill && !text)
            continue;
        QStyleOptionTab option;
        initStyleOption(&option, i);
        if (!option.rect.intersects(event->rect()))
            continue;
        if (fill && fill->isValid()) {
            option.palette.setColor(QPalette::Window, *fill);
            option.palette.setColor(QPalette::Button, *fill);
            painter.fillRect(option.rect.adjusted(1, 1, -1, 0), *fill);
        }
        if (text && text->isValid()) {
            option.palette.setColor(QPalette::WindowText, *text);
            option.palette.setColor(QPalette::ButtonText, *text);
        }
        painter.drawControl(QStyle::CE_TabBarTabLabel, option);
    }
}

#include "moc_qzyvtabbar.cpp"
