// Base of the commands that insert one new node into the document of a canvas (bookmark, loop,
// custom-transformer input/output/loop, named transformer, Inspector). The command works on a canvas:
// the one it was built for, or the current canvas of the tab view (or main window) it follows.
// Triggering asks the subclass for the insertion step, gives it the command's point and executes it.
#pragma once

#include "commands/iaddtotoolbaraction.h"
#include "widgets/qzyvabstracttriggeredaction.h"

#include <QPointF>
#include <QPointer>

class NodeInsertOperation;
class QWidget;
class TLCanvas;
class TLSuperDocView;

class TLInsertNodeAction : public QZYVAbstractTriggeredAction, public IAddToToolBarAction
{
    Q_OBJECT

public:
    TLInsertNodeAction(const QString& iconKey, const QString& text, const QString& identifier, QWidget* target,
                       const QPointF& point, QObject* parent);
    TLInsertNodeAction(const QString& identifier, QWidget* target, QObject* parent);
    ~TLInsertNodeAction() override;

    TLCanvas* canvas() const;
    QPointF point() const { return point_; }
    QString menuText() const { return menuText_; }

    // Enabled when there is a canvas and it is not read-only.
    void updateState() override;

    // The insertion step, or null when nothing is to be inserted. The caller executes it.
    virtual NodeInsertOperation* insertOp() = 0;

public Q_SLOTS:
    void changeCanvas(TLCanvas* canvas);
    void onTriggered() override;

protected:
    void setPoint(const QPointF& point) { point_ = point; }
    // Executes a step the command built: its location is the command's point.
    void executeInsert(NodeInsertOperation* op);

private:
    void follow(QWidget* target);
    void onSuperDocViewChanged(TLSuperDocView* view);

    QPointer<TLCanvas> canvas_;
    QPointF point_;
    QString menuText_;
    QMetaObject::Connection viewConnection_;
};
