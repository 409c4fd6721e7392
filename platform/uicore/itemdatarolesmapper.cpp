#include "uicore/itemdatarolesmapper.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QMetaObject>

namespace ui::core {

const char* const ItemDataRolesMapper::kRolesProperty = "zyvItemDataRoles";

ItemDataRolesMapper::ItemDataRolesMapper(QObject* window)
    : QObject(window)
{
    setObjectName(QStringLiteral("ItemDataRolesMapper"));
    refresh();
    QMetaObject::invokeMethod(this, &ItemDataRolesMapper::refresh, Qt::QueuedConnection);
}

QVariantMap ItemDataRolesMapper::rolesOf(const QAbstractItemModel& model)
{
    QVariantMap roles;
    const QHash<int, QByteArray> names = model.roleNames();
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        roles.insert(QString::fromUtf8(it.value()), it.key());
    return roles;
}

void ItemDataRolesMapper::refresh()
{
    QObject* window = parent();
    if (!window)
        return;
    const QList<QAbstractItemModel*> models = window->findChildren<QAbstractItemModel*>();
    for (QAbstractItemModel* model : models)
        model->setProperty(kRolesProperty, rolesOf(*model));
    Q_EMIT mapped(int(models.size()));
}

} // namespace ui::core

#include "moc_itemdatarolesmapper.cpp"
