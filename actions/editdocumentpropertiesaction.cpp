/*
 * One class serves two menu entries, told apart by metaData_. Without the mark, a trigger opens
 * the document properties dialog, and the enabled state stays as the constructor set it. With it,
 * a trigger edits the TITLE parameter through the document, and the state follows the current
 * canvas.
 */
#include "editdocumentpropertiesaction.h"

#include "navigatoritemactionsupport.h"

#include "app/tlapp.h"
#include "parameters/tldialogeditor.h"
#include "wsmodel/tldoc.h"

EditDocumentPropertiesAction::EditDocumentPropertiesAction(TLDoc* document, QObject* parent)
    : EditDocumentPropertiesAction(document, tr("Edit &Properties..."), QStringLiteral("EditDocumentProperties"), parent)
{
}

EditDocumentPropertiesAction::EditDocumentPropertiesAction(TLDoc* document, const QString& text,
                                                           const QString& objectName, QObject* parent)
    : QZYVAbstractTriggeredAction(text, objectName, parent),
      document_(document)
{
    setEnabled(document_ != nullptr);
}

EditDocumentPropertiesAction* EditDocumentPropertiesAction::newEditMetaData(TLDoc* document, QObject* parent)
{
    auto* action = new EditDocumentPropertiesAction(document, tr("&Edit..."), QStringLiteral("EditMetaData"), parent);
    action->metaData_ = true;
    // The constructor ran before the mark was set, so the read-only rule is first applied here;
    // without this call the entry would start enabled on a read-only canvas.
    action->updateState();
    return action;
}

void EditDocumentPropertiesAction::updateState()
{
    if (metaData_)
        setEnabled(document_ && !tlnav::currentCanvasReadOnly());
}

void EditDocumentPropertiesAction::onTriggered()
{
    if (!document_)
        return;
    TLDialogEditor editor(TLApp::instance_ ? TLApp::instance_->getMainParent() : nullptr);
    if (metaData_)
        document_->editParameter(editor, QStringLiteral("TITLE"));
    else
        editor.editDocumentProperties(document_, QString());
}

#include "moc_editdocumentpropertiesaction.cpp"
