// The dialog editor's entry points for connections, bookmarks, loops and the ports of a custom
// transformer: each shows the object's editor view in a modal dialog and turns an accepted dialog into
// one step (nothing when the dialog changed nothing).
#include "parameters/tldialogeditor.h"

#include "actions/editinputionodeaction.h"
#include "app/tlapp.h"
#include "canvas/tlcanvas.h"
#include "document/rundialog.h"
#include "document/tlsuperdoccompoundoperation.h"
#include "editors/qzyvbookmarkeditorview.h"
#include "editors/qzyvlinkeditorview.h"
#include "editors/qzyvlinkviewdialog.h"
#include "editors/qzyvloopeditorview.h"
#include "editors/qzyvoutputioview.h"
#include "mainwindow/tlmainwindow.h"
#include "navigator/tlsuperdocview.h"
#include "operations/bookmarksetpropertiesoperation.h"
#include "operations/linksetstyleoperation.h"
#include "operations/subdocionodeoutputchange.h"
#include "operations/tlobjectrenameoperation.h"
#include "prompter/qzyvquerydialog.h"
#include "widgets/qzyvmessagebox.h"
#include "wsmodel/tlbookmarknode.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlloopnode.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsubdocionode.h"
#include "wsmodel/tlsuperdoc.h"

#include <QCoreApplication>

#include <memory>

namespace {

// Opens an editor for one canvas object at a time and records an accepted result as an operation
// on the object's document. Each method first checks that the object has a suitable document and
// returns false if not, then shows the dialog, reads the answers from the view while the dialog is
// alive, and executes the operation. For links, bookmarks and loops, true means the dialog was
// accepted, even if nothing was recorded. The small helpers supply translated text under the
// TLDialogEditor context, the parent widget and the current canvas.
QString objectEditorTr(const char* text)
{
    return QCoreApplication::translate("TLDialogEditor", text);
}

// Null when there is no application instance, which gives a dialog without a parent.
QWidget* objectEditorParent()
{
    return TLApp::instance_ ? TLApp::instance_->getMainParent() : nullptr;
}

// Null if any link in the chain from application to canvas is missing, so callers must test the
// result.
TLCanvas* objectEditorCanvas()
{
    TLMainWindow* window = TLApp::instance_ ? TLApp::instance_->mainWindow() : nullptr;
    TLSuperDocView* view = window ? window->superView() : nullptr;
    return view ? view->currentCanvas() : nullptr;
}

} // namespace

bool TLDialogEditor::editFeatureLink(TLFeatLink* link)
{
    TLCanvas* canvas = objectEditorCanvas();
    TLDoc* doc = link ? link->document() : nullptr;
    // The editor view is built on the canvas, so the link must belong to the document that canvas
    // currently shows.
    if (!doc || !canvas || canvas->document() != doc)
        return false;
    auto* view = new QZYVLinkEditorView(canvas, {link}, nullptr);
    QZYVLinkViewDialog dialog(view, TLFeatLink::helpContext(), parent_);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const ui::core::LinkStyle style = view->getLinkStyle();
    // A style with a colour out of range or without a line type or width is not applied.
    if (style.isValid()) {
        // The link is passed by id, and the propagation chosen in the view goes along with the
        // style.
        auto* op = new LinkSetStyleOperation(doc, {link->id()}, style, view->getPropagation());
        op->setDescription(objectEditorTr("Change Link Style"));
        op->execute(false);
    }
    return true;
}

bool TLDialogEditor::editBookmark(TLBookmarkNode* node)
{
    TLDoc* doc = node ? node->document() : nullptr;
    if (!doc)
        return false;
    endCanvasEdits();
    auto* view = new QZYVBookmarkEditorView(node, nullptr);
    QZYVQueryDialog dialog(view, objectEditorParent());
    dialog.setHelpContext(TLBookmarkNode::helpContext());
    dialog.setWindowTitle(objectEditorTr("Edit Bookmark Parameters"));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // A colour left as shown keeps what the bookmark holds (none of its own stays none).
    const QPair<QString, ui::core::Colour<int>> colour =
        view->colourChanged() ? view->getColor() : qMakePair(node->paletteColourName(), node->colourValue());
    // The pair holds palette name then colour value, while Values takes them the other way round,
    // hence second before first.
    const BookmarkSetPropertiesOperation::Values values{view->getName(), colour.second, colour.first,
                                                        view->getBehavior(), view->isSticky()};
    // Compares the collected values with the node, so accepting an unchanged dialog adds no step.
    if (BookmarkSetPropertiesOperation::differs(node, values)) {
        auto* op = new BookmarkSetPropertiesOperation(doc, node, values);
        op->setDescription(objectEditorTr("Edit Bookmark Parameters"));
        op->execute(false);
    }
    return true;
}

