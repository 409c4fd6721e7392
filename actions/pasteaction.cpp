/*
 * Listens to the clipboard so that the enabled state follows its changes, and on a trigger ends
 * open edits before pasting into the document. The target point is worked out only then, by
 * pastePosition. When the widget cannot be bound, the constructor stops early and sets up neither
 * shortcuts nor the clipboard connection.
 */
#include "actions/pasteaction.h"

#include "canvas/tlcanvas.h"
#include "document/clipboardmgr.h"
#include "resources/qzyvresicon.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>

PasteAction::PasteAction(QWidget* widget, const QPointF& point, QWidget* parent)
    : TLCanvasAction(QString::fromLatin1(qzyvres::Icon::kGenericPaste), tr("&Paste"), QStringLiteral("EditPaste"),
                     TLCanvasActionTargets::parentOr(parent, widget)),
      IAddToToolBarAction(true)
{
    if (!bindWidget(widget))
        return;
    editTargets().setPoint(point);
    setRequirements(TLCanvasActionTargets::NeedsWritableCanvas);
    setToolTip(TLCanvasActionTargets::withPortableKeys(tr("Paste (%0)"), QKeySequence(QKeySequence::Paste)));
    setStatusTip(tr("Paste the contents of the Clipboard"));
    setShortcuts(QKeySequence::Paste);
    // Keeps the shortcut to its widget and that widget's children, so the paste keys stay free for
    // the rest of the window.
    setShortcutContext(Qt::WidgetWithChildrenShortcut);
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard->mimeData()) {
        setVisible(false);
        hiddenWhileEmpty_ = true;
    }
    connect(clipboard, &QClipboard::dataChanged, this, &PasteAction::updateState);
    finishSetup();
}

void PasteAction::updateState()
{
    // Undoes only the hiding done by the constructor, and only once; an action hidden for another
    // reason stays hidden.
    if (hiddenWhileEmpty_ && QGuiApplication::clipboard()->mimeData()) {
        hiddenWhileEmpty_ = false;
        setVisible(true);
    }
    setEnabled(targets().meets(TLCanvasActionTargets::NeedsWritableCanvas) && ClipboardMgr::hasData());
}

QPointF PasteAction::pastePosition() const
{
    if (targets().hasPoint())
        return targets().point();
    TLCanvas* canvas = targets().canvas();
    if (!canvas)
        return QPointF();
    const QPointF mouse = canvas->mousePos();
    // A position of (0, 0) counts as no mouse position. The vertical axis is turned over for the
    // document, so a mouse at (10, 20) gives the point (10, -20).
    if (!mouse.isNull())
        return QPointF(mouse.x(), -mouse.y());
    return canvas->visibleDocCenter();
}

void PasteAction::onTriggered()
{
    TLDoc* doc = targets().document();
    if (!doc)
        return;
    targets().endEdits();
    ClipboardMgr::paste(doc, pastePosition());
}

#include "moc_pasteaction.cpp"
