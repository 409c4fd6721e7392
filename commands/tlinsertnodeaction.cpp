/*
 * Keeps a command tied to a canvas and turns a trigger into one executed insertion. follow() picks
 * the first canvas from the target or, without one, from the parent main window's tab view. Later
 * view and tab signals run through onSuperDocViewChanged() and changeCanvas(), which store the
 * canvas and refresh the enabled state.
 */
#include "commands/tlinsertnodeaction.h"

#include "canvas/tlcanvas.h"
#include "document/documentcontroller.h"
#include "mainwindow/tlmainwindow.h"
#include "navigator/tlsuperdocview.h"
#include "operations/nodeinsertoperation.h"

#include <QTimer>

#include <memory>

TLInsertNodeAction::TLInsertNodeAction(const QString& iconKey, const QString& text, const QString& identifier,
                                       QWidget* target, const QPointF& point, QObject* parent)
    : QZYVAbstractTriggeredAction(iconKey, text, identifier, parent ? parent : target),
      IAddToToolBarAction(true),
      point_(point),
      menuText_(text)
{
    follow(target);
}

TLInsertNodeAction::TLInsertNodeAction(const QString& identifier, QWidget* target, QObject* parent)
    : QZYVAbstractTriggeredAction(identifier, parent ? parent : target),
      IAddToToolBarAction(true)
{
    follow(target);
}

TLInsertNodeAction::~TLInsertNodeAction() = default;

TLCanvas* TLInsertNodeAction::canvas() const
{
    return canvas_;
}

void TLInsertNodeAction::follow(QWidget* target)
{
    // A main window as parent is followed even when a target is given, so a later change of view
    // replaces the canvas taken from that target.
    if (auto* window = qobject_cast<TLMainWindow*>(parent())) {
        connect(window, &TLMainWindow::superDocViewChanged, this, &TLInsertNodeAction::onSuperDocViewChanged);
        if (!target)
            onSuperDocViewChanged(window->superView());
    }
    if (auto* view = qobject_cast<TLSuperDocView*>(target))
        onSuperDocViewChanged(view);
    else if (auto* canvas = qobject_cast<TLCanvas*>(target))
        canvas_ = canvas;
    // Put off to the event loop because updateState() is virtual: called while this constructor
    // runs, it would reach this class's version and not a subclass's.
    QTimer::singleShot(0, this, &TLInsertNodeAction::updateState);
}

void TLInsertNodeAction::onSuperDocViewChanged(TLSuperDocView* view)
{
    // The old view is let go first, or a tab change there would still move the command to a canvas
    // of a view it no longer follows.
    disconnect(viewConnection_);
    if (view)
        viewConnection_ = connect(view, &TLSuperDocView::currentCanvasChanged, this, &TLInsertNodeAction::changeCanvas);
    changeCanvas(view ? view->currentCanvas() : nullptr);
}

void TLInsertNodeAction::changeCanvas(TLCanvas* canvas)
{
    canvas_ = canvas;
    updateState();
}

void TLInsertNodeAction::updateState()
{
    setEnabled(canvas_ && !canvas_->isReadOnly());
}

void TLInsertNodeAction::onTriggered()
{
    executeInsert(insertOp());
}

void TLInsertNodeAction::executeInsert(NodeInsertOperation* op)
{
    if (!op)
        return;
    op->setLocation(point_);
    // Ownership passes on here, so op must not be used after this call.
    DocumentController::executeOperation(std::unique_ptr<NodeInsertOperation>(op));
}

#include "moc_tlinsertnodeaction.cpp"
