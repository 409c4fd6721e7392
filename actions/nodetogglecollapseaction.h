// Collapses or expands one object of a canvas (a feature type folds away its attributes, a bookmark
// or loop closes its box) as one undoable step. The banner layout makes one per collapse button; the
// node component makes a passing one for its collapse gesture. Nothing happens on a read-only canvas.
// A container that shares objects with another container (one that neither holds it nor lies inside
// it) is not collapsed: an error names the other containers and what they share.
#pragma once

#include "widgets/qzyvabstracttoggledaction.h"

#include <QPointer>

class TLCanvas;
class TLContainerNode;
class TLDoc;

class NodeToggleCollapseAction : public QZYVAbstractToggledAction
{
    Q_OBJECT

public:
    NodeToggleCollapseAction(TLCanvas* canvas, unsigned long long objectId, QObject* parent);

    unsigned long long objectId() const { return objectId_; }
    void updateState() override;

    // "<b>Other</b> contains: A, B<br>" for each container sharing objects with `container`; empty when
    // none does.
    static QString sharedObjectsReport(const TLDoc* doc, const TLContainerNode* container);

public Q_SLOTS:
    void onToggled(bool collapse) override;

private:
    QPointer<TLCanvas> canvas_;
    unsigned long long objectId_;
};
