/*
 * Offers the command that clears a canvas's AI context, shown only while the canvas's view reports
 * that context as available. Triggering it builds an operation from the canvas's document and the
 * ids copied at construction, then runs it.
 */
#include "actions/tldeselectallaicontextaction.h"

#include "actions/tlselectaicontextaction.h"
#include "canvas/tlcanvas.h"
#include "navigator/tlsuperdocview.h"
#include "operations/tldeselectallaicontextoperation.h"
#include "resources/qzyvresicon.h"

TLDeselectAllAIContextAction::TLDeselectAllAIContextAction(const QSet<unsigned long long>& ids, TLCanvas* canvas,
                                                           QObject* parent)
    : QZYVAbstractTriggeredAction(QString::fromLatin1(qzyvres::Icon::kAiAssist), tr("Deselect All AI Context Objects"),
                                  QStringLiteral("DeselectAllAIContext"), parent),
      ids_(ids),
      canvas_(canvas)
{
    updateState();
}

void TLDeselectAllAIContextAction::updateState()
{
    const TLSuperDocView* view = TLSelectAIContextAction::viewFor(canvas_);
    setVisible(view && view->isAIContextAvailable());
    setEnabled(canvas_ && canvas_->document());
}

void TLDeselectAllAIContextAction::onTriggered()
{
    // The QPointer turns null when the canvas is destroyed, which can happen after the last
    // updateState, so the state is tested again before use.
    if (!canvas_ || !canvas_->document())
        return;
    auto* op = new TLDeselectAllAIContextOperation(canvas_->document(), ids_);
    op->setDescription(tr("Deselect All AI Context Objects"));
    op->execute(false);
}

#include "moc_tldeselectallaicontextaction.cpp"
