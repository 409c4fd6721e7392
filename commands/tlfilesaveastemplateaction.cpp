/*
 * Starts the export of the active document as a template. onTriggered pairs the document, which
 * runs the procedure, with a creation controller that answers its questions; updateState shows the
 * command with full menus and disables it on the start page.
 */
#include "commands/tlfilesaveastemplateaction.h"

#include "commands/tlcommandcontext.h"
#include "commands/tlfilesaveastemplateactioncreationcontroller.h"
#include "wsmodel/tlsuperdoc.h"

TLFileSaveAsTemplateAction::TLFileSaveAsTemplateAction(QObject* parent)
    : QZYVAbstractTriggeredAction(tr("Save as Te&mplate..."), QStringLiteral("FileSaveAsTemplate"), parent),
      IAddToToolBarAction(true)
{
    setToolTip(tr("Save as Template"));
    setStatusTip(tr("Save the active document as a template"));
    setIconText(tr("Template"));
}

void TLFileSaveAsTemplateAction::updateState()
{
    const bool visible = tlcommand::fullMenus();
    setVisible(visible);
    setEnabled(visible && !tlcommand::startPageShowing(this));
}

void TLFileSaveAsTemplateAction::onTriggered()
{
    TLSuperDoc* doc = tlcommand::activeDocument();
    if (!doc)
        return;
    // Lives on the stack for this one run, so nothing may hold on to it after fileSaveAsTemplate
    // returns.
    TLFileSaveAsTemplateActionCreationController controller(tlcommand::superViewFor(this));
    doc->fileSaveAsTemplate(controller);
}

#include "moc_tlfilesaveastemplateaction.cpp"
