// Remove, Enable or Disable All Breakpoints: one undoable step over every breakpoint of a document's
// connections. Made afresh for each breakpoint menu, it settles its state when made: hidden while the
// document has no breakpoint, enabled only when the step would change something.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

#include <QPointer>

class TLCanvas;
class TLDoc;

class TLInspectionAllAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    enum OpType { RemoveAll = 0, EnableAll = 1, DisableAll = 2 };

    // For the document of the current canvas; a canvas menu passes its own canvas.
    TLInspectionAllAction(OpType type, QObject* parent, TLCanvas* canvas = nullptr);

    OpType type() const { return type_; }

public Q_SLOTS:
    void onTriggered() override;

private:
    TLDoc* document() const;

    QPointer<TLCanvas> canvas_;
    OpType type_;
};
