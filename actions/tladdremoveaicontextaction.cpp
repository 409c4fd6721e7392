#include "actions/tladdremoveaicontextaction.h"

#include "actions/tlcanvasactiontargets.h"
#include "actions/tlselectaicontextaction.h"
#include "canvas/tlcanvas.h"
#include "navigator/tlsuperdocview.h"
#include "operations/aicontextutil.h"
#include "operations/tlselectaicontextoperation.h"

TLAddRemoveAIContextAction::TLAddRemoveAIContextAction(const QSet<unsigned long long>& ids, TLCanvas* canvas,
                                                       Action action, QObject* parent)
    : QZYVAbstractTriggeredAction(QStringLiteral("AddRemoveAIContext"), parent),
      ids_(ui::ai::util::getValidAIContextIds(canvas, ids)),
      canvas_(canvas),
      action_(action)
{
    TLSuperDocView* view = TLSelectAIContextAction::viewFor(canvas);
    if (!view || !view->isAIContextAvailable()) {
        setVisible(false);
        return;
    }
    setText(action == Add ? tr("Add as AI Context") : tr("Remove from AI Context"));
    setVisible(offered(ids_, view->getAIContextObjects(canvas), action));
    connect(view, &TLSuperDocView::aiContextAvailabilityChanged, this, [this](bool available) {
        if (!available)
            setVisible(false);
    });
}

bool TLAddRemoveAIContextAction::offered(const QSet<unsigned long long>& ids,
                                         const std::optional<QSet<qulonglong>>& context, Action action)
{
    if (ids.isEmpty())
        return false;
    if (!context || context->isEmpty())
        return action == Add;
    for (unsigned long long id : ids)
        if (context->contains(id) == (action == Remove))
            return true;
    return false;
}

void TLAddRemoveAIContextAction::onTriggered()
{
    TLDoc* doc = canvas_ ? canvas_->document() : nullptr;
    if (!doc)
        return;
    TLCanvasActionTargets::execute(new TLSelectAIContextOperation(doc, ids_, action_ == Add),
                                   action_ == Add ? tr("Add as AI Context") : tr("Remove from AI Context"));
}

#include "moc_tladdremoveaicontextaction.cpp"
