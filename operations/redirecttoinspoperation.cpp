#include "operations/redirecttoinspoperation.h"

#include "commands/tlcommandcontext.h"
#include "mainwindow/tlmainwindow.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlsuperdoc.h"

RedirectToInspectorOperation::RedirectToInspectorOperation(TLSuperDoc& superDoc, bool redirect)
    : TLSuperDocOperation(superDoc),
      redirect_(redirect)
{ }

RedirectToInspectorOperation::~RedirectToInspectorOperation() = default;

void RedirectToInspectorOperation::setDestination(bool toViewer)
{
    if (TLDoc* primary = superDoc().primaryDocument())
        primary->setParameterValue(QStringLiteral("DESTINATION"),
                                   toViewer ? QStringLiteral("VISUALIZER") : QStringLiteral("NONE"), true);
    if (TLMainWindow* window = tlcommand::mainWindowFor(nullptr)) {
        window->refreshDockWidgets();
        window->updateFrameTitle();
    }
}

void RedirectToInspectorOperation::doOperation()
{
    setDestination(redirect_);
    doExtraOperations();
}

void RedirectToInspectorOperation::undoOperation()
{
    undoExtraOperations();
    setDestination(!redirect_);
}

#include "moc_redirecttoinspoperation.cpp"
