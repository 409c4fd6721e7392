/*
 * Do and undo both write the parameter through setDestination(), which also refreshes the editor's
 * views. Undo takes back the extra operations before the parameter, the reverse of the order in
 * which do made them.
 */
#include "operations/redirecttoinspoperation.h"

#include "document/tleditorcontext.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlsuperdoc.h"

RedirectToInspectorOperation::RedirectToInspectorOperation(TLSuperDoc& superDoc, bool redirect)
    : TLSuperDocOperation(superDoc),
      redirect_(redirect)
{ }

RedirectToInspectorOperation::~RedirectToInspectorOperation() = default;

void RedirectToInspectorOperation::setDestination(const QString& value)
{
    if (TLDoc* primary = superDoc().primaryDocument())
        primary->setParameterValue(QStringLiteral("DESTINATION"), value, true);
    if (TLEditorContext* context = TLEditorContext::main())
        context->refreshViews();
}

void RedirectToInspectorOperation::doOperation()
{
    const QString name = QStringLiteral("DESTINATION");
    // A redo skips this, since by then the value to return to is already known. Without a primary
    // document the opposite of the value about to be set is recorded.
    if (!previous_) {
        const TLDoc* primary = superDoc().primaryDocument();
        previous_ = primary ? primary->getParameterValue(name)
                            : (redirect_ ? QStringLiteral("NONE") : QStringLiteral("VISUALIZER"));
    }
    setDestination(redirect_ ? QStringLiteral("VISUALIZER") : QStringLiteral("NONE"));
    doExtraOperations();
}

void RedirectToInspectorOperation::undoOperation()
{
    undoExtraOperations();
    setDestination(previous_.value_or(redirect_ ? QStringLiteral("NONE") : QStringLiteral("VISUALIZER")));
}

#include "moc_redirecttoinspoperation.cpp"
