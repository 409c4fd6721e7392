/*
 * Creates a writer feature type, lets the user edit it and records the result as one step. The
 * node is added to the document first, because its dialog edits the real node. This happens with
 * the operation stack frozen, so the addition is recorded only after the dialog is accepted. A
 * cancelled dialog means the node has to be removed again.
 */
#include "actions/tlwritersaddfeaturetypeaction.h"

#include "actions/tldatasetsidecommands.h"
#include "catalogue/formatterms.h"
#include "catalogue/formatutil.h"
#include "commands/tlcommandcontext.h"
#include "navigator/tlsuperdocview.h"
#include "operations/datasetaddoperation.h"
#include "parameters/tldialogeditor.h"
#include "prompter/zyvschema.h"
#include "resources/qzyvresicon.h"
#include "wsmodel/dynamicschemainfo.h"
#include "wsmodel/recordnodemgr.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlmodelerror.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"

TLWritersAddFeatureTypeAction::TLWritersAddFeatureTypeAction(QObject* parent, const QString& text)
    : QZYVAbstractTriggeredAction(QString::fromLatin1(qzyvres::Icon::kWriterFeatureTypeAdd), text,
                                  QStringLiteral("WritersAddFeatureType"), parent),
      IAddToToolBarAction(true)
{
    setIconText(tr("Feature Type"));
    setToolTip(tr("Add Writer Feature Type"));
    setStatusTip(tr("Add a new writer feature type"));
    updateState();
}

void TLWritersAddFeatureTypeAction::updateState()
{
    const TLMainDoc* main = tldatasetside::mainDocument();
    setEnabled(main && main->hasWriters() && tldatasetside::editingAllowed(this));
}

TLRecordNode* TLWritersAddFeatureTypeAction::addToLastWriter(TLMainDoc& doc)
{
    const QStringList writers = doc.writers();
    // Walks backwards, so a later writer wins. With writers A, B and C, where C's format is
    // unknown and B refuses the feature type, it goes to A.
    for (qsizetype i = writers.size() - 1; i >= 0; --i) {
        const QString& keyword = writers.at(i);
        if (keyword.isEmpty())
            continue;
        // A writer of a format the catalogue does not know has no feature-type name to give.
        const QString format = doc.keywordFormat(keyword);
        if (!ui::param::model::FormatUtil::instance().definition(format))
            continue;
        const QString name = ui::core::formatFeatureTypeDefaultName(format);
        if (name.isEmpty())
            continue;
        try {
            // Both a null result and a TLModelError count as a refusal and lead on to the next
            // writer, so callers see no TLModelError from this call.
            if (TLRecordNode* node = doc.addFeatureType(keyword, name))
                return node;
        } catch (const TLModelError&) {
            // refused: the writer before it is asked
        }
    }
    return nullptr;
}

void TLWritersAddFeatureTypeAction::prepareNewFeatureType(TLMainDoc& doc, TLRecordNode& node)
{
    doc.setAutoFanout(&node);
    node.setAttributeDefinition(AttributeDefinitionAutomatic);
    const QString keyword = node.keyword();
    if (doc.supportsStaticFeatureTypeWriting(keyword, doc.writerGenDirectives(keyword)))
        node.setConstantFeatureTypeIndicator();
    QList<TLRecordNode*> others = doc.recordNodeMgr()->getList(keyword);
    // The new node is already in the keyword's list, so it is taken out; otherwise it would count
    // among its own neighbours in the test and the numbering below.
    others.removeAll(&node);
    const bool dynamicNeighbour = std::any_of(others.cbegin(), others.cend(), [](const TLRecordNode* other) {
        return !other->isSourceNode() && other->dynamicSchemaEnabled();
    });
    // Without a dynamic neighbour the node's schema info stays as it was. With dynamic neighbours
    // numbered 1 and 3, the new feature type gets 4.
    if (dynamicNeighbour) {
        DynamicSchemaInfo info = node.dynamicSchemaInfo();
        info.setSequenceNumber(DynamicSchemaInfo::nextSequenceNumber(others));
        node.setDynamicSchemaInfo(info);
    }
}

void TLWritersAddFeatureTypeAction::onTriggered()
{
    TLSuperDoc* superDoc = tlcommand::activeDocument();
    TLMainDoc* main = superDoc ? superDoc->mainDocument() : nullptr;
    if (!main)
        return;
    // The main document is made the view's active one before the feature type is added to it,
    // whichever canvas was current.
    if (TLSuperDocView* view = tlcommand::superViewFor(this))
        view->setActiveDocument(main);
    TLSuperDocOperationStack& stack = superDoc->operationStack();
    bool accepted = false;
    TLRecordNode* node = nullptr;
    {
        // The new feature type and what its dialog changes become the one step recorded below.
        TLSuperDocOperationStack::FreezeGuard frozen(stack);
        node = addToLastWriter(*main);
        if (node) {
            prepareNewFeatureType(*main, *node);
            TLDialogEditor editor(tlcommand::dialogParent());
            accepted = node->edit(editor);
        }
        // Operations stashed in the meantime are discarded, since the step made below stands for
        // the finished node. The caller owns what takeStashedOps() returns, hence the delete.
        delete stack.takeStashedOps();
    }
    // No writer took a feature type, so there is nothing to undo or record.
    if (!node)
        return;
    // The node has been in the document since before the dialog opened, so cancelling must delete
    // it explicitly.
    if (!accepted) {
        main->deleteObject(node->id());
        return;
    }
    // The node already exists here with its edited properties; the operation is handed that node
    // instead of creating another.
    auto* step = new DatasetAddOperation(main, {node}, QString(), {}, {});
    step->setDescription(tr("Add Writer Feature Type"));
    step->execute(false);
}

#include "moc_tlwritersaddfeaturetypeaction.cpp"
