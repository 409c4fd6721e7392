/*
 * Opens the editor view of a custom transformer's input port in a dialog and applies it on
 * acceptance. Both constructors reduce their argument to a document and a port identifier, which
 * node() resolves at each trigger, so a port that has gone ends the trigger quietly. fromNode_
 * decides whether an empty attribute list is reported in place of the dialog.
 */
#include "actions/editinputionodeaction.h"

#include "app/tlapp.h"
#include "editors/qzyvinputioview.h"
#include "prompter/qzyvquerydialog.h"
#include "widgets/qzyvmessagebox.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsubdocionode.h"
#include "wsmodel/tlsuperdoc.h"

namespace {

QWidget* inputPortEditorParent()
{
    return TLApp::instance_ ? TLApp::instance_->getMainParent() : nullptr;
}

} // namespace

EditInputIoNodeAction::EditInputIoNodeAction(TLDoc* doc, QObject* parent)
    : QZYVAbstractTriggeredAction(tr("&Expose External Attribute..."), QStringLiteral("ExposeAttributeIoNode"), parent)
{
    setVisible(false);
    auto* sub = dynamic_cast<TLSubDoc*>(doc);
    // The action stays hidden for anything but a sub-document that has a parent and is not that
    // parent's primary document.
    if (!sub || !sub->parent() || sub->parent()->primaryDocument() == sub)
        return;
    // The last published input stands for the document.
    for (const TLSubDocIONode* port : sub->subDocNodes())
        if (port->ioType() == TLSubDocIONode::Input && port->isPublished()) {
            // Each match overwrites the one before: with ports 4 and 9 published and 12 not,
            // nodeId_ ends as 9.
            doc_ = sub;
            nodeId_ = port->id();
            setVisible(true);
        }
}

EditInputIoNodeAction::EditInputIoNodeAction(TLSubDocIONode* node, QObject* parent)
    : QZYVAbstractTriggeredAction(tr("&Expose External Attribute..."), QStringLiteral("ExposeAttributeIoNode"), parent),
      fromNode_(true),
      doc_(node ? node->document() : nullptr),
      nodeId_(node ? node->id() : 0)
{
    setVisible(doc_ && doc_->parent() && doc_->parent()->primaryDocument() != doc_);
}

TLSubDocIONode* EditInputIoNodeAction::node() const
{
    // Identifier 0 stands for no port.
    return doc_ && nodeId_ ? dynamic_cast<TLSubDocIONode*>(doc_->objectWithID(nodeId_)) : nullptr;
}

void EditInputIoNodeAction::onTriggered()
{
    TLSubDocIONode* port = node();
    if (!port)
        return;
    auto* view = new QZYVInputIOView(port, fromNode_, inputPortEditorParent());
    if (!fromNode_ && view->availableAttributes().isEmpty()) {
        // The view has not gone into a dialog yet, so it is deleted here; otherwise it would
        // linger as a child of the main window.
        delete view;
        QZYVMessageBox::showInformation(
            inputPortEditorParent(), tr("No attributes available."),
            {.informativeText = tr("The transformer is not used in the workspace or is connected to a transformer "
                                   "that does not have output attributes."),
             .title = tr("Expose External Attribute")});
        return;
    }
    QZYVQueryDialog dialog(view, nullptr);
    dialog.setWindowTitle(tr("Edit Transformer Input"));
    if (dialog.exec() == QDialog::Accepted)
        view->applyChangesToNode();
}

#include "moc_editinputionodeaction.cpp"
