/*
 * Attaches the menu of a QZYVDefaultsButtonImpl to a push button; that object does all the work
 * and, as the button's child, is deleted with it.
 */
#include "qzyvdefaultsbutton.h"

#include "qzyvdefaultsbuttonimpl.h"

#include <QMenu>

QZYVDefaultsButton::QZYVDefaultsButton(QZYVIDefaultsReceiver* receiver, QWidget* parent)
    : QPushButton(tr("Defaults"), parent), impl_(new QZYVDefaultsButtonImpl(receiver, this))
{
    setObjectName(QStringLiteral("defaultsButton"));
    setMenu(impl_->menu());
}

QZYVDefaultsButton::~QZYVDefaultsButton() = default;

QZYVDefaultsButtonImpl* QZYVDefaultsButton::impl() const
{
    return impl_;
}

#include "moc_qzyvdefaultsbutton.cpp"
