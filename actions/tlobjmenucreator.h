// Builds the right-click menus of one canvas: the menu of an empty canvas point and the menu of the
// selected objects, each request a fresh parentless menu of freshly made entries that the caller
// deletes. The entries decide their own texts, visibility and enabled state; the creator decides which
// appear, in which order and between which separators. It keeps nothing but its canvas.
#pragma once

#include "canvas/tlgraphicsitemdelegate.h"

#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>

class QMenu;
class TLCanvas;
class TLGraphicsItem;
class TLObject;

class TLObjMenuCreator : public QObject
{
    Q_OBJECT

public:
    // The canvas is also the creator's parent.
    explicit TLObjMenuCreator(TLCanvas* canvas);

    TLCanvas* canvas() const { return canvas_; }

    // The menu of a click on empty canvas at `point` (a scene position); empty on a read-only canvas.
    QMenu* createQMenu(const QPointF& point);
    // The menu of a selection, clicked item first; `point` is the scene position of the click.
    QMenu* createQMenu(const QList<TLGraphicsItem*>& items, const QPointF& point);
    // The menu of a data-cache button or of a feature-count label: the cached features of the port the
    // item stands for (a port, a link's source port, a feature type's port, a feature type node's first
    // output; a collapsed container's port stands for the port inside), and the workspace's handling of
    // rejected features where the port carries them. Null when there is neither, or no such port.
    QMenu* createDataCacheMenu(TLGraphicsItem* item);
    QMenu* createFeatureCountMenu(TLGraphicsItem* item);

    // The help topic of a document object: a transformer's definition page, the page of its kind for
    // bookmarks, loops and connections; empty otherwise.
    QString helpTopic(TLObjectID id) const;

    // A selection as the menus read it: the items, the menu's copies of their records and their
    // identifiers (clicked object first), the kinds of all of them, and whether none is missing.
    struct Selection
    {
        QList<TLGraphicsItem*> items;
        QList<TLObjProps*> props;
        QList<TLObjectID> ids;
        unsigned kinds = 0;
        bool complete = true;
    };

private:
    void createCanvasMenu(QMenu* menu, const QPointF& point, bool insideContainer);
    void createReadOnlyMenu(QMenu* menu, const QList<TLObjectID>& ids, unsigned kinds);
    void createNodeMenu(QMenu* menu, const Selection& selection, const QPointF& point);
    void addSeveralEnding(QMenu* menu, const Selection& selection, const QString& topic);
    void addOneEnding(QMenu* menu, const Selection& selection, const QString& topic);
    void createInnerContainerMenu(QMenu* menu, TLGraphicsItem* item, TLObjProps* props, const QPointF& point);
    void createLinkMenu(QMenu* menu, const Selection& selection, const QPointF& point);
    void createBreakpointMenu(QMenu* menu, TLObjProps* props);
    void createPortMenu(QMenu* menu, const Selection& selection);
    void createComponentMenu(QMenu* menu, const Selection& selection);
    void addRunActions(QMenu* menu, const QList<TLObjectID>& ids, unsigned kinds);
    void addContainerMenu(QMenu* menu, TLObjProps* props);
    void addDuplicateOnWriterMenu(QMenu* menu, const Selection& selection);
    void addPanToObjectActions(QMenu* menu, const TLObject* node);
    // The workspace's rejected-feature handling, after a separator.
    void addRejectedMenuItems(QMenu* menu);
    void addHelpAction(QMenu* menu, const QString& topic);
    // Brings a menu's copy of a record up to date with the model (nothing when the object is gone).
    void refresh(TLObjProps* props) const;

    QPointer<TLCanvas> canvas_;
};
