// Turns a finished in-place edit of one object's name (or description) into an undoable step: a new
// step named after the object's kind, or an extra step of an operation that is already done, so that
// one undo takes both back.
#pragma once

#include "wsmodel/tlsuperdocoperation.h"

#include <QObject>
#include <QPointer>

class TLCanvas;
class TLObjProps;

class TLRenameCommitter : public QObject
{
    Q_OBJECT

public:
    TLRenameCommitter(TLCanvas* canvas, TLObjProps* props, bool description, QObject* parent);

    // The already executed operation (or null) the next commit is attached to.
    void setExistingOperation(TLSuperDocOperation* op) { existing_ = op; }
    void setObjectInfo(TLObjProps* props) { props_ = props; }
    void commitTextChange(const QString& text);

private:
    QPointer<TLCanvas> canvas_;
    TLObjProps* props_;
    bool description_;
    QPointer<TLSuperDocOperation> existing_;
};
