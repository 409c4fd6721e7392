#include "actions/tlcanvasactions.h"

#include "actions/connectobjectsaction.h"
#include "actions/editpropertiesaction.h"
#include "actions/linkaddpointaction.h"
#include "actions/nodeexpandcollapseaction.h"
#include "actions/tlobjmenucreator.h"
#include "canvas/tlcanvas.h"

std::unique_ptr<TLCanvasActionHandler> TLCanvasActionHandler::create(TLCanvas* canvas)
{
    return std::make_unique<TLCanvasActions>(canvas);
}

TLCanvasActions::TLCanvasActions(TLCanvas* canvas) : canvas_(canvas), toolbarCreator_(canvas) { }

TLCanvasActions::~TLCanvasActions()
{
    delete menuCreator_.data();
}

TLObjMenuCreator* TLCanvasActions::menuCreator()
{
    if (!menuCreator_)
        menuCreator_ = new TLObjMenuCreator(canvas_);
    return menuCreator_;
}

QMenu* TLCanvasActions::canvasMenu(const QPointF& scenePos)
{
    return menuCreator()->createQMenu(scenePos);
}

QMenu* TLCanvasActions::objectMenu(const QList<TLGraphicsItem*>& items, const QPointF& scenePos)
{
    return menuCreator()->createQMenu(items, scenePos);
}

QMenu* TLCanvasActions::dataCacheMenu(TLGraphicsItem* item)
{
    return menuCreator()->createDataCacheMenu(item);
}

QMenu* TLCanvasActions::featureCountMenu(TLGraphicsItem* item)
{
    return menuCreator()->createFeatureCountMenu(item);
}

TLGraphicsToolbarProxy* TLCanvasActions::createToolbar(TLGraphicsItem* item)
{
    return toolbarCreator_.createToolbar(item);
}

TLGraphicsToolbarProxy* TLCanvasActions::makeToolbar(TLGraphicsItem* item)
{
    return toolbarCreator_.makeToolbar(item);
}

QList<QAction*> TLCanvasActions::commentActions(const TLObjProps* props, QObject* parent)
{
    return toolbarCreator_.createCommentActions(props, parent);
}

bool TLCanvasActions::editObject(TLObjProps* object)
{
    EditPropertiesAction action(canvas_, object, nullptr);
    if (!action.isVisible() || !action.isEnabled())
        return false;
    action.onTriggered();
    return true;
}

void TLCanvasActions::connectObjects(TLObjProps* source, TLObjProps* target)
{
    ConnectObjectsAction action(canvas_, source, target, nullptr);
    action.onTriggered();
}

void TLCanvasActions::addPointToLink(TLObjectID link, int index, const QPointF& point)
{
    LinkAddPointAction action(canvas_, link, index, point, nullptr);
    action.onTriggered();
}

void TLCanvasActions::expand(TLObjProps* featureType)
{
    NodeExpandCollapseAction expand(canvas_, {featureType}, nullptr);
    expand.onTriggered();
}
