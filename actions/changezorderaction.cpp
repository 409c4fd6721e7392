/*
 * Moves nodes to the front or back of a canvas's drawing order, with toFront_ choosing both the
 * look of the action and the direction of the move. Both constructors fill in the canvas and end
 * in initialize(), which sets the texts and icon and then the enabled state. The main window form
 * receives later canvases through changeCanvas().
 */
#include "actions/changezorderaction.h"

#include "canvas/tlcanvas.h"
#include "mainwindow/tlmainwindow.h"
#include "navigator/tlsuperdocview.h"
#include "operations/nodemovezorderoperation.h"
#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlobjprops.h"

ChangeZOrderAction::ChangeZOrderAction(bool toFront, TLMainWindow* mainWindow)
    : QZYVAbstractTriggeredAction(QString(), QStringLiteral("NodeChangeZOrder"), mainWindow),
      IAddToToolBarAction(true),
      toFront_(toFront)
{
    if (mainWindow) {
        connect(mainWindow, &TLMainWindow::currentCanvasChanged, this, &ChangeZOrderAction::changeCanvas);
        // The signal reports later changes of canvas, so the one already current has to be fetched
        // here.
        if (TLSuperDocView* view = mainWindow->superView())
            canvas_ = view->currentCanvas();
    }
    // Comes last because initialize() ends in updateState(), which reads canvas_.
    initialize();
}

ChangeZOrderAction::ChangeZOrderAction(bool toFront, TLCanvas* canvas, const QList<unsigned long long>& ids,
                                       QObject* parent)
    : QZYVAbstractTriggeredAction(QString(), QStringLiteral("NodeChangeZOrder"), parent),
      IAddToToolBarAction(true),
      canvas_(canvas),
      ids_(ids),
      toFront_(toFront)
{
    initialize();
}

void ChangeZOrderAction::initialize()
{
    if (toFront_) {
        setIconText(tr("Front"));
        setText(tr("&Bring to Front"));
        setIcon(QZYVResourceManager::getResourceIcon(QString::fromLatin1(qzyvres::Icon::kBringToFront)));
        // Both directions share the command name "NodeChangeZOrder"; the object name is what tells
        // the two actions apart.
        setObjectName(QStringLiteral("EditSendToFront"));
    } else {
        setIconText(tr("Back"));
        setText(tr("&Send to Back"));
        setIcon(QZYVResourceManager::getResourceIcon(QString::fromLatin1(qzyvres::Icon::kSendToBack)));
        setObjectName(QStringLiteral("EditSendToBack"));
    }
    updateState();
}

void ChangeZOrderAction::changeCanvas(TLCanvas* canvas)
{
    // A null canvas is accepted and leaves the action disabled.
    canvas_ = canvas;
    updateState();
}

void ChangeZOrderAction::updateState()
{
    setEnabled(canvas_ && !canvas_->selectedObjects().isEmpty() && !canvas_->isReadOnly());
}

void ChangeZOrderAction::onTriggered()
{
    if (!canvas_ || !canvas_->document())
        return;
    // Works on a copy, so that ids_ stays empty in the main window form and each trigger reads the
    // selection of that moment. With ids_ holding 5 and 9 while node 7 is selected, 5 and 9 are
    // moved and the selection is ignored.
    QList<unsigned long long> ids = ids_;
    if (ids.isEmpty())
        for (const TLObjProps* object : canvas_->selectedObjects())
            ids.append(object->objectID());
    auto* step = new NodeMoveZOrderOperation(canvas_->document(), ids, toFront_);
    step->setDescription(toFront_ ? tr("Bring Objects to Front") : tr("Send Objects to Back"));
    step->execute(false);
}

#include "moc_changezorderaction.cpp"
