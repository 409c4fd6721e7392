// What each saved window layout shows besides its docks: the status bar and the toolbar.
#include "settingsmanager.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QMutex>
#include <QtCore/QSettings>

#include <memory>

namespace ui::core {

const QString SettingsManager::kLayoutActionsKey = QStringLiteral("Layout Actions");
const QString SettingsManager::kWindowLayoutNameKey = QStringLiteral("Window Layout Name");

namespace {

// The initial values double as the answer for a layout nobody has described: both bars shown and
// no perspective.
struct LayoutEntry
{
    QString perspective;
    bool statusBar = true;
    bool toolBar = true;
};

// Guards g_layouts. It is not recursive, so it must not be held while calling anything that may
// come back to the layout methods.
QMutex g_layoutMutex;
// One map for the whole process, whichever application name it was loaded for.
QHash<QString, LayoutEntry> g_layouts;

const QString kPerspective = QStringLiteral("perspective");
const QString kStatusBar = QStringLiteral("statusBar");
const QString kToolBar = QStringLiteral("toolBar");

// The running program's own settings go through the manager; those of another application are
// opened by name, in a store that is closed again on return.
QString readKey(const QString& applicationName, const QString& key)
{
    SettingsManager* manager = SettingsManager::instance();
    if (applicationName == manager->applicationName())
        return SettingsManager::textOfStoredValue(manager->value(key));
    const std::unique_ptr<QSettings> store(SettingsManager::getApplicationSettings(applicationName));
    return SettingsManager::textOfStoredValue(store->value(key));
}

// Chooses the store as readKey does, so a save and a later load for the same application name meet
// in the same place.
void writeKey(const QString& applicationName, const QString& key, const QString& text)
{
    SettingsManager* manager = SettingsManager::instance();
    if (applicationName == manager->applicationName()) {
        manager->setValue(key, text);
        return;
    }
    const std::unique_ptr<QSettings> store(SettingsManager::getApplicationSettings(applicationName));
    store->setValue(key, text);
    store->sync();
}

} // namespace

// Replaces the whole map instead of merging into it, so entries set but not yet saved are lost.
// Text that is missing or not a JSON object gives an empty object and thus clears the map.
void SettingsManager::loadLayoutActionsFromSettings(const QString& applicationName)
{
    const QString text = readKey(applicationName, kLayoutActionsKey);
    QHash<QString, LayoutEntry> layouts;
    const QJsonDocument json = QJsonDocument::fromJson(text.toUtf8());
    const QJsonObject object = json.object();
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        if (!it.value().isObject() || it.key().isEmpty())
            continue;
        const QJsonObject fields = it.value().toObject();
        LayoutEntry entry;
        entry.perspective = fields.value(kPerspective).toString();
        // A field that is missing or not a boolean counts as shown: {"Edit":{"toolBar":false}}
        // hides the toolbar of "Edit", keeps its status bar and leaves the perspective empty.
        entry.statusBar = fields.value(kStatusBar).toBool(true);
        entry.toolBar = fields.value(kToolBar).toBool(true);
        layouts.insert(it.key(), entry);
    }
    // The new map is built without the lock and assigned under it, so readers see either the old
    // set or the new one, never a half-filled map.
    QMutexLocker lock(&g_layoutMutex);
    g_layouts = layouts;
}

void SettingsManager::saveLayoutActionsToSettings(const QString& applicationName)
{
    QJsonObject object;
    {
        // This block releases the lock before writeKey runs. Writing through the manager can
        // announce the change on this same thread, and a receiver asking for a layout's bars would
        // otherwise deadlock.
        QMutexLocker lock(&g_layoutMutex);
        for (auto it = g_layouts.constBegin(); it != g_layouts.constEnd(); ++it) {
            object.insert(
                it.key(),
                QJsonObject{{kPerspective, it->perspective}, {kStatusBar, it->statusBar}, {kToolBar, it->toolBar}});
        }
    }
    writeKey(applicationName, kLayoutActionsKey,
             QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)));
}

// Changes memory only, replacing an entry of the same name; saveLayoutActionsToSettings has to
// follow for it to last.
void SettingsManager::setActionsForLayout(const QString& layout, const QString& perspective, bool showStatusBar,
                                          bool showToolBar)
{
    if (layout.isEmpty())
        return;
    QMutexLocker lock(&g_layoutMutex);
    g_layouts.insert(layout, LayoutEntry{perspective, showStatusBar, showToolBar});
}

void SettingsManager::removeActionsForLayout(const QString& layout)
{
    QMutexLocker lock(&g_layoutMutex);
    g_layouts.remove(layout);
}

bool SettingsManager::getShowStatusBarForLayout(const QString& layout)
{
    QMutexLocker lock(&g_layoutMutex);
    // value() returns a default entry for an unknown layout without inserting it, so asking never
    // adds to what is saved.
    return g_layouts.value(layout).statusBar;
}

bool SettingsManager::getShowToolBarForLayout(const QString& layout)
{
    QMutexLocker lock(&g_layoutMutex);
    return g_layouts.value(layout).toolBar;
}

QString SettingsManager::getPerspectiveForLayout(const QString& layout)
{
    QMutexLocker lock(&g_layoutMutex);
    return g_layouts.value(layout).perspective;
}

} // namespace ui::core
