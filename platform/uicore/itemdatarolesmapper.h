// Publishes the data roles of the item models under a window for GUI test automation: every
// QAbstractItemModel among the window's descendants gets the dynamic property "zyvItemDataRoles", a
// map of role name to role number (the model's roleNames()), so that a script can ask a view's model
// for an item's data by name. Created as a child of the window when the settings switch the feature on
// (SettingsManager::itemDataRolesEnabled()).
#pragma once

#include <QObject>
#include <QVariantMap>

class QAbstractItemModel;

namespace ui::core {

class ItemDataRolesMapper : public QObject
{
    Q_OBJECT

public:
    static const char* const kRolesProperty; // "zyvItemDataRoles"

    // Maps the models under `window` now and once more when the event loop next runs (the window is
    // usually still being built when the mapper is made).
    explicit ItemDataRolesMapper(QObject* window);

    // The role map of one model: role name to role number.
    static QVariantMap rolesOf(const QAbstractItemModel& model);

public Q_SLOTS:
    // Maps the models under the window again (models made since, role names changed since).
    void refresh();

Q_SIGNALS:
    // A refresh mapped this many models.
    void mapped(int models);
};

} // namespace ui::core
