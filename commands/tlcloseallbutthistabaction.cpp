#include "commands/tlcloseallbutthistabaction.h"

#include "canvas/tlcanvas.h"
#include "commands/tlcommandcontext.h"
#include "document/documentcontroller.h"
#include "document/tlsuperdoccompoundoperation.h"
#include "navigator/tlsuperdocview.h"
#include "wsmodel/tlsuperdoc.h"

#include <QPointer>

#include <memory>

TLCloseAllButThisTabAction::TLCloseAllButThisTabAction(int tabIndex, QObject* parent)
    : QZYVAbstractTriggeredAction(tr("Close Other Tabs"), QStringLiteral("CloseTab"), parent),
      index_(tabIndex)
{ }

void TLCloseAllButThisTabAction::onTriggered()
{
    TLSuperDocView* view = tlcommand::superViewFor(this);
    TLSuperDoc* super = view ? view->GetDocument() : nullptr;
    if (!super)
        super = tlcommand::activeDocument();
    if (!view || !super)
        return;
    auto compound = std::make_unique<TLSuperDocCompoundOperation>(*super);
    QWidget* keep = view->widget(index_);
    if (!TLSuperDocView::isStartpageWidget(keep) && view->isStartPageActive())
        tlcommand::recordStartPageEvent("hidden", 6, 1);

    // Visit each other tab once; closing may remove tabs, so the list is taken first.
    QList<QPointer<QWidget>> others;
    for (int i = 0; i < view->count(); ++i) {
        if (view->widget(i) != keep)
            others.append(view->widget(i));
    }
    for (const QPointer<QWidget>& widget : std::as_const(others)) {
        if (!widget || !view->hasTab(widget))
            continue;
        const auto* canvas = qobject_cast<TLCanvas*>(widget.data());
        if (canvas && canvas->document() == super->primaryDocument())
            continue;
        view->closeViewTab(widget, compound.get());
    }
    compound->setDescription(tr("Close All But Current Tab"));
    if (compound->operationCount() > 0)
        DocumentController::executeOperation(std::move(compound));
}

#include "moc_tlcloseallbutthistabaction.cpp"
