/*
 * Sends one parameter to the dialog that fits it through a chain of tests, where the first match
 * ends the trigger: an owner that does not edit the parameter itself, a dataset name, the header
 * name, and last the owner's own dialog. Only the header path builds its operation here; the other
 * paths pass a dialog editor on.
 */
#include "editparameteraction.h"

#include "navigatoritemactionsupport.h"
#include "updateheaderoperation.h"

#include "parameters/tldialogeditor.h"
#include "prompter/qzyvcodedialog.h"
#include "wsmodel/datasetmgr.h"
#include "wsmodel/headermgr.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlnode.h"
#include "wsmodel/tlparameterowner.h"
#include "wsmodel/tlsuperdoc.h"

EditParameterAction::EditParameterAction(TLDoc* doc, TLParameterOwner* owner, const QString& name, QObject* parent)
    : QZYVAbstractTriggeredAction(QStringLiteral("EditParameter"), parent),
      owner_(owner),
      name_(name),
      doc_(doc)
{
    setText(tr("&Edit Parameter Value..."));
    updateState();
}

void EditParameterAction::updateState()
{
    tlnav::applyReadOnlyRule(*this);
}

bool EditParameterAction::isDatasetParameterName(const QString& name)
{
    // The match is by prefix and case-sensitive: "SourceDataset_A" and "FANOUT_GROUP_2" fit, while
    // "SourceDataset" without the underscore does not.
    return name.startsWith(QLatin1String("SourceDataset_")) || name.startsWith(QLatin1String("DestDataset_"))
        || name.startsWith(QLatin1String("FANOUT_EXPRESSION")) || name.startsWith(QLatin1String("FANOUT_GROUP"));
}

void EditParameterAction::onTriggered()
{
    if (tlnav::currentCanvasReadOnly() || !owner_)
        return;
    TLDialogEditor editor(tlnav::mainParent());
    if (!owner_->editsParameterItself(name_)) {
        // The parameter is edited with the node that owns it, in the node's own dialog.
        auto* node = dynamic_cast<TLNode*>(owner_);
        // The object is looked up in the document by the node's identifier; an owner that is no
        // node, or an identifier the document does not know, opens nothing.
        if (TLObject* object = node && doc_ ? doc_->objectWithID(node->id()) : nullptr)
            object->edit(editor);
        return;
    }
    if (isDatasetParameterName(name_)) {
        // The name alone does not prove that the owner is a dataset; any other owner gets its
        // dialog for this one parameter.
        if (auto* dataset = dynamic_cast<DatasetMgr*>(owner_))
            editor.editDatasetParameters(dataset, name_);
        else
            owner_->editParameter(editor, name_);
        return;
    }
    if (name_ == TLMainDoc::kHeaderParameterName) {
        editHeader();
        return;
    }
    owner_->editParameter(editor, name_);
}

void EditParameterAction::editHeader()
{
    // The header belongs to the main document, which is reached through the parent whatever
    // document the action was built with.
    TLMainDoc* main = doc_ && doc_->parent() ? doc_->parent()->mainDocument() : nullptr;
    if (!main)
        return;
    // This text both fills the dialog and serves as the operation's old value, so it is read
    // before the dialog opens.
    const QString oldHeader = main->headerMgr()->text();
    QZYVCodeDialog dialog(0, tlnav::mainParent());
    dialog.setHelpContext(QStringLiteral("tl_edit_header"));
    // A header that does not read as header lines is refused, with its line and the reason.
    dialog.setChecker([](const QString& text) {
        QZYVCodeDialog::Problem problem;
        HeaderMgr::checkText(text, &problem.line, &problem.reason);
        return problem;
    });
    QString newHeader;
    if (!QZYVCodeDialog::prompt(dialog, oldHeader, tr("Workspace Header"), newHeader, true))
        return;
    auto* op = new UpdateHeaderOperation(main, newHeader, oldHeader);
    op->setDescription(tr("Edit Workspace Header"));
    op->execute(false);
}

#include "moc_editparameteraction.cpp"
