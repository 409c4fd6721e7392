/*
 * Moves parameter values between a receiver and two sources: the user's primary default set,
 * reached through a DefaultManager, and a process-wide table of product defaults. Both are looked
 * up by the receiver's context, so receivers with the same context share their defaults. Menu
 * actions call the slots, and updateActions keeps the enabled states in step with what exists. The
 * receiver is not owned and must outlive this object; with a null one every action is disabled.
 */
#include "qzyvdefaultsbuttonimpl.h"

#include "params/defaultmanager.h"
#include "qzyvidefaultsreceiver.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

namespace {

// Product defaults by context, for the life of the process.
QHash<QString, QHash<QString, QString>>& productDefaultsByContext()
{
    // Returned by reference so that registration changes the one shared table; the lookups hand
    // out copies.
    static QHash<QString, QHash<QString, QString>> table;
    return table;
}

} // namespace

QZYVDefaultsButtonImpl::QZYVDefaultsButtonImpl(QZYVIDefaultsReceiver* receiver, QWidget* button)
    : QObject(button), receiver_(receiver), menu_(new QMenu(button))
{
    menu_->setObjectName(QStringLiteral("defaultsMenu"));
    save_ = menu_->addAction(tr("Save as My Defaults"), this, &QZYVDefaultsButtonImpl::saveAsPrimaryDefaultSet);
    save_->setObjectName(QStringLiteral("saveDefaults"));
    applyPrimary_ = menu_->addAction(tr("Reset to My Defaults"), this, &QZYVDefaultsButtonImpl::setToPrimaryDefaultSet);
    applyPrimary_->setObjectName(QStringLiteral("applyMyDefaults"));
    applyProduct_ = menu_->addAction(tr("Reset to Product Defaults"), this, &QZYVDefaultsButtonImpl::setToZYVDefaults);
    applyProduct_->setObjectName(QStringLiteral("applyProductDefaults"));
    menu_->addSeparator();
    remove_ = menu_->addAction(tr("Remove My Defaults"), this, &QZYVDefaultsButtonImpl::removePrimaryDefaultSet);
    remove_->setObjectName(QStringLiteral("removeDefaults"));
    // Another button or a static registration may have changed the defaults of this context since
    // the last update, and neither tells this object.
    connect(menu_, &QMenu::aboutToShow, this, &QZYVDefaultsButtonImpl::updateActions);
    // Must come after all four actions are created, since updateActions uses each of them.
    updateActions();
}

QZYVDefaultsButtonImpl::~QZYVDefaultsButtonImpl() = default;

QMenu* QZYVDefaultsButtonImpl::menu() const
{
    return menu_;
}

QZYVIDefaultsReceiver* QZYVDefaultsButtonImpl::receiver() const
{
    return receiver_;
}

void QZYVDefaultsButtonImpl::setZYVDefaults(const QHash<QString, QString>& values)
{
    if (!receiver_)
        return;
    registerZYVDefaults(receiver_->getContext(), values);
    updateActions();
}

// Being static, this cannot refresh any menu; buttons that already exist catch up when their menu
// next opens.
void QZYVDefaultsButtonImpl::registerZYVDefaults(const QString& context, const QHash<QString, QString>& values)
{
    productDefaultsByContext().insert(context, values);
}

// A context registered with an empty map still counts as having product defaults, whereas an empty
// primary set counts as none.
bool QZYVDefaultsButtonImpl::hasZYVDefaults(const QString& context)
{
    return productDefaultsByContext().contains(context);
}

QHash<QString, QString> QZYVDefaultsButtonImpl::zyvDefaults(const QString& context)
{
    return productDefaultsByContext().value(context);
}

bool QZYVDefaultsButtonImpl::hasZYVDefaults() const
{
    return receiver_ && productDefaultsByContext().contains(receiver_->getContext());
}

QHash<QString, QString> QZYVDefaultsButtonImpl::zyvDefaults() const
{
    return receiver_ ? productDefaultsByContext().value(receiver_->getContext()) : QHash<QString, QString>();
}

QHash<QString, QString> QZYVDefaultsButtonImpl::primaryDefaults() const
{
    if (!receiver_)
        return {};
    // Read anew on each call, so changes made through other managers are seen.
    return ui::param::model::DefaultManager(receiver_->getContext()).getValuesForPrimaryDefaultSet();
}

bool QZYVDefaultsButtonImpl::setToPrimaryDefaultSet()
{
    // The emptiness test also covers a null receiver, for which primaryDefaults is empty, so the
    // call below has a receiver.
    const QHash<QString, QString> values = primaryDefaults();
    if (values.isEmpty())
        return false;
    receiver_->setCurrentValuesFromPresets(values);
    return true;
}

bool QZYVDefaultsButtonImpl::setToZYVDefaults()
{
    // False for a null receiver too, which protects the call that follows.
    if (!hasZYVDefaults())
        return false;
    receiver_->setCurrentValuesFromPresets(zyvDefaults());
    return true;
}

void QZYVDefaultsButtonImpl::saveAsPrimaryDefaultSet()
{
    if (!receiver_)
        return;
    ui::param::model::DefaultManager manager(receiver_->getContext());
    // Overwrites the primary set under its existing id, without asking first.
    manager.updateDefaultSetValues(manager.primaryDefaultSetId(), receiver_->getCurrentValuesForPresets());
    updateActions();
}

void QZYVDefaultsButtonImpl::removePrimaryDefaultSet()
{
    if (!receiver_)
        return;
    ui::param::model::DefaultManager manager(receiver_->getContext());
    manager.removeDefaultSet(manager.primaryDefaultSetId());
    // With the set gone, the reset and remove entries become disabled.
    updateActions();
}

void QZYVDefaultsButtonImpl::updateActions()
{
    // One lookup serves both entries that need saved user defaults.
    const bool mine = !primaryDefaults().isEmpty();
    save_->setEnabled(receiver_ != nullptr);
    applyPrimary_->setEnabled(mine);
    remove_->setEnabled(mine);
    applyProduct_->setEnabled(hasZYVDefaults());
}

#include "moc_qzyvdefaultsbuttonimpl.cpp"
