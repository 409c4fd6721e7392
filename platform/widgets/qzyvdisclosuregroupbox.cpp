#include "qzyvdisclosuregroupbox.h"

#include <QChildEvent>
#include <QResizeEvent>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QToolButton>

namespace {

// Hidden by its owner rather than only not shown yet because its window is not.
bool isExplicitlyHidden(const QWidget* widget)
{
    return widget->isHidden() && widget->testAttribute(Qt::WA_WState_ExplicitShowHide);
}

} // namespace

QZYVDisclosureGroupBox::QZYVDisclosureGroupBox(QWidget* parent) : QZYVDisclosureGroupBox(QString(), parent) { }

QZYVDisclosureGroupBox::QZYVDisclosureGroupBox(const QString& title, QWidget* parent)
    : QGroupBox(title, parent), button_(new QToolButton(this))
{
    button_->setObjectName(QStringLiteral("disclosureButton"));
    button_->setAutoRaise(true);
    button_->setFocusPolicy(Qt::TabFocus);
    connect(button_, &QToolButton::clicked, this, &QZYVDisclosureGroupBox::toggleExpanded);
    updateButton();
}

QZYVDisclosureGroupBox::~QZYVDisclosureGroupBox() = default;

void QZYVDisclosureGroupBox::setCollapsible(bool collapsible)
{
    collapsible_ = collapsible;
    if (!collapsible)
        setExpanded(true);
    updateButton();
}

bool QZYVDisclosureGroupBox::isCollapsible() const
{
    return collapsible_;
}

bool QZYVDisclosureGroupBox::isExpanded() const
{
    return expanded_;
}

QToolButton* QZYVDisclosureGroupBox::disclosureButton() const
{
    return button_;
}

void QZYVDisclosureGroupBox::setExpanded(bool expanded)
{
    if (expanded == expanded_ || (!expanded && !collapsible_))
        return;
    expanded_ = expanded;
    if (!expanded) {
        folded_.clear();
        for (QObject* child : children()) {
            auto* widget = qobject_cast<QWidget*>(child);
            if (!widget || widget == button_ || widget->isWindow() || isExplicitlyHidden(widget))
                continue;
            folded_.append(widget);
            widget->hide();
        }
    } else {
        for (const QPointer<QWidget>& widget : std::as_const(folded_)) {
            if (widget)
                widget->show();
        }
        folded_.clear();
    }
    updateButton();
    updateGeometry();
    Q_EMIT expandedChanged(expanded_);
}

void QZYVDisclosureGroupBox::toggleExpanded()
{
    setExpanded(!expanded_);
}

void QZYVDisclosureGroupBox::resizeEvent(QResizeEvent* event)
{
    QGroupBox::resizeEvent(event);
    placeButton();
}

void QZYVDisclosureGroupBox::childEvent(QChildEvent* event)
{
    QGroupBox::childEvent(event);
    // A widget added while folded stays folded with the rest.
    if (event->polished() && !expanded_) {
        auto* widget = qobject_cast<QWidget*>(event->child());
        if (widget && widget != button_ && !widget->isWindow() && !isExplicitlyHidden(widget)) {
            folded_.append(widget);
            widget->hide();
        }
    }
}

void QZYVDisclosureGroupBox::placeButton()
{
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    const QRect label = style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, this);
    const int side = std::max(16, label.height());
    button_->setGeometry(width() - side - 4, std::max(0, label.top()), side, side);
    button_->raise();
}

void QZYVDisclosureGroupBox::updateButton()
{
    button_->setVisible(collapsible_);
    button_->setArrowType(expanded_ ? Qt::DownArrow : Qt::RightArrow);
    button_->setToolTip(expanded_ ? tr("Collapse") : tr("Expand"));
    placeButton();
}

#include "moc_qzyvdisclosuregroupbox.cpp"
