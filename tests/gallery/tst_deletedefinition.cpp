/*
 * Deletes linked and embedded definitions through QZYVTgUtilities and checks the question asked,
 * the operation stack, the nodes and the file on disk. One editor instance and one copied
 * RoadCleaner.zqx serve the whole class, and Qt Test runs the slots in the order they are
 * declared. Each test therefore starts from the documents and the file its predecessor left, and
 * moving one can break those after it.
 */
#include "zyvtest.h"

#include "app/tlapp.h"
#include "catalogue/resourcedirectories.h"
#include "catalogue/transformermgr.h"
#include "gallery/qzyvtgnotifier.h"
#include "gallery/qzyvtgutilities.h"
#include "widgets/qzyvinteraction.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>

// Deleting custom-transformer definitions from the gallery, with the editor started in-process.
class TestDeleteDefinition : public QObject
{
    Q_OBJECT

private:
    // Created in initTestCase and released in cleanupTestCase, so the editor is gone before the
    // test object is.
    std::unique_ptr<TLApp> app_;
    // Path of the RoadCleaner copy in the user's folder; deletion removes this file and undo must
    // bring it back.
    QString definitionFile_;

    // Dereferences without a check: initTestCase has verified that a document is ready, and Qt
    // Test skips the tests when initTestCase fails.
    TLSuperDoc& doc() const { return *app_->activeDocument(); }

    // Counts over the main document and the subdocuments together, so a node left behind in any of
    // them shows up.
    int nodesNamed(const QString& type) const
    {
        int count = 0;
        for (TLDoc* document : doc().documents()) {
            for (TLTransformerNode* node : document->transformerNodes())
                count += node->transformerTypeName() == type ? 1 : 0;
        }
        return count;
    }

private slots:
    void initTestCase()
    {
        const QString user = ZYV_userResourceDirectory(ResourceType::Transformer);
        QVERIFY(QDir().mkpath(user));
        definitionFile_ = user + QStringLiteral("/RoadCleaner.zqx");
        // The copy has to be in place before loadTransformers() below, or RoadCleaner has no
        // configuration. QFile::copy fails when the target exists, so a leftover from an earlier
        // run stops the test here.
        QVERIFY(QFile::copy(zyvtest::sourceDir()
                                + QStringLiteral("/tests/platform/catalogue/fixtures/user/RoadCleaner.zqx"),
                            definitionFile_));
        app_ = std::make_unique<TLApp>();
        app_->commandLineInfo().parseCommandLine(QStringList{QStringLiteral("zyvtrellan")});
        QVERIFY(app_->initialize());
        QVERIFY(app_->isDocumentReady());
        QZYVTgUtilities::instance()->loadTransformers();
        QVERIFY(QZYVTgUtilities::instance()->transformerConfiguration(QStringLiteral("RoadCleaner")));
    }

    void cleanupTestCase() { app_.reset(); }

    // Runs before each test, so that the checks on records() count just the questions of that
    // test.
    void init() { QZYVInteraction::clear(); }

    // Tries a native transformer as a linked definition and an unknown name as an embedded one;
    // neither may ask a question or add a step.
    void nativeIsRefusedSilently()
    {
        const int steps = doc().operationStack().count();
        QZYVTgUtilities::instance()->deleteDefinition(QStringLiteral("Creator"), false);
        QZYVTgUtilities::instance()->deleteDefinition(QStringLiteral("NoSuchThing"), true);
        QVERIFY(QZYVInteraction::records().isEmpty());
        QCOMPARE(doc().operationStack().count(), steps);
        QVERIFY(QZYVTgUtilities::instance()->transformerConfiguration(QStringLiteral("Creator")));
    }

    void answeringNoChangesNothing()
    {
        // The question comes up while deleteDefinition runs, so its answer must be queued first.
        QZYVInteraction::pushAnswer(QStringLiteral("RoadCleaner"), QStringLiteral("No"));
        QZYVTgUtilities::instance()->deleteDefinition(QStringLiteral("RoadCleaner"), false);
        QCOMPARE(QZYVInteraction::records().size(), 1);
        QVERIFY(QFile::exists(definitionFile_));
    }

