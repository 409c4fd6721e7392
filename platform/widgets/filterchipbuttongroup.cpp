#include "widgets/filterchipbuttongroup.h"

#include <QFrame>
#include <QResizeEvent>
#include <QToolButton>

namespace ui::ext {

namespace {
constexpr int kChipSpacing = 4;
}

FilterChipButtonGroup::FilterChipButtonGroup(QWidget* parent) : QWidget(parent)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

FilterChipButtonGroup::~FilterChipButtonGroup() = default;

void FilterChipButtonGroup::addButton(QToolButton* button)
{
    button->setParent(this);
    widgets_.append(button);
    button->show();
    updateGeometry();
    layoutWidgets(width(), true);
}

void FilterChipButtonGroup::addSeparator(QFrame* separator)
{
    separator->setParent(this);
    widgets_.append(separator);
    separator->show();
    updateGeometry();
    layoutWidgets(width(), true);
}

void FilterChipButtonGroup::clear()
{
    for (QWidget* widget : std::as_const(widgets_))
        delete widget;
    widgets_.clear();
    updateGeometry();
}

QList<QToolButton*> FilterChipButtonGroup::buttons() const
{
    QList<QToolButton*> result;
    for (QWidget* widget : widgets_)
        if (auto* button = qobject_cast<QToolButton*>(widget))
            result.append(button);
    return result;
}

int FilterChipButtonGroup::layoutWidgets(int width, bool apply) const
{
    int x = 0;
    int y = 0;
    int lineHeight = 0;
    for (QWidget* widget : widgets_) {
        if (widget->isHidden())
            continue;
        QSize size = widget->sizeHint();
        if (qobject_cast<QFrame*>(widget) && !qobject_cast<QToolButton*>(widget))
            size = QSize(1, qMax(lineHeight, 16));
        if (x > 0 && x + size.width() > width) {
            x = 0;
            y += lineHeight + kChipSpacing;
            lineHeight = 0;
        }
        if (apply)
            widget->setGeometry(x, y, size.width(), size.height());
        x += size.width() + kChipSpacing;
        lineHeight = qMax(lineHeight, size.height());
    }
    return y + lineHeight;
}

int FilterChipButtonGroup::heightForWidth(int width) const
{
    return layoutWidgets(width, false);
}

QSize FilterChipButtonGroup::sizeHint() const
{
    int width = 0;
    for (QWidget* widget : widgets_)
        if (!widget->isHidden())
            width += widget->sizeHint().width() + kChipSpacing;
    return QSize(width, layoutWidgets(qMax(width, 1), false));
}

QSize FilterChipButtonGroup::minimumSizeHint() const
{
    return QSize(0, 0);
}

void FilterChipButtonGroup::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutWidgets(event->size().width(), true);
}

} // namespace ui::ext

#include "moc_filterchipbuttongroup.cpp"
