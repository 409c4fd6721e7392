// Builds the small floating toolbar the canvas shows above one object: icon entries for its most used
// commands (properties, enable or disable, run, view data, assistant context). Each request makes a
// fresh toolbar of fresh entries, owned by the toolbar; entries that show the object's state follow it
// through its primary item's infoChanged while the toolbar is open. The scene controller keeps and
// destroys the toolbars; this only builds them. The annotation's in-place text editor takes its two
// annotation entries from here too.
#pragma once

#include "wsmodel/tlobjprops.h"

#include <QList>
#include <QPointer>

class QAction;
class QObject;
class TLCanvas;
class TLGraphicsItem;
class TLGraphicsToolbarProxy;
class TLNode;

class TLObjToolbarCreator
{
public:
    explicit TLObjToolbarCreator(TLCanvas* canvas);

    // A new toolbar for the item's object, not yet in a scene; null when the object gets none (no
    // document, a read-only canvas, an object of an unexpected kind).
    TLGraphicsToolbarProxy* createToolbar(TLGraphicsItem* item) const;
    // An empty toolbar set up as every object toolbar is: above the item, staying open when the
    // selection changes, its size on screen independent of the theme's zoom.
    TLGraphicsToolbarProxy* makeToolbar(TLGraphicsItem* item) const;
    // The annotation entries, in order: word wrap and the properties (background colour) entry.
    QList<QAction*> createCommentActions(const TLObjProps* props, QObject* parent) const;

private:
    void addEditPropertiesAction(TLGraphicsToolbarProxy* toolbar, const TLObjProps* props) const;
    void addRunActions(TLGraphicsToolbarProxy* toolbar, const TLObjProps* props, const TLNode* node) const;
    void addVisualizeAction(TLGraphicsToolbarProxy* toolbar, const QList<TLObjectID>& ids) const;

    QPointer<TLCanvas> canvas_;
};
