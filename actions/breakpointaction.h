// Adds, removes, enables or disables the breakpoint of one connection as one undoable step. Built with
// a canvas object's properties (a connection, or the breakpoint marker on one, which acts on its
// connection) it settles its text, visibility and enabled state from them; built with a connection's
// identifier it only sets its text.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

#include <QPointer>

class TLCanvas;
class TLObjProps;

class BreakpointAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    // The same numbers as LinkBreakpointOperation::OpType.
    enum OpType { Add = 0, Remove = 1, Enable = 2, Disable = 3 };

    BreakpointAction(TLCanvas* canvas, TLObjProps* props, OpType type, QObject* parent);
    BreakpointAction(TLCanvas* canvas, unsigned long long connectionId, OpType type, QObject* parent);

    unsigned long long connectionId() const { return connectionId_; }
    OpType type() const { return type_; }

public Q_SLOTS:
    void onTriggered() override;

private:
    void setTypeText();

    QPointer<TLCanvas> canvas_;
    unsigned long long connectionId_ = 0;
    OpType type_;
};
