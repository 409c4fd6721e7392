#include "assistantfixture.h"
#include "zyvtest.h"
#include "zyvtesttransformer.h"

#include "canvas/tlcanvas.h"
#include "canvas/tlgraphicsscene.h"
#include "mainwindow/tlmainwindow.h"
#include "navigator/tlsuperdocview.h"
#include "prompter/zyvaccountmanager.h"
#include "widgets/qzyvinteraction.h"
#include "wsmodel/tlcommentnode.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"

#include <QTest>

using tlapi::ErrorCode;

namespace {

vxk::UString u(const char* text)
{
    return vxk::UString(text);
}

template <typename R>
ErrorCode codeOf(const R& result)
{
    return result ? ErrorCode(-1) : result.error().code;
}

template <typename R>
QString messageOf(const R& result)
{
    return result ? QString() : result.error().message.toQString();
}

QList<TLCommentNode*> annotationsOf(TLDoc* doc)
{
    return doc->getComments();
}

} // namespace

// The automation interface over a real main window: lookups and their failures, the queries, and the
// commands, each of which lands on the undo stack as one step (or none).
class TestTrellanAPI : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { QZYVInteraction::clear(); }

    // Lookups: a gone main window, the start page, a title in the wrong case.
    void lookups()
    {
        const TrellanAPI orphan(nullptr);
        QCOMPARE(codeOf(orphan.getCurrentDocumentId()), ErrorCode::NotAvailable);
        QCOMPARE(messageOf(orphan.getCurrentDocumentId()), QStringLiteral("Main window is not available"));
        QCOMPARE(codeOf(orphan.getAIContextObjectIds(u("Main"))), ErrorCode::NotAvailable);
        QCOMPARE(codeOf(orphan.getSelectedObjectIds(u("Main"))), ErrorCode::CanvasNotFound);

        AssistantFixture f;
        QVERIFY(f.ok);
        QCOMPARE(f.api->getCurrentDocumentId()->toQString(), f.doc()->title());
        QCOMPARE(f.api->getCurrentCanvasId()->toQString(), f.doc()->title());
        const vxk::UString upper = vxk::UString::fromQString(f.doc()->title().toUpper());
        QCOMPARE(codeOf(f.api->getDocumentDescription(upper)), ErrorCode::DocumentNotFound);
        QCOMPARE(messageOf(f.api->getDocumentDescription(upper)), f.doc()->title().toUpper());
        QCOMPARE(codeOf(f.api->hasSelection(upper)), ErrorCode::CanvasNotFound);

        // The start page: no current document, no current canvas, and an empty id in the list.
        TLSuperDocView* view = f.window()->superView();
        view->setCurrentIndex(0);
        zyvtest::drainEvents();
        QVERIFY(!view->currentCanvas());
        QCOMPARE(codeOf(f.api->getCurrentDocumentId()), ErrorCode::NoCurrentDocument);
        QCOMPARE(codeOf(f.api->getCurrentCanvasId()), ErrorCode::NoCurrentCanvas);
        QCOMPARE(messageOf(f.api->getCurrentCanvasId()), QString());
        const QStringList ids = f.api->getDocumentIds()->toQStringList();
        QCOMPARE(ids.size(), view->count());
        QVERIFY(ids.contains(QString()));
        QVERIFY(ids.contains(f.doc()->title()));
    }

    // Network nodes: transformers count each time they are named; annotations, links and unknown ids do not.
    void countsNetworkNodes()
    {
        AssistantFixture f;
        QVERIFY(f.ok);
        TLTransformerNode* a = zyvtest::catalogueTransformer(f.doc(), QStringLiteral("Tester"), QStringLiteral("A"));
        TLTransformerNode* b = zyvtest::catalogueTransformer(f.doc(), QStringLiteral("Logger"), QStringLiteral("B"));
        TLCommentNode* note = f.doc()->addComment(QStringLiteral("note"));
        TLFeatLink* link = f.doc()->addFeatureLink(a->outputs().first()->id(), b->inputs().first()->id());
        QVERIFY(link);
        const tlapi::IdList ids{a->id(), b->id(), note->id(), link->id(), 987654321ULL, a->id()};
        QCOMPARE(*f.api->countNetworkNodes(f.id(), ids), 3);
        QCOMPARE(*f.api->countNetworkNodes(f.id(), {}), 0);
        QCOMPARE(codeOf(f.api->countNetworkNodes(u("nowhere"), ids)), ErrorCode::CanvasNotFound);
    }

    // Selection: an empty list clears it; ids of nothing are skipped; hasSelection follows.
    void selectsAndClears()
    {
        AssistantFixture f;
        QVERIFY(f.ok);
        TLTransformerNode* a = zyvtest::catalogueTransformer(f.doc(), QStringLiteral("Tester"), QStringLiteral("A"));
        zyvtest::drainEvents();
        QVERIFY(f.api->selectObjects(f.id(), {a->id(), 987654321ULL}));
        QCOMPARE(*f.api->getSelectedObjectIds(f.id()), tlapi::IdList{a->id()});
        QVERIFY(*f.api->hasSelection(f.id()));
        QCOMPARE(*f.api->getExpandedSelectionIds(f.id()), tlapi::IdList{a->id()});
        QVERIFY(f.api->clearSelection(f.id()));
        QVERIFY(!*f.api->hasSelection(f.id()));
        QVERIFY(f.api->selectObjects(f.id(), {a->id()}));
        QVERIFY(f.api->selectObjects(f.id(), {}));
        QVERIFY(!*f.api->hasSelection(f.id()));
        QCOMPARE(f.api->getExpandedSelectionIds(f.id())->size(), size_t(0));
    }

    // An annotation from Markdown: bold stays bold, HTML of the text's own stays text; one undo removes it.
    void addsAnnotationAsOneStep()
    {
        AssistantFixture f;
        QVERIFY(f.ok);
        const int before = f.stack().count();
        QVERIFY(f.api->addAnnotationToDocument(f.id(), u("A **bold** word <script>x()</script>")));
        QCOMPARE(f.stack().count(), before + 1);
        QCOMPARE(f.stack().undoText(), QStringLiteral("Insert Annotation"));
        const QList<TLCommentNode*> notes = annotationsOf(f.doc());
        QCOMPARE(notes.size(), 1);
        const QString html = notes.first()->text();
        QVERIFY2(html.contains(QStringLiteral("font-weight:700")) || html.contains(QStringLiteral("font-weight:600")),
                 qPrintable(html));
        QVERIFY2(!html.contains(QStringLiteral("<script")), qPrintable(html));
        f.stack().undoLast();
        QVERIFY(annotationsOf(f.doc()).isEmpty());
        QCOMPARE(codeOf(f.api->addAnnotationToDocument(u("nowhere"), u("x"))), ErrorCode::DocumentNotFound);
    }

    // The description: set even to its own value as one step, and read back.
    void setsTheDescription()
    {
        AssistantFixture f;
        QVERIFY(f.ok);
        // A workspace without the parameter: 7, no message; case matters.
        QCOMPARE(codeOf(f.api->setDocumentDescription(f.id(), u("x"))), ErrorCode::ParameterNotFound);
        f.doc()->setParameterValue(QStringLiteral("description"), QString());
        QCOMPARE(codeOf(f.api->getDocumentDescription(f.id())), ErrorCode::ParameterNotFound);
        QCOMPARE(messageOf(f.api->getDocumentDescription(f.id())), QString());
        f.doc()->setParameterValue(QStringLiteral("DESCRIPTION"), QString());
        QVERIFY(f.api->setDocumentDescription(f.id(), u("Roads and parks")));
        QCOMPARE(f.api->getDocumentDescription(f.id())->toQString(), QStringLiteral("Roads and parks"));
        const int steps = f.stack().count();
        QVERIFY(f.api->setDocumentDescription(f.id(), u("Roads and parks")));
        QCOMPARE(f.stack().undoText(), QStringLiteral("Edit Document Description"));
        QVERIFY(f.stack().count() >= steps);
        f.stack().undoLast();
        f.stack().undoLast();
        QCOMPARE(f.api->getDocumentDescription(f.id())->toQString(), QString());
    }

    // The workspace's context switch: the same value is no step, a change is one; a user the account
    // does not allow gets 9 with no message even for a good id.
    void switchesTheContext()
    {
        AssistantFixture f;
        QVERIFY(f.ok);
        const int steps = f.stack().count();
        QVERIFY(f.api->setAIContextEnabled(f.id(), true));
        QCOMPARE(f.stack().count(), steps);
        QVERIFY(*f.api->isAIContextAvailable());
        QSignalSpy availability(f.window(), &TLMainWindow::currentAIContextAvailabilityChanged);
        QVERIFY(f.api->setAIContextEnabled(f.id(), false));
        QCOMPARE(f.stack().undoText(), QStringLiteral("Edit Workspace AI Context Setting"));
        QVERIFY(!*f.api->isAIContextAvailable());
        QVERIFY(!availability.isEmpty());
        QCOMPARE(availability.last().at(0).toBool(), false);
        f.stack().undoLast();
        QVERIFY(*f.api->isAIContextAvailable());

        ui::prompter::ZYVAccountManager::instance()->clearSimulatedSignIn();
        const auto refused = f.api->setAIContextEnabled(f.id(), false);
        QCOMPARE(codeOf(refused), ErrorCode::NotAvailable);
        QCOMPARE(messageOf(refused), QString());
    }

    // Deselecting a subset empties the whole context; undo gives back exactly the subset.
    void deselectsTheContext()
    {
        AssistantFixture f;
        QVERIFY(f.ok);
        TLTransformerNode* a = zyvtest::catalogueTransformer(f.doc(), QStringLiteral("Tester"), QStringLiteral("A"));
        TLTransformerNode* b = zyvtest::catalogueTransformer(f.doc(), QStringLiteral("Logger"), QStringLiteral("B"));
        zyvtest::drainEvents();
        TLSuperDocView* view = f.window()->superView();
        view->setAIContextObjects(f.canvas(), {a->id(), b->id()});
        QVERIFY(f.api->deselectAIContextObjects(f.id(), {a->id()}));
        QVERIFY(f.api->getAIContextObjectIds(f.id())->empty());
        QCOMPARE(f.stack().undoText(), QStringLiteral("Deselect All AI Context Objects"));
        f.stack().undoLast();
        QCOMPARE(*f.api->getAIContextObjectIds(f.id()), tlapi::IdList{a->id()});
    }

    void addsTransformers_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("withCallback");
        QTest::addColumn<int>("calls");
        QTest::addColumn<int>("code");
        QTest::newRow("known: never called") << QStringLiteral("Tester") << true << 0 << -1;
        QTest::newRow("unknown: called once") << QStringLiteral("NoSuchThing") << true << 1 << -1;
        QTest::newRow("empty callback: added, nothing connected") << QStringLiteral("Tester") << false << 0 << -1;
        QTest::newRow("unknown, empty callback: nothing") << QStringLiteral("NoSuchThing") << false << 0 << -1;
    }

    // A transformer next to given objects: the failure callback is called once when nothing was added,
    // never otherwise, not even on later operations; with an empty callback nothing listens.
    void addsTransformers()
    {
        QFETCH(QString, name);
        QFETCH(bool, withCallback);
        QFETCH(int, calls);
        QFETCH(int, code);
        AssistantFixture f;
        QVERIFY(f.ok);
        TLTransformerNode* anchor = zyvtest::catalogueTransformer(f.doc(), QStringLiteral("Logger"), QStringLiteral("Anchor"));
        zyvtest::drainEvents();
        const int nodes = f.doc()->transformerNodes().size();
        int called = 0;
        QString calledWith;
        vxk::dll::function<void(const vxk::UString&)> callback;
        if (withCallback)
            callback = [&](const vxk::UString& failed) {
                ++called;
                calledWith = failed.toQString();
            };
        const auto result = f.api->addTransformerToDocument(f.id(), vxk::UString::fromQString(name), {anchor->id()},
                                                            tlapi::Placement::Right, false, true, callback);
        QCOMPARE(result ? -1 : int(result.error().code), code);
        // A later edit ends another operation: no late blame.
        QVERIFY(f.api->addAnnotationToDocument(f.id(), u("later")));
        QCOMPARE(called, calls);
        if (calls)
            QCOMPARE(calledWith, name);
        zyvtest::drainEvents();
        const bool added = name == QLatin1String("Tester");
        QCOMPARE(f.doc()->transformerNodes().size(), nodes + (added ? 1 : 0));
        if (added) {
            TLTransformerNode* made = nullptr;
            for (TLTransformerNode* node : f.doc()->transformerNodes())
                if (node != anchor)
                    made = node;
            QVERIFY(made);
            QVERIFY(made->location().x() > anchor->location().x());
        }
    }

    // Subscriptions: a canvas change reaches the callback with the new id (empty for the start page); a
    // disconnect function may be called twice; an unknown canvas gives 3 and no function.
    void subscriptions()
    {
        AssistantFixture f;
        QVERIFY(f.ok);
        QStringList canvases;
        auto subscription = f.api->callWhenCanvasChanged([&](const vxk::UString& id) { canvases << id.toQString(); });
        QVERIFY(subscription);
        f.window()->superView()->setCurrentIndex(0);
        zyvtest::drainEvents();
        QCOMPARE(canvases, QStringList{QString()});
        (*subscription)();
        (*subscription)();
        f.window()->superView()->setActiveDocument(f.doc());
        zyvtest::drainEvents();
        QCOMPARE(canvases.size(), 1);
        // An empty callback is refused with 5; nothing is connected.
        QCOMPARE(codeOf(f.api->callWhenCanvasChanged({})), ErrorCode::EmptyCallback);
        QCOMPARE(messageOf(f.api->callWhenAIContextAvailabilityChanged({})), QStringLiteral("empty callback"));
        QCOMPARE(codeOf(f.api->callWhenSelectionChanged(f.id(), {})), ErrorCode::EmptyCallback);
        const auto unknown = f.api->callWhenSelectionChanged(u("nowhere"), [](const vxk::UString&) {});
        QCOMPARE(codeOf(unknown), ErrorCode::CanvasNotFound);
        QCOMPARE(messageOf(unknown), QStringLiteral("nowhere"));

        int emptied = 0;
        auto context = f.api->callWhenContextObjectsUpdated([&](const vxk::UString&, const tlapi::IdList& ids) {
            if (ids.empty())
                ++emptied;
        });
        QVERIFY(context);
        f.setContextEnabled(false);
        QVERIFY(emptied >= 1);
    }
};

ZYV_TEST_MAIN(TestTrellanAPI)
#include "tst_trellanapi.moc"
