// "Zoom to Transformer" (and the like) of the context menus: zooms the canvas onto the object and
// selects it. An object hidden in a collapsed container zooms to that container ("Zoom to containing
// Bookmark"). It only reads the workspace, so it also serves read-only canvases.
#pragma once

#include "actions/tlcanvasaction.h"

class ZoomToObjectAction : public TLCanvasAction
{
    Q_OBJECT

public:
    ZoomToObjectAction(TLCanvas* canvas, TLObjProps* object, QObject* parent);

    void updateState() override { }

public Q_SLOTS:
    void onTriggered() override;

private:
    unsigned long long id_;
};
