// An item delegate over a table of display records, for testing items without a document: objects
// are declared with their record and their component ids, items register as with the scene
// controller, and edits are only counted.
#pragma once

#include "wsmodel/tlobjpropsrecord.h"
#include "canvas/tlgraphicsitemdelegate.h"

#include <QHash>
#include <QList>
#include <QMenu>
#include <QPair>

#include <memory>

namespace fakedelegate {

class FakeItemDelegate : public TLGraphicsItemDelegate
{
public:
    // Declares an object; its record is returned for filling in. components are the ids after the
    // object itself that objectComponents lists.
    TLObjPropsRecord& add(TLObjectID id, unsigned type, TLObjectID parent = 0,
                            const QList<TLObjectID>& components = {});

    // Forgets an object: its record can no longer be made.
    void remove(TLObjectID id) { objects_.remove(id); }

    bool makeGraphicInfo(TLObjectID id, TLObjProps*& info) override;
    QList<TLObjectID> objectComponents(TLObjectID id) override;
    TLObjProps::ObjectType objectType(TLObjectID id) override;
    TLGraphicsItem* graphicsItemForID(TLObjectID id) override { return items_.value(id); }
    TLGraphicsItem* selectableGraphicsItemFromID(TLObjectID id) override;
    void mapGraphicsItem(TLGraphicsItem* item) override;
    void unmapGraphicsItem(TLGraphicsItem* item) override;
    QMenu* createContextMenu(TLGraphicsItem*, const QPointF&) override { return nullptr; }
    TLGraphicsToolbarProxy* getToolbar(TLGraphicsItem*) override { return nullptr; }
    TLGraphicsToolbarProxy* createToolbar(TLGraphicsItem*) override { return nullptr; }
    void destroyToolbar(TLGraphicsItem*) override { }
    std::unique_ptr<QMenu> createFeatureCountContextMenu(TLGraphicsItem*) override { return nullptr; }
    std::unique_ptr<QMenu> createDataCacheContextMenu(TLGraphicsItem*) override { return nullptr; }
    void objectSelectionChanged(TLGraphicsItem*, bool) override { }
    void setStatusText(const QString& text, bool) override { statusText = text; }
    QList<TLObjectID> linksForPort(TLObjectID) override { return {}; }
    void updateConnectedLinks(TLGraphicsItem*) override { }
    bool revealHiddenLink(const TLGraphicsItem*) override { return false; }
    void moveConnectedObjectsToForeground(TLGraphicsItem*, bool) override { }
    void changeItem(TLGraphicsItem*, TLObjProps::Modification, const QVariant&) override { ++changes; }
    void applyChanges() override { }
    void startChanges() override { }
    TLGUITheme* theme() const override;
    TLCanvas* canvas() const override { return nullptr; }
    bool isUserEditingScene() const override { return false; }
    bool showHelp(TLObjectID) const override { return false; }
    TLGraphicsItem* portAtPoint(const QPointF&, TLObjProps::PortType, TLObjProps::ObjectType) override
    {
        return nullptr;
    }
    bool isDragging() const override { return false; }
    bool editObject(TLGraphicsItem* item) override
    {
        edited.append(item);
        return editAnswer;
    }
    void connectObjects(TLGraphicsItem* source, TLGraphicsItem* target) override
    {
        connections.append(qMakePair(source, target));
    }
    void visualizeObject(TLObjectID id) override { visualized.append(id); }
    void visualizeObjectCaches(TLObjectID id, bool exclusive) override
    {
        visualized.append(id);
        visualizedExclusive.append(exclusive);
    }
    void removeObjectCaches(TLObjectID id) override { removedCaches.append(id); }
    void addPointToLink(TLGraphicsItem*, int index, const QPointF& point) override
    {
        addedPoints.append(qMakePair(index, point));
    }
    void reconnectLink(TLGraphicsItem*, TLObjectID portId) override { reconnections.append(portId); }

    // The theme the items draw with: the application's unless set.
    TLGUITheme* themeUsed = nullptr;
    QString statusText;
    int changes = 0;
    QList<bool> visualizedExclusive;
    QList<TLObjectID> removedCaches;
    // What the items asked for, in order.
    QList<TLGraphicsItem*> edited;
    bool editAnswer = false;
    QList<QPair<TLGraphicsItem*, TLGraphicsItem*>> connections;
    QList<TLObjectID> visualized;
    QList<QPair<int, QPointF>> addedPoints;
    QList<TLObjectID> reconnections;

private:
    struct Entry
    {
        std::shared_ptr<TLObjPropsRecord> record;
        QList<TLObjectID> components;
    };
    QHash<TLObjectID, Entry> objects_;
    QHash<TLObjectID, TLGraphicsItem*> items_;
};

} // namespace fakedelegate
