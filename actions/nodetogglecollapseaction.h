// Collapses or expands one object of a canvas (a feature type folds away its attributes, a bookmark
// or loop closes its box) as one undoable step. The banner layout makes one per collapse button; the
// node component makes a passing one for its collapse gesture. Nothing happens on a read-only canvas.
#pragma once

#include "widgets/qzyvabstracttoggledaction.h"

#include <QPointer>

class TLCanvas;

class NodeToggleCollapseAction : public QZYVAbstractToggledAction
{
    Q_OBJECT

public:
    NodeToggleCollapseAction(TLCanvas* canvas, unsigned long long objectId, QObject* parent);

    unsigned long long objectId() const { return objectId_; }

public Q_SLOTS:
    void onToggled(bool collapse) override;

private:
    QPointer<TLCanvas> canvas_;
    unsigned long long objectId_;
};
