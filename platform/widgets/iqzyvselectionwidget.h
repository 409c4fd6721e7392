// What the callers of a selection list rely on: items by name with their presentation, which names are
// ticked, hidden names, and names that are asked for but not available.
#pragma once

#include <QIcon>
#include <QList>
#include <QMap>
#include <QString>

class IQZYVSelectionWidget
{
public:
    // How one item shows. Every member may stay at its default.
    struct ItemProperties
    {
        // The user cannot change the item's tick.
        bool locked = false;
        QIcon icon;
        // Position while the list is not sorted by name (ties keep the order the items came in).
        int order = 0;
        QString toolTip;
        // Further texts the list's filter finds the item by.
        QList<QString> keywords;
        // Shown after the name.
        QString description;
    };

    virtual ~IQZYVSelectionWidget() = default;

    // Replaces the items (each name once); ticks follow the select-all state (see the widget).
    virtual void setItems(const QMap<QString, ItemProperties>& items) = 0;
    // Ticks exactly these names (names that are no item are ignored).
    virtual void setSelectedItems(const QList<QString>& names) = 0;
    // The ticked names (selected true) or the unticked ones, in the order shown; hidden items
    // included, unavailable names never.
    virtual QList<QString> selection(bool selected) const = 0;
    virtual int numSelected() const = 0;
    // Hides or shows items; hiding changes nothing of their ticks.
    virtual void hideItems(const QList<QString>& names, bool hide) = 0;
    // Names asked for that are not available: shown greyed below the items, never tickable, with the
    // text as their tool tip. Replaces the earlier ones; an empty list removes them.
    virtual void setMissingItems(const QList<QString>& names, const QString& text) = 0;
};
