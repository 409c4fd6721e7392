/*
 * Builds the two forms of the loop command and supplies the operation that the container base asks
 * for. One constructor passes a point and no ids and leaves the use of the selection to its
 * caller; the other passes fixed ids, a null point and no use of the selection. A trigger runs the
 * base's insertion first and then reports the event.
 */
#include "commands/tlinsertloopaction.h"

#include "app/tldocumenttelemetry.h"
#include "canvas/tlcanvas.h"
#include "operations/loopinsertoperation.h"
#include "resources/qzyvresicon.h"
#include "wsmodel/tldoc.h"

TLInsertLoopAction::TLInsertLoopAction(QWidget* target, bool useSelection, const QPointF& point, QObject* parent)
    : TLInsertContainerAction(QString::fromLatin1(qzyvres::Icon::kLoopNavigator), tr("Insert &Loop"),
                              QStringLiteral("InsertLoop"), target, point, {}, useSelection, parent)
{
    setShortcut(QKeySequence(tr("Ctrl+L"), QKeySequence::NativeText));
    setToolTip(tr("Insert Loop"));
    setStatusTip(tr("Insert a loop"));
    setIconText(tr("Loop"));
}

// The ids go from a list into a set, so duplicates collapse and the order of the list is lost.
TLInsertLoopAction::TLInsertLoopAction(TLCanvas* canvas, const QList<unsigned long long>& ids, QObject* parent)
    : TLInsertContainerAction(QString::fromLatin1(qzyvres::Icon::kLoopNavigator), tr("Create &Loop"),
                              QStringLiteral("InsertLoop"), canvas, QPointF(),
                              QSet<unsigned long long>(ids.cbegin(), ids.cend()), false, parent)
{
    setShortcut(QKeySequence(tr("Ctrl+L"), QKeySequence::NativeText));
    setStatusTip(tr("Insert a loop"));
    setIconText(tr("Loop"));
}

// Gives null when the command has no canvas or the canvas has no document.
NodeInsertOperation* TLInsertLoopAction::createContainerOp(const QList<unsigned long long>& ids, const QSizeF& size)
{
    TLDoc* doc = canvas() ? canvas()->document() : nullptr;
    return doc ? new LoopInsertOperation(doc, ids, size) : nullptr;
}

void TLInsertLoopAction::onTriggered()
{
    TLInsertContainerAction::onTriggered();
    // Looked up again after the insertion, since canvas() reads a guarded pointer that turns null
    // once the canvas is destroyed.
    if (const TLDoc* doc = canvas() ? canvas()->document() : nullptr)
        tl::sendDocumentAddedEvent(*doc, QStringLiteral("loop_added"),
                                   zyv::internal::_v0::telemetry::ActionContextComponent::MainMenuBar);
}

#include "moc_tlinsertloopaction.cpp"