    void usedInThreeDocumentsIsOneStepThatUndoesCompletely()
    {
        TLSuperDoc& superDoc = doc();
        // One node in the main document and one in each of two new subdocuments make the three
        // that a single step has to remove.
        superDoc.mainDocument()->addTransformer(QStringLiteral("RoadCleaner"), QStringLiteral("A"));
        superDoc.createSubDocument(QStringLiteral("First"))
            ->addTransformer(QStringLiteral("RoadCleaner"), QStringLiteral("B"));
        superDoc.createSubDocument(QStringLiteral("Second"))
            ->addTransformer(QStringLiteral("RoadCleaner"), QStringLiteral("C"));
        QCOMPARE(nodesNamed(QStringLiteral("RoadCleaner")), 3);
        // Taken after the nodes were added, so that the steps for adding them don't count towards
        // the deletion.
        const int steps = superDoc.operationStack().count();
        const int index = superDoc.operationStack().index();

        QSignalSpy deleted(QZYVTgNotifier::instance(), &QZYVTgNotifier::transformerDefinitionDeleted);
        QZYVInteraction::pushAnswer(QStringLiteral("RoadCleaner"), QStringLiteral("Yes"));
        QZYVTgUtilities::instance()->deleteDefinition(QStringLiteral("RoadCleaner"), false);
        QCOMPARE(deleted.count(), 1);
        QCOMPARE(superDoc.operationStack().count(), steps + 1);
        QCOMPARE(superDoc.operationStack().undoText(),
                 QStringLiteral("Delete Definition for Transformer 'RoadCleaner'"));
        QCOMPARE(nodesNamed(QStringLiteral("RoadCleaner")), 0);
        QVERIFY(!QFile::exists(definitionFile_));
        QVERIFY(!QZYVTgUtilities::instance()->transformerConfiguration(QStringLiteral("RoadCleaner")));

        // A single undo must restore all three parts together: the nodes, the file and the loaded
        // configuration.
        superDoc.operationStack().undo();
        QCOMPARE(superDoc.operationStack().index(), index);
        QCOMPARE(nodesNamed(QStringLiteral("RoadCleaner")), 3);
        QVERIFY(QFile::exists(definitionFile_));
        QVERIFY(QZYVTgUtilities::instance()->transformerConfiguration(QStringLiteral("RoadCleaner")));

        // Redo must remove the file again, not just the nodes. The closing undo puts it back, and
        // unusedLinkedMakesNoStep needs it there.
        superDoc.operationStack().redo();
        QCOMPARE(nodesNamed(QStringLiteral("RoadCleaner")), 0);
        QVERIFY(!QFile::exists(definitionFile_));
        superDoc.operationStack().undo();
        QVERIFY(QFile::exists(definitionFile_));
    }

    void unusedLinkedMakesNoStep()
    {
        TLSuperDoc& superDoc = doc();
        // Removes the nodes the previous test restored, so the definition is unused. The ids are
        // collected first because deleting changes the node list being walked.
        for (TLDoc* document : superDoc.documents()) {
            QList<TLObjectID> ids;
            for (TLTransformerNode* node : document->transformerNodes())
                ids.append(node->id());
            if (!ids.isEmpty())
                document->deleteObjects(ids);
        }
        // Read after the clearing above, which may add steps of its own.
        const int steps = superDoc.operationStack().count();
        QSignalSpy deleted(QZYVTgNotifier::instance(), &QZYVTgNotifier::transformerDefinitionDeleted);
        QZYVInteraction::pushAnswer(QStringLiteral("RoadCleaner"), QStringLiteral("Yes"));
        QZYVTgUtilities::instance()->deleteDefinition(QStringLiteral("RoadCleaner"), false);
        QCOMPARE(deleted.count(), 1);
        // With no node to remove, the file goes without a step, so the stack offers no undo for it
        // and RoadCleaner stays deleted for the tests that follow.
        QCOMPARE(superDoc.operationStack().count(), steps);
        QVERIFY(!QFile::exists(definitionFile_));
    }

    // Here the definition is a subdocument rather than a file, and deleting it must take its
    // instance in the main document along in the same step.
    void embeddedDefinitionWithItsInstances()
    {
        TLSuperDoc& superDoc = doc();
        TLSubDoc* sub = superDoc.createSubDocument(QStringLiteral("Cleaner"));
        superDoc.mainDocument()->addSubDocTransformer(sub, false);
        const int index = superDoc.operationStack().index();
        QZYVInteraction::pushAnswer(QStringLiteral("Cleaner"), QStringLiteral("Yes"));
        QZYVTgUtilities::instance()->deleteDefinition(QStringLiteral("Cleaner"), true);
        QCOMPARE(superDoc.operationStack().index(), index + 1);
        QCOMPARE(superDoc.operationStack().undoText(),
                 QStringLiteral("Delete Definition for Custom Transformer 'Cleaner'"));
        QVERIFY(!superDoc.subDocument(QStringLiteral("Cleaner")));
        superDoc.operationStack().undo();
        // Looked up by name again instead of through sub, as the pointer need not outlive the
        // deletion. The one instance shows that undo restored the node as well as the definition.
        QVERIFY(superDoc.subDocument(QStringLiteral("Cleaner")));
        QCOMPARE(superDoc.subDocument(QStringLiteral("Cleaner"))->instances().size(), 1);
    }
};

ZYV_TEST_MAIN(TestDeleteDefinition)
#include "tst_deletedefinition.moc"
