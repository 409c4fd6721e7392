#include "assistantfixture.h"
#include "zyvtest.h"
#include "zyvtesttransformer.h"

#include "assistant/tlaichatmediator.h"
#include "assistantchat/qzyvaichatmanager.h"
#include "canvas/tlcanvas.h"
#include "mainwindow/tlmainwindow.h"
#include "navigator/tlsuperdocview.h"
#include "widgets/qzyvinteraction.h"
#include "wsmodel/tlcommentnode.h"
#include "wsmodel/tlsuperdocoperationstack.h"

#include <QLabel>
#include <QTest>

namespace {

// The real interface, with the two calls whose arguments the mediator works out recorded.
struct RecordingAPI : TrellanAPI
{
    using TrellanAPI::TrellanAPI;

    tlapi::VoidResult launchDocumentParameterEditor(const vxk::UString&, const vxk::UString& name,
                                                    const vxk::UString& proposed) noexcept override
    {
        editedParameter = name.toQString();
        proposedValue = proposed.toQString();
        ++editorsOpened;
        return {};
    }
    tlapi::VoidResult addTransformerToDocument(const vxk::UString& documentId, const vxk::UString& name,
                                               const tlapi::IdList& ids, tlapi::Placement placement, bool connect,
                                               bool creationFlag,
                                               vxk::dll::function<void(const vxk::UString&)> onFailure) noexcept override
    {
        placedBy = ids;
        lastPlacement = placement;
        return TrellanAPI::addTransformerToDocument(documentId, name, ids, placement, connect, creationFlag,
                                                    std::move(onFailure));
    }

    QString editedParameter;
    QString proposedValue;
    int editorsOpened = 0;
    tlapi::IdList placedBy;
    tlapi::Placement lastPlacement = tlapi::Placement::None;
};

QString contextBar(QZYVAIChatManager& chat)
{
    return chat.topLevelWidget()->findChild<QLabel*>(QStringLiteral("AIChatContextBar"))->text();
}

} // namespace

// The mediator between the chat and the editor: which objects a new transformer is placed by, how an
// assistant's text joins the description, and the context the chat is told about.
class TestAIChatMediator : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { QZYVInteraction::clear(); }

    void joinsTheDescription_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("added");
        QTest::addColumn<bool>("header");
        QTest::addColumn<bool>("html");
        QTest::newRow("to an empty description: the text alone") << QString() << "Counts **roads**." << false << true;
        QTest::newRow("to a description: under the header") << "Old words" << "Counts **roads**." << true << true;
        QTest::newRow("an empty text: the description alone") << "Old words" << QString() << false << false;
    }

    void joinsTheDescription()
    {
        QFETCH(QString, current);
        QFETCH(QString, added);
        QFETCH(bool, header);
        QFETCH(bool, html);
        AssistantFixture f;
        QVERIFY(f.ok);
        f.doc()->setParameterValue(QStringLiteral("DESCRIPTION"), current);
        RecordingAPI api(f.window());
        QZYVAIChatManager chat;
        TLAIChatMediator mediator(&chat, &api, nullptr);
        Q_EMIT chat.addToWorkspaceDescription(added);
        QCOMPARE(api.editorsOpened, 1);
        QCOMPARE(api.editedParameter, QStringLiteral("DESCRIPTION"));
        QVERIFY(api.proposedValue.startsWith(current));
        QCOMPARE(api.proposedValue.contains(QStringLiteral("<b>**Added AI Summary**</b>")), header);
        QCOMPARE(api.proposedValue.contains(QStringLiteral("roads")), html);
        if (!html)
            QCOMPARE(api.proposedValue, current);
    }

    // A new transformer goes to the right of the context objects when there are some, else of the
    // selection; a context set that cannot be read places it by nothing.
    void placesByTheContext()
    {
        AssistantFixture f;
        QVERIFY(f.ok);
        TLTransformerNode* a = zyvtest::catalogueTransformer(f.doc(), QStringLiteral("Tester"), QStringLiteral("A"));
        TLTransformerNode* b = zyvtest::catalogueTransformer(f.doc(), QStringLiteral("Logger"), QStringLiteral("B"));
        TLTransformerNode* c = zyvtest::catalogueTransformer(f.doc(), QStringLiteral("Counter"), QStringLiteral("C"));
        zyvtest::drainEvents();
        RecordingAPI api(f.window());
        QZYVAIChatManager chat;
        TLAIChatMediator mediator(&chat, &api, nullptr);

        QVERIFY(api.selectObjects(f.id(), {a->id(), b->id()}));
        Q_EMIT chat.addTransformer(QStringLiteral("Sorter"));
        QCOMPARE(QSet<unsigned long long>(api.placedBy.begin(), api.placedBy.end()), (QSet<unsigned long long>{a->id(), b->id()}));
        QCOMPARE(api.lastPlacement, tlapi::Placement::Right);

        f.window()->superView()->setAIContextObjects(f.canvas(), {a->id(), b->id(), c->id()});
        Q_EMIT chat.addTransformer(QStringLiteral("Sorter"));
        QCOMPARE(api.placedBy.size(), size_t(3));

        QVERIFY(api.clearSelection(f.id()));
        f.window()->superView()->setAIContextObjects(f.canvas(), {});
        Q_EMIT chat.addTransformer(QStringLiteral("Sorter"));
        QVERIFY(api.placedBy.empty());

        // The start page: no document, a warning with an empty status text, nothing added.
        f.window()->superView()->setCurrentIndex(0);
        zyvtest::drainEvents();
        const int transformers = f.doc()->transformerNodes().size();
        QTest::ignoreMessage(QtWarningMsg, "TrellanAPI: Failed to get current document ID: ");
        Q_EMIT chat.addTransformer(QStringLiteral("Sorter"));
        QCOMPARE(f.doc()->transformerNodes().size(), transformers);
    }

    // The chat is told what the assistant would see: the selection, the context objects, or nothing
    // while the context is off.
    void tellsTheChatTheContext()
    {
        AssistantFixture f;
        QVERIFY(f.ok);
        TLTransformerNode* a = zyvtest::catalogueTransformer(f.doc(), QStringLiteral("Tester"), QStringLiteral("A"));
        TLTransformerNode* b = zyvtest::catalogueTransformer(f.doc(), QStringLiteral("Logger"), QStringLiteral("B"));
        TLCommentNode* note = f.doc()->addComment(QStringLiteral("note"));
        zyvtest::drainEvents();
        RecordingAPI api(f.window());
        QZYVAIChatManager chat;
        TLAIChatMediator mediator(&chat, &api, nullptr);
        QCOMPARE(contextBar(chat), QStringLiteral("No context"));
        QVERIFY(api.selectObjects(f.id(), {a->id(), b->id(), note->id()}));
        QTRY_COMPARE(contextBar(chat), QStringLiteral("Context: 2 selected object(s)"));
        f.window()->superView()->setAIContextObjects(f.canvas(), {a->id()});
        QCOMPARE(contextBar(chat), QStringLiteral("Context: 1 object(s) of the AI context"));
        // Not shared, the workspace is no context for the assistant.
        f.setContextEnabled(false);
        QCOMPARE(contextBar(chat), QStringLiteral("No context"));
        // The chat's switch turns the workspace's setting on again, as one step.
        Q_EMIT chat.aiContextSettingChanged(true);
        QCOMPARE(f.stack().undoText(), QStringLiteral("Edit Workspace AI Context Setting"));
        QVERIFY(*api.isAIContextAvailable());
    }
};

ZYV_TEST_MAIN(TestAIChatMediator)
#include "tst_aichatmediator.moc"
