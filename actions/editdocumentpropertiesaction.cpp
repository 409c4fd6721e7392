#include "editdocumentpropertiesaction.h"

#include "app/tlapp.h"
#include "parameters/tldialogeditor.h"
#include "wsmodel/tldoc.h"

EditDocumentPropertiesAction::EditDocumentPropertiesAction(TLDoc* document, QObject* parent)
    : QZYVAbstractTriggeredAction(tr("Edit &Properties..."), QStringLiteral("EditDocumentProperties"), parent),
      document_(document)
{
    setEnabled(document_ != nullptr);
}

void EditDocumentPropertiesAction::onTriggered()
{
    if (!document_)
        return;
    TLDialogEditor editor(TLApp::instance_ ? TLApp::instance_->getMainParent() : nullptr);
    editor.editDocumentProperties(document_, QString());
}

#include "moc_editdocumentpropertiesaction.cpp"
