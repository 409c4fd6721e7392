// "Select All Objects in Bookmark" (or Loop) of the container menu: the container's contents become the
// canvas selection.
#pragma once

#include "actions/tlcanvasaction.h"

class SelectObjectsAction : public TLCanvasAction
{
    Q_OBJECT

public:
    SelectObjectsAction(TLCanvas* canvas, const QList<unsigned long long>& ids, const QString& containerWord,
                        QObject* parent);

    void updateState() override { }

public Q_SLOTS:
    void onTriggered() override;
};
