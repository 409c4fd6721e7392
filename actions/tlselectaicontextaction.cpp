/*
 * Ties a check entry to whether a fixed set of objects is in the AI context of one canvas. The set
 * is filtered to valid ids once, at construction. Signals of the document tab view then drive the
 * check mark and the visibility, while a toggle by the user runs an operation that adds or removes
 * the whole set.
 */
#include "actions/tlselectaicontextaction.h"

#include "actions/tlcanvasactiontargets.h"
#include "app/tlapp.h"
#include "canvas/tlcanvas.h"
#include "mainwindow/tlmainwindow.h"
#include "navigator/tlsuperdocview.h"
#include "operations/aicontextutil.h"
#include "operations/tlselectaicontextoperation.h"
#include "resources/qzyvresicon.h"

TLSelectAIContextAction::TLSelectAIContextAction(const QSet<unsigned long long>& ids, TLCanvas* canvas, QObject* parent)
    : QZYVAbstractToggledAction(QString::fromLatin1(qzyvres::Icon::kAiAssist), tr("Use for AI Context"),
                                QStringLiteral("SelectAIContext"), parent),
      ids_(ui::ai::util::getValidAIContextIds(canvas, ids)),
      canvas_(canvas)
{
    setToolTip(text());
    updateState();
    TLSuperDocView* view = viewFor(canvas);
    if (view) {
        connect(view, &TLSuperDocView::canvasAIContextObjectsUpdated, this,
                [this](TLCanvas* changed, const QSet<qulonglong>&) {
                    // The view reports changes for other canvases too. The null test is needed
                    // because canvas_ becomes null once its canvas is destroyed, and two nulls
                    // would compare equal.
                    if (changed && changed == canvas_)
                        followContext();
                });
        connect(view, &TLSuperDocView::aiContextAvailabilityChanged, this, &QAction::setVisible);
    }
    // The signal above covers later changes only, so the present availability is read here;
    // without a view the action is hidden.
    setVisible(view && view->isAIContextAvailable());
}

TLSuperDocView* TLSelectAIContextAction::viewFor(const TLCanvas* canvas)
{
    // The search starts at the canvas itself and climbs its parents; a null canvas goes straight
    // to the main window's view.
    for (const QWidget* w = canvas; w; w = w->parentWidget())
        if (auto* view = qobject_cast<TLSuperDocView*>(const_cast<QWidget*>(w)))
            return view;
    TLMainWindow* window = TLApp::instance_ ? TLApp::instance_->mainWindow() : nullptr;
    return window ? window->superView() : nullptr;
}

void TLSelectAIContextAction::updateState()
{
    const TLSuperDocView* view = viewFor(canvas_);
    // While another canvas is current, the check mark and tooltip keep their last state.
    if (!view || view->currentCanvas() != canvas_)
        return;
    followContext();
}

void TLSelectAIContextAction::followContext()
{
    if (ids_.isEmpty()) {
        setEnabled(false);
        return;
    }
    // A mixed set counts as not in context: with objects 4 and 7 and only 4 in the context, the
    // entry is unticked, and ticking it passes both ids to be added.
    const bool inContext = !hasNonContextObjects();
    setCheckedSilently(inContext);
    updateTooltip(inContext);
}

bool TLSelectAIContextAction::hasNonContextObjects() const
{
    const TLSuperDocView* view = viewFor(canvas_);
    const std::optional<QSet<qulonglong>> context = view ? view->getAIContextObjects(canvas_) : std::nullopt;
    // When there is no view or it has no context for the canvas, the objects count as outside it.
    if (!context)
        return true;
    for (unsigned long long id : ids_)
        if (!context->contains(id))
            return true;
    return false;
}

void TLSelectAIContextAction::updateTooltip(bool inContext)
{
    static const QString kUseForAIContextText = tr("Use for AI Context");
    static const QString kRemoveFromAIContextText = tr("Remove from AI Context");
    setToolTip(inContext ? kRemoveFromAIContextText : kUseForAIContextText);
}

void TLSelectAIContextAction::onToggled(bool on)
{
    updateTooltip(on);
    TLDoc* doc = canvas_ ? canvas_->document() : nullptr;
    if (!doc)
        return;
    TLCanvasActionTargets::execute(new TLSelectAIContextOperation(doc, ids_, on),
                                   on ? tr("Add Object as AI Context") : tr("Remove Object from AI Context"));
}

#include "moc_tlselectaicontextaction.cpp"
