/*
 * Gives a tool button the menu of its own QZYVDefaultsButtonImpl, which is a child of the button
 * and deleted with it.
 */
#include "qzyvdefaultstoolbutton.h"

#include "qzyvdefaultsbuttonimpl.h"

#include <QMenu>

QZYVDefaultsToolButton::QZYVDefaultsToolButton(QZYVIDefaultsReceiver* receiver, QWidget* parent)
    : QToolButton(parent), impl_(new QZYVDefaultsButtonImpl(receiver, this))
{
    setObjectName(QStringLiteral("defaultsToolButton"));
    setText(tr("Defaults"));
    setToolTip(tr("Defaults"));
    // InstantPopup opens the menu on a plain click, with no default action to trigger.
    setPopupMode(QToolButton::InstantPopup);
    setMenu(impl_->menu());
}

QZYVDefaultsToolButton::~QZYVDefaultsToolButton() = default;

QZYVDefaultsButtonImpl* QZYVDefaultsToolButton::impl() const
{
    return impl_;
}

#include "moc_qzyvdefaultstoolbutton.cpp"