// A non-empty `parameter` is handed to the dialog before it runs, to tell it which parameter it
// was opened for.
bool TLDialogEditor::editLoop(TLLoopNode* node, const QString& parameter)
{
    if (!node || !node->document())
        return false;
    endCanvasEdits();
    auto* view = new QZYVLoopEditorView(node, nullptr);
    QZYVQueryDialog dialog(view, objectEditorParent());
    dialog.setHelpContext(node->helpContext());
    dialog.setWindowTitle(objectEditorTr("Edit Loop Parameters"));
    if (!parameter.isEmpty())
        dialog.openedFor = parameter;
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Unlike the other editors, the view applies the changes itself; this method supplies only the
    // node and the step's description.
    view->applyLoopChanges(node, objectEditorTr("Edit Loop Parameters"));
    return true;
}

// Works only on nodes inside a TLSubDoc. False means no selection could be offered; once the
// selection dialog has been shown the result is true, whether or not a choice was confirmed.
bool TLDialogEditor::editSubDocLoop(TLSubDocIONode* node)
{
    auto* sub = node ? dynamic_cast<TLSubDoc*>(node->document()) : nullptr;
    if (!sub)
        return false;
    endCanvasEdits();
    QList<QString> choices;
    // Only input ports can be loop targets, and they are offered by name because the name is what
    // ties a loop port to its input.
    for (const TLSubDocIONode* input : sub->subDocNodes())
        if (input->ioType() == TLSubDocIONode::Input)
            choices.append(input->name());
    if (choices.isEmpty()) {
        QZYVMessageBox::showError(parent_, objectEditorTr("There are no available inputs to loop to."),
                                  {.title = TLApp::instance_ ? TLApp::instance_->appDisplayName() : QString()});
        return false;
    }
    // A loop port returns to the input whose name it carries.
    QString current = node->name();
    // An unnamed port is preset only when there is no doubt: with the single input A it starts on
    // A, with A and B it starts empty.
    if (current.isEmpty() && choices.size() == 1)
        current = choices.first();
    const TLObjectID id = node->id();
    // `current` goes in as the preselected entry and is used afterwards as the port's new name, so
    // choosing a target amounts to a rename.
    if (RunSingleSelectDialog(objectEditorTr("Select Input to Loop to"), objectEditorTr("Loop to:"), choices, current, QString(), {}, {},
                              nullptr)) {
        auto* rename = new TLObjectRenameOperation(sub, id, current, false, false);
        rename->setDescription(objectEditorTr("Edit Custom Transformer Loop"));
        rename->execute(false);
    }
    // The port's items and the instances' ports follow the rename through the model's notifications.
    return true;
}

bool TLDialogEditor::editSubDocNode(TLSubDocIONode* node)
{
    TLDoc* doc = node ? node->document() : nullptr;
    if (!doc || !doc->parent())
        return false;
    endCanvasEdits();
    // Input ports have their own action, which handles its dialog itself. True here says that the
    // action ran, not that the user accepted.
    if (node->ioType() == TLSubDocIONode::Input) {
        EditInputIoNodeAction action(node, nullptr);
        action.onTriggered();
        return true;
    }
    auto* view = new QZYVOutputIOView(node, objectEditorParent());
    QZYVQueryDialog dialog(view, nullptr);
    dialog.setWindowTitle(objectEditorTr("Edit Transformer Output"));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Nothing edited: no step (the stack would drop an empty compound anyway).
    if (!view->hasChanges())
        return true;
    // Kept from before the step runs, both to detect a rename and to name the output in the
    // description as the user knew it.
    const QString oldName = node->name();
    auto compound = std::make_unique<TLSuperDocCompoundOperation>(*doc->parent());
    // The rename is added only if the name differs, and ahead of the output change. Going from Out
    // to Result gives two operations in one step; changing only the attributes gives one.
    if (view->name() != oldName)
        compound->addOperation(new TLObjectRenameOperation(doc, node->id(), view->name(), false, false));
    compound->addOperation(new SubdocIONodeOutputChange(node, view->outputMode(), view->selectedAttributes()));
    // A literal replacement inserts the old name as it stands, even if it contains percent signs.
    compound->setDescription(objectEditorTr("Edit Custom Transformer Output '%0'").replace(QLatin1String("%0"), oldName));
    compound.release()->execute(false);
    return true;
}
