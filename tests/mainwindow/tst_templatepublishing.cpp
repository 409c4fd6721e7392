// File > Save as Template with "Publish to ZYV Corvix" ticked, in the editor: the template is written,
// then the server wizard publishes it with the metadata chosen in the dialog.
#include "zyvtest.h"

#include "editorfixture.h"
#include "zyvcorvixserver.h"

#include "mainwindow/tlmainwindow.h"
#include "navigator/tlsuperdocview.h"
#include "server/manager.h"
#include "server/qzyvservermanager.h"
#include "widgets/qzyvinteraction.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"

#include <QAction>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

// Both tests run the same save command against a local test server with a connected session; only
// the publish tick differs.
class TestTemplatePublishing : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this after each test, a failed one included. The two managers and the scripted
    // answers are shared by the whole process, so without it the next test would inherit a
    // connection to a server that is gone and answers nobody used.
    void cleanup()
    {
        QZYVServerManager::instance()->setConnectedState(QZYVServerManager::Disconnected);
        corvix_rest_api::Manager::instance()->setConnection({}, {});
        QZYVInteraction::clear();
    }

    void savedTemplateIsPublishedWithItsMetadata();
    void withoutPublishingNothingReachesTheServer();
};

namespace {

// Queues the answer for the save dialog, matched by its title. It has to be queued before the
// command is triggered, since the dialog opens within that call.
void tpAnswerSaveAs(const QString& target, bool publish)
{
    QZYVScriptedAnswer save;
    save.match = QStringLiteral("Save as Template");
    save.answer = QStringLiteral("Ok");
    save.values = {{"TemplateLocation", target}, {"check", publish ? "Yes" : "No"}};
    QZYVInteraction::pushAnswer(save);
}

QJsonArray tpItems(const zyvtest::CorvixServer& server)
{
    // Looks at the first repository, the only one these tests create. No repository and an empty
    // one both give an empty array.
    const QJsonArray repositories = server.state().value("repositories").toArray();
    return repositories.isEmpty() ? QJsonArray() : repositories.first().toObject().value("items").toArray();
}

} // namespace

void TestTemplatePublishing::savedTemplateIsPublishedWithItsMetadata()
{
    zyvtest::CorvixServer server;
    // The repository starts empty, so an item found later can only have come from this test's
    // publishing.
    QVERIFY2(server.start(QJsonObject{{"repositories", QJsonArray{QJsonObject{{"name", "Samples"}, {"items", QJsonArray()}}}}}),
             qPrintable(server.error()));
    EditorFixture e;
    QVERIFY(e.ok);
    e.window()->superView()->setActiveDocument(e.doc().mainDocument());
    e.doc().mainDocument()->addTransformer(QStringLiteral("Tester"), QStringLiteral("Check"));
    // The address and token exist only once the server has started, so the connection is set after
    // start().
    corvix_rest_api::Manager::instance()->setConnection({server.url().toString(), QStringLiteral("admin"), 0}, server.token());
    QZYVServerManager::instance()->setConnectedState(QZYVServerManager::Connected);
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("Checks.zqwt"));

    tpAnswerSaveAs(target, true);
    QZYVScriptedAnswer publish;
    publish.match = QStringLiteral("Publish to ZYV Corvix");
    publish.answer = QStringLiteral("Publish");
    publish.values = {{"repository", "Samples"}};
    // Both answers are in place before the trigger, in the order the dialogs come up: saving
    // first, then publishing.
    QZYVInteraction::pushAnswer(publish);
    e.command(QStringLiteral("FileSaveAsTemplate"))->trigger();

    // Nothing opened without an answer waiting for it, so an extra error or question would show up
    // here.
    QCOMPARE(QZYVInteraction::unexpected().size(), 0);
    QVERIFY(QFileInfo(target).isFile());
    const QJsonArray items = tpItems(server);
    QCOMPARE(items.size(), 1);
    const QJsonObject item = items.first().toObject();
    // The item keeps the file's extension while the title below drops it: "Checks.zqwt" against
    // "Checks".
    QCOMPARE(item.value("name").toString(), QStringLiteral("Checks.zqwt"));
    QCOMPARE(item.value("kind").toString(), QStringLiteral("template"));
    // The title the dialog gave the template (its file name, the workspace having none) travels with it.
    QCOMPARE(item.value("metadata").toObject().value("TITLE").toString(), QStringLiteral("Checks"));
    QCOMPARE(QZYVInteraction::last().title, QStringLiteral("Publish to ZYV Corvix"));
}

void TestTemplatePublishing::withoutPublishingNothingReachesTheServer()
{
    zyvtest::CorvixServer server;
    QVERIFY2(server.start(QJsonObject{{"repositories", QJsonArray{QJsonObject{{"name", "Samples"}, {"items", QJsonArray()}}}}}),
             qPrintable(server.error()));
    EditorFixture e;
    QVERIFY(e.ok);
    e.window()->superView()->setActiveDocument(e.doc().mainDocument());
    corvix_rest_api::Manager::instance()->setConnection({server.url().toString(), QStringLiteral("admin"), 0}, server.token());
    // Connected just as in the publishing test, so the empty repository at the end is due to the
    // unticked box and not to a missing connection.
    QZYVServerManager::instance()->setConnectedState(QZYVServerManager::Connected);
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("Local.zqwt"));
    tpAnswerSaveAs(target, false);
    e.command(QStringLiteral("FileSaveAsTemplate"))->trigger();
    QCOMPARE(QZYVInteraction::unexpected().size(), 0);
    // The one record is the save dialog; a publish wizard would have added a second.
    QCOMPARE(QZYVInteraction::records().size(), 1);
    QVERIFY(QFileInfo(target).isFile());
    QVERIFY(tpItems(server).isEmpty());
}

ZYV_TEST_MAIN(TestTemplatePublishing)
#include "tst_templatepublishing.moc"
