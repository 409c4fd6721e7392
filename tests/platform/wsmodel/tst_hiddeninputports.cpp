/*
 * Checks the hidden flag of a transformer's input ports in two settings: carried through saved
 * workspace text and back, and read, set or cleared through a document or the super document. Each
 * test builds its own Workspace, so no flag carries over between them.
 */
#include "zyvtest.h"

#include "wsmodelfixture.h"

#include "wsmodel/tlsubdoc.h"
#include "wsmodel/workspaceloader.h"
#include "wsmodel/workspacesaver.h"

using namespace wsfixture;

class TestHiddenInputPorts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void savedOnlyWhenHidden();
    void showAndHideByDocument();
};

void TestHiddenInputPorts::savedOnlyWhenHidden()
{
    Workspace ws;
    TLTransformerNode* a = ws.transformer(QStringLiteral("A"));
    TLTransformerNode* b = ws.transformer(QStringLiteral("B"));
    const QByteArray plain = WorkspaceSaver::workspaceText(ws.superDoc.get());
    // Nothing is hidden yet, so the attribute name must be absent altogether, not written with an
    // "off" value.
    QVERIFY(!plain.contains("hiddeninput"));
    {
        // A file without hidden ports reads and saves as the same bytes.
        TLSuperDoc copy;
        WorkspaceLoader(&copy, QStringLiteral("plain.zqw")).loadFromBuffer(plain);
        QCOMPARE(WorkspaceSaver::workspaceText(&copy), plain);
        QVERIFY(!copy.hasTransformersWithHiddenInputPorts());
    }
    b->setInputPortHidden(true);
    const QByteArray hidden = WorkspaceSaver::workspaceText(ws.superDoc.get());
    // Two transformers are saved but only B is hidden, so one match shows that A writes nothing.
    QCOMPARE(hidden.count("hiddeninput=\"1\""), 1);
    TLSuperDoc copy;
    WorkspaceLoader(&copy, QStringLiteral("hidden.zqw")).loadFromBuffer(hidden);
    // The copy holds its own objects, so A and B are found again by persistent ID; a failed lookup
    // or cast gives null, hence the check before the flags are read.
    const auto* loadedA = dynamic_cast<const TLTransformerNode*>(copy.mainDocument()->objectWithPersistentID(a->persistentID()));
    const auto* loadedB = dynamic_cast<const TLTransformerNode*>(copy.mainDocument()->objectWithPersistentID(b->persistentID()));
    QVERIFY(loadedA && loadedB);
    QVERIFY(!loadedA->inputPortHidden());
    QVERIFY(loadedB->inputPortHidden());
    QCOMPARE(WorkspaceSaver::workspaceText(&copy), hidden);
}

void TestHiddenInputPorts::showAndHideByDocument()
{
    Workspace ws;
    TLTransformerNode* a = ws.transformer(QStringLiteral("A"));
    TLTransformerNode* b = ws.transformer(QStringLiteral("B"));
    // A transformer in a second document lets the checks tell one document's reach from the super
    // document's.
    TLSubDoc* custom = ws.superDoc->createSubDocument(QStringLiteral("Custom"));
    TLTransformerNode* inner = custom->addTransformer(QStringLiteral("Tester"), QStringLiteral("Inner"));
    QVERIFY(!ws.superDoc->hasTransformersWithHiddenInputPorts());
    a->setInputPortHidden(true);
    inner->setInputPortHidden(true);
    QVERIFY(ws.superDoc->hasTransformersWithHiddenInputPorts());
    QVERIFY(ws.doc()->hasTransformersWithHiddenInputPorts());

    // The returned list names the transformers whose ports were shown: B was never hidden, so it
    // is not in it.
    QCOMPARE(ws.doc()->showAllHiddenInputPorts(), QList<TLTransformerNode*>{a});
    QVERIFY(!a->inputPortHidden() && !b->inputPortHidden());
    QVERIFY(inner->inputPortHidden()); // another document's
    // Hiding is asked of a document for its own transformers only.
    ws.doc()->hideTransformerInputPorts({a, inner});
    QVERIFY(a->inputPortHidden());
    QCOMPARE(custom->showAllHiddenInputPorts(), QList<TLTransformerNode*>{inner});
    // The call before cleared the flag on Inner, so a second one finds nothing left to show.
    QVERIFY(custom->showAllHiddenInputPorts().isEmpty());
}

ZYV_TEST_MAIN(TestHiddenInputPorts)
#include "tst_hiddeninputports.moc"
