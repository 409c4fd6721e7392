/*
 * Implements a canvas area whose contents come either from a stored id set or from geometry, as
 * the sticky flag decides. Geometric lookups go through holdingArea, so a collapsed bookmark still
 * finds what its expanded box covers. updateContents and refreshContents carry the result of such
 * a lookup into the id set of TLContainerNode. The colour and its palette name are stored
 * properties, and resolveColour picks both for a new bookmark.
 */
#include "tlbookmarknode.h"

#include "tleditor.h"

#include "uicore/settingsmanager.h"

#include "tldoc.h"
#include "tlobjpropssetter.h"

#include <QtGui/QColor>

TLBookmarkNode::TLBookmarkNode(const QString& name, TLObjectID id) : TLContainerNode(TLObjProps::Bookmark, name, id) { }

void TLBookmarkNode::setSticky(bool sticky)
{
    changeField(&TLBookmarkNode::sticky_, sticky, TLObjProps::PropertiesModified);
}

QList<TLObject*> TLBookmarkNode::containedObjects() const
{
    if (sticky_)
        return TLContainerNode::containedObjects();
    return objectsInArea();
}

void TLBookmarkNode::updateContents()
{
    // The sets are compared first, so an unchanged area causes no recorded change. Otherwise the
    // old ids are cleared before the new ones go in, since addToContents only adds.
    QList<TLObjectID> ids;
    for (const TLObject* o : objectsInArea())
        ids.append(o->id());
    QSet<TLObjectID> wanted(ids.cbegin(), ids.cend());
    if (wanted == storedContents())
        return;
    clearContents();
    addToContents(ids);
}

QList<TLObject*> TLBookmarkNode::objectsInArea() const
{
    TLDoc* doc = document();
    return doc ? doc->nodesInside(holdingArea(), this) : QList<TLObject*>();
}

QList<TLObject*> TLBookmarkNode::objectsInArea(const QList<TLNode*>& among) const
{
    // Whatever lies inside the bookmark's area.
    QList<TLObject*> result;
    const QRectF area = holdingArea();
    for (TLNode* n : among) {
        if (n == this)
            continue;
        // Only a node that lies wholly inside counts; one that merely overlaps the border is left
        // out. Both rectangles are normalized because a box may have a negative height.
        if (area.contains(n->bounds().normalized()))
            result.append(n);
    }
    return result;
}

QRectF TLBookmarkNode::holdingArea() const
{
    const QSizeF expanded = expandedSize();
    if (!isCollapsed() || !expanded.isValid())
        return bounds().normalized();
    // The box extends from its location by a negative height, and normalizing turns that into a
    // positive one: location (100, 500) with an expanded size of 300 x 200 gives the rectangle at
    // (100, 300), 300 wide and 200 high.
    return QRectF(location(), QSizeF(expanded.width(), -expanded.height())).normalized();
}

void TLBookmarkNode::refreshContents()
{
    // Unlike updateContents, this keeps the id of a node that still exists but has left the area;
    // it removes ids without an object, then adds what is newly inside.
    TLContainerNode::refreshContents();
    TLDoc* doc = document();
    if (!doc)
        return;
    QList<TLObjectID> inside;
    for (TLObject* n : doc->nodesInside(holdingArea(), this))
        if (!contains(n->id()))
            inside.append(n->id());
    if (!inside.isEmpty())
        addToContents(inside);
}

ui::core::Colour<int> TLBookmarkNode::colourValue() const
{
    return ui::core::Colour<int>::fromQColorI(colour());
}

QString TLBookmarkNode::paletteColourName() const
{
    return storedProperty(TLObjProps::PaletteColourNameProperty).toString();
}

void TLBookmarkNode::setColour(const ui::core::Colour<int>& colour, const QString& paletteName)
{
    // An invalid colour leaves the bookmark without one of its own (the theme's default is drawn).
    if (colour.isValid())
        TLNode::setColour(colour.toQColor());
    else
        clearStoredProperty(TLObjProps::ColourProperty);
    if (paletteName.isEmpty())
        clearStoredProperty(TLObjProps::PaletteColourNameProperty);
    else
        setStoredProperty(TLObjProps::PaletteColourNameProperty, paletteName);
}

int TLBookmarkNode::navigatorSetting() const
{
    return storedProperty(TLObjProps::BookmarkNavigatorProperty).toInt();
}

void TLBookmarkNode::setNavigatorSetting(int setting)
{
    // The default is kept as a missing property, which toInt reads back as 0.
    if (setting == 0)
        clearStoredProperty(TLObjProps::BookmarkNavigatorProperty);
    else
        setStoredProperty(TLObjProps::BookmarkNavigatorProperty, setting);
}

QColor TLBookmarkNode::getNextPaletteColour(const QColor& colour)
{
    // The chosen palette's colours but the one of bookmarks that frame data only.
    QList<QColor> palette;
    for (const ui::core::PaletteColor& entry : ui::core::SettingsManager::getDefaultBookmarkPalette()) {
        const QColor light = entry.light.toQColor();
        if (light.isValid() && light != dataColour())
            palette.append(light);
    }
    if (palette.isEmpty())
        return dataColour();
    // indexOf gives -1 for a colour that is not in the list, so i + 1 is 0 and the first colour is
    // taken. With four colours, the one at index 3 leads back to index 0.
    const int i = int(palette.indexOf(colour));
    return palette[(i + 1) % palette.size()];
}

QColor TLBookmarkNode::dataColour()
{
    return QColor(213, 183, 148);
}

void TLBookmarkNode::resolveColour(bool onlyData)
{
    QColor colour = dataColour();
    if (!onlyData) {
        // Stays invalid when no other bookmark has a colour, which getNextPaletteColour answers
        // with the first entry; otherwise the last coloured one in the list's order wins.
        QColor previous;
        if (TLDoc* doc = document())
            for (TLBookmarkNode* other : doc->bookmarkNodes())
                if (other != this && other->colour().isValid())
                    previous = other->colour();
        colour = getNextPaletteColour(previous);
    }
    // The palette entry's name goes with its colour, so that a later palette finds the entry again.
    QString name;
    for (const ui::core::PaletteColor& entry : ui::core::SettingsManager::getDefaultBookmarkPalette())
        if (entry.light.toQColor() == colour) {
            name = entry.name;
            break;
        }
    setColour(ui::core::Colour<int>::fromQColorI(colour), name);
}

void TLBookmarkNode::fillInObjectInfo(TLObjPropsSetter* setter) const
{
    // The contents once, under the bookmark's key (found among the nodes near its area).
    fillInContainerProperties(setter);
    setter->setProperty(TLObjProps::StickyProperty, sticky_);
    QList<TLObjectID> ids;
    for (TLObject* o : containedObjects())
        ids.append(o->id());
    setter->setProperty(TLObjProps::BookmarkContentsProperty, QVariant::fromValue(ids));
    setter->clearProperty(TLObjProps::LoopContentsProperty);
}

bool TLBookmarkNode::edit(TLEditor& editor)
{
    return editor.editBookmark(this);
}

QString TLBookmarkNode::helpContext()
{
    return QStringLiteral("tl_about_bookmarks");
}
