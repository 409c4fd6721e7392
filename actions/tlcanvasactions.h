// The editor's answer to what a canvas offers through commands (canvas/tlcanvasactionhandler.h): the
// right-click menus (TLObjMenuCreator, made on first use), the floating tool bars (TLObjToolbarCreator),
// and the actions its gestures run, built and triggered as the menus would.
#pragma once

#include "actions/tlobjtoolbarcreator.h"
#include "canvas/tlcanvasactionhandler.h"

#include <QPointer>

class TLObjMenuCreator;

class TLCanvasActions : public TLCanvasActionHandler
{
public:
    explicit TLCanvasActions(TLCanvas* canvas);
    ~TLCanvasActions() override;

    QMenu* canvasMenu(const QPointF& scenePos) override;
    QMenu* objectMenu(const QList<TLGraphicsItem*>& items, const QPointF& scenePos) override;
    QMenu* dataCacheMenu(TLGraphicsItem* item) override;
    QMenu* featureCountMenu(TLGraphicsItem* item) override;
    TLGraphicsToolbarProxy* createToolbar(TLGraphicsItem* item) override;
    TLGraphicsToolbarProxy* makeToolbar(TLGraphicsItem* item) override;
    QList<QAction*> commentActions(const TLObjProps* props, QObject* parent) override;
    bool editObject(TLObjProps* object) override;
    void connectObjects(TLObjProps* source, TLObjProps* target) override;
    void addPointToLink(TLObjectID link, int index, const QPointF& point) override;
    void expand(TLObjProps* featureType) override;

private:
    TLObjMenuCreator* menuCreator();

    TLCanvas* canvas_;
    QPointer<TLObjMenuCreator> menuCreator_;
    TLObjToolbarCreator toolbarCreator_;
};
