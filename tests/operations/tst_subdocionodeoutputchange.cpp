/*
 * Checks the step that changes the propagation mode and the attribute list of a subdocument's
 * output node together. A helper builds the node with a given list, a step is made from the node
 * and the wanted values, and the outcome is read back from the node through the step's static
 * nodeAttributes(). Undo and redo go through the operation stack of the owning super document.
 */
#include "zyvtest.h"

#include "operations/subdocionodeoutputchange.h"
#include "wsmodel/tlattribute.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsubdocionode.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/zqwattributedef.h"

class TestSubdocIONodeOutputChange : public QObject
{
    Q_OBJECT

private slots:
    void changeAndUndo();
    void goneNodeChangesNothing();
};

namespace {

zqw::AttributeDef outputAttr(const char* name, const char* type = "text")
{
    // The last two members stay empty, so definitions built here differ in name and type alone:
    // "id" as int32 and "id" as int64 are two different ones.
    return zqw::AttributeDef{QString::fromLatin1(name), QString::fromLatin1(type), {}, {}};
}

TLSubDocIONode* outputNodeWith(TLSubDoc* sub, const QList<zqw::AttributeDef>& attributes)
{
    TLSubDocIONode* node = sub->addSubDocIONode(QStringLiteral("Output"), TLSubDocIONode::Output);
    // The output node's feature type sits on its input side. One is added just when the new node
    // has none, because first() below needs a list that is not empty.
    if (node->featureTypes(TLObjProps::InputPort).isEmpty())
        node->addFeatureType(QStringLiteral("Output"), TLObjProps::InputPort, -1);
    TLFeatureType* featureType = node->featureTypes(TLObjProps::InputPort).first();
    for (const zqw::AttributeDef& def : attributes)
        featureType->addAttribute(def);
    return node;
}

} // namespace

// The mode and the attribute list change in one step; undo gives back those of the node when the
// step was built, even after an edit in between was undone.
void TestSubdocIONodeOutputChange::changeAndUndo()
{
    TLSuperDoc sd;
    TLSubDoc* sub = sd.createSubDocument(QStringLiteral("Cleaner"));
    const QList<zqw::AttributeDef> before{outputAttr("id", "int32"), outputAttr("name"), outputAttr("kind")};
    TLSubDocIONode* node = outputNodeWith(sub, before);
    QCOMPARE(SubdocIONodeOutputChange::nodeAttributes(node), before);

    const QList<zqw::AttributeDef> selected{outputAttr("id", "int32"), outputAttr("kind")};
    auto* op = new SubdocIONodeOutputChange(node, 1, selected);
    // Built before the first step runs, so both steps start from mode 0 and the three attributes.
    auto* later = new SubdocIONodeOutputChange(node, 0, {outputAttr("id", "int64")});
    op->execute(false);
    QCOMPARE(node->attributePropagationMode(), 1);
    QCOMPARE(SubdocIONodeOutputChange::nodeAttributes(node), selected);
    later->execute(false);
    QCOMPARE(SubdocIONodeOutputChange::nodeAttributes(node), QList<zqw::AttributeDef>{outputAttr("id", "int64")});
    sd.operationStack().undoLast();
    sd.operationStack().undoLast();
    QCOMPARE(node->attributePropagationMode(), 0);
    QCOMPARE(SubdocIONodeOutputChange::nodeAttributes(node), before);
    // After two undos, one redo applies the earlier step again, hence the selected list and not
    // the int64 one.
    sd.operationStack().redoLast();
    QCOMPARE(SubdocIONodeOutputChange::nodeAttributes(node), selected);
}

void TestSubdocIONodeOutputChange::goneNodeChangesNothing()
{
    TLSuperDoc sd;
    TLSubDoc* sub = sd.createSubDocument(QStringLiteral("Cleaner"));
    TLSubDocIONode* node = outputNodeWith(sub, {outputAttr("id")});
    auto* op = new SubdocIONodeOutputChange(node, 1, {});
    // The node is deleted directly, not through a step, so a count of 0 below means that the
    // change itself was not kept.
    sub->deleteObject(node->id());
    op->execute(false);
    QCOMPARE(sd.operationStack().count(), 0);
}

ZYV_TEST_MAIN(TestSubdocIONodeOutputChange)
#include "tst_subdocionodeoutputchange.moc"
