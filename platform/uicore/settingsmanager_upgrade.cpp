// Bringing the editor's settings written by earlier versions up to date. The editor runs these before it
// has named its settings store, so they work on its store by name rather than on the running program's.
#include "linkstyle.h"
#include "settingsmanager.h"
#include "settingsnotifier.h"

#include <QtCore/QSettings>

#include <memory>

namespace ui::core {

namespace {

// The caller owns the store. Each block below opens its own and closes it at the end of the block,
// before any change is announced.
std::unique_ptr<QSettings> editorStore()
{
    return std::unique_ptr<QSettings>(SettingsManager::getTrellanSettings());
}

} // namespace

// Gives styles that have only a light or only a dark colour the missing one. A second run finds
// both in place and writes nothing.
void SettingsManager::updateLinkStyleColours()
{
    bool ok = false;
    QList<LinkStyle> styles;
    {
        const std::unique_ptr<QSettings> store = editorStore();
        styles = fromJsonLinkStyles(SettingsManager::textOfStoredValue(store->value(kLinkStylesKey)), &ok);
    }
    if (!ok)
        return;
    const QList<LinkStyle> builtIn = builtInLinkStyles();
    bool changed = false;
    for (LinkStyle& style : styles) {
        const bool light = style.colour().isValid();
        const bool dark = style.darkColour().isValid();
        // Both there, or nothing to go by.
        if (light == dark)
            continue;
        LinkStyle reference;
        const bool known = matchingLinkStyle(builtIn, style.name(), reference);
        // A built-in style whose colour was left alone gets its built-in partner: "Rejected" with
        // 204, 41, 41 takes 255, 110, 110 for dark. If it had been recoloured to 0, 0, 255, or the
        // name is unknown, the one colour serves both modes.
        if (light)
            style.setDarkColour(known && reference.colour() == style.colour() ? reference.darkColour()
                                                                              : style.colour());
        else
            style.setColour(known && reference.darkColour() == style.darkColour() ? reference.colour()
                                                                                  : style.darkColour());
        changed = true;
    }
    if (!changed)
        return;
    {
        const std::unique_ptr<QSettings> store = editorStore();
        store->setValue(kLinkStylesKey, toJsonLinkStyles(styles));
        store->sync();
    }
    // The write went straight to the store, not through setValue, so the manager is synced and the
    // change announced by hand, in that order, for receivers that read the setting back.
    sync();
    Q_EMIT notifier()->settingChanged(kLinkStylesKey);
}

void SettingsManager::migrateAnnotationSettings()
{
    // The old single colour becomes that of the theme "Default", the name getActiveTheme returns
    // when no theme is set.
    const std::pair<QString, QString> moves[] = {
        {QStringLiteral("Annotation Color"), kDefaultAnnotationColorGroup + QStringLiteral("/Default")},
        {QStringLiteral("Annotation Matches Bookmark Color"), kAnnotationMatchBookmarkColorKey},
        {QStringLiteral("Annotation Matches Link Color"), kAnnotationMatchLinkColorKey},
    };
    QStringList changedKeys;
    {
        const std::unique_ptr<QSettings> store = editorStore();
        for (const auto& [oldKey, newKey] : moves) {
            if (!store->contains(oldKey))
                continue;
            // A value already under the new key wins; the old one is then just removed, and only
            // the old key is announced.
            if (!store->contains(newKey)) {
                store->setValue(newKey, store->value(oldKey));
                changedKeys << newKey;
            }
            store->remove(oldKey);
            changedKeys << oldKey;
        }
        // With no old key left there is nothing to write or announce, which is the normal case
        // after the first run.
        if (changedKeys.isEmpty())
            return;
        store->sync();
    }
    sync();
    // Signals wait until all moves are stored, so no receiver sees a half-finished migration.
    for (const QString& key : std::as_const(changedKeys))
        Q_EMIT notifier()->settingChanged(key);
}

} // namespace ui::core
