// Makes the component items of a top-level item and lays them out. One shared, stateless manager
// serves every node kind and one every link; the first component a top-level item makes chooses.
#pragma once

#include "wsmodel/tlobjprops.h"

class QGraphicsItem;
class TLComponentGraphicsItem;
class TLGraphicsItem;
class TLTopLevelGraphicsItem;

class TLTopLevelComponentManager
{
public:
    virtual ~TLTopLevelComponentManager() = default;
    // The component item for object id of owner, not yet laid out.
    virtual TLComponentGraphicsItem* makeComponent(TLObjectID id, TLTopLevelGraphicsItem* owner) = 0;
    // Places (and shows or hides) the owner's further components around its primary component.
    virtual void repositionComponents(TLTopLevelGraphicsItem* owner) = 0;
    // The selection highlight of a top-level item; null when its components highlight themselves.
    virtual QGraphicsItem* makeSelectionItem(TLGraphicsItem* item) = 0;

    // The manager for an object type: node kinds, ports, attribute and feature type entries go to
    // the node manager, links to the link manager; null for anything else.
    static TLTopLevelComponentManager* forObjectType(TLObjProps::ObjectType type);
};

// Bodies, frames, annotations and ports of nodes; stacks entries in columns below the banner.
class TLTopLevelNodeComponentManager : public TLTopLevelComponentManager
{
public:
    TLComponentGraphicsItem* makeComponent(TLObjectID id, TLTopLevelGraphicsItem* owner) override;
    void repositionComponents(TLTopLevelGraphicsItem* owner) override;
    QGraphicsItem* makeSelectionItem(TLGraphicsItem* item) override;
};

// Link paths and their breakpoints; a component shows exactly when its object is visible.
class TLTopLevelLinkComponentManager : public TLTopLevelComponentManager
{
public:
    TLComponentGraphicsItem* makeComponent(TLObjectID id, TLTopLevelGraphicsItem* owner) override;
    void repositionComponents(TLTopLevelGraphicsItem* owner) override;
    QGraphicsItem* makeSelectionItem(TLGraphicsItem*) override { return nullptr; }
};

extern TLTopLevelNodeComponentManager kNodeComponentManager;
extern TLTopLevelLinkComponentManager kLinkComponentManager;
