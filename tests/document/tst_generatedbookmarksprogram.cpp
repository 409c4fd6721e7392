#include "zyvscriptedrun.h"
#include "zyvtest.h"
#include "zyvtestfiles.h"

#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/workspacesaver.h"

#include <QSettings>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

// A workspace as generation leaves it: a reader's and a writer's feature type and a transformer, all at the
// origin.
QString genbmUnplacedWorkspace(const QTemporaryDir& dir)
{
    TLSuperDoc doc;
    TLMainDoc* main = doc.mainDocument();
    const QString reader = main->addReader(QStringLiteral("CSV"), QStringLiteral("in.csv"))->keyword();
    const QString writer = main->addWriter(QStringLiteral("CSV"), QStringLiteral("out.csv"))->keyword();
    main->addFeatureType(reader, QStringLiteral("roads"));
    main->addFeatureType(reader, QStringLiteral("rails"));
    main->addTransformer(QStringLiteral("AttributeManager"), QStringLiteral("Fix"));
    main->addFeatureType(writer, QStringLiteral("roads_out"));
    const QString path = dir.filePath(QStringLiteral("generated.zqw"));
    WorkspaceSaver saver(&doc, path);
    return saver.save(false) ? path : QString();
}

QJsonObject genbmNode(const QJsonObject& workspace, const QString& name)
{
    for (const QJsonValue& node : workspace.value("nodes").toArray())
        if (node.toObject().value("name").toString() == name)
            return node.toObject();
    return {};
}

// Whether the bookmark's area holds the node's (y grows upwards).
bool genbmHolds(const QJsonObject& bookmark, const QJsonObject& node)
{
    const double bx = bookmark.value("x").toDouble(), by = bookmark.value("y").toDouble();
    const double nx = node.value("x").toDouble(), ny = node.value("y").toDouble();
    return nx >= bx && nx + node.value("w").toDouble() <= bx + bookmark.value("w").toDouble() && ny <= by
        && ny - node.value("h").toDouble() >= by - bookmark.value("h").toDouble();
}

} // namespace

// Opening a workspace whose nodes have no places lays it out and, when the setting says so, frames the
// readers' and the writers' feature types with a bookmark each.
class TestGeneratedBookmarksProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void bookmarksAroundReadersAndWriters_data()
    {
        QTest::addColumn<bool>("setting");
        QTest::newRow("setting on") << true;
        QTest::newRow("setting off") << false;
    }
    void bookmarksAroundReadersAndWriters()
    {
        QFETCH(bool, setting);
        QTemporaryDir dir;
        const QString workspace = genbmUnplacedWorkspace(dir);
        QVERIFY(!workspace.isEmpty());
        zyvtest::ScriptedRun run;
        if (!setting) {
            QSettings settings(run.home.filePath(".config/zyv/ZYV Trellan.ini"), QSettings::IniFormat);
            settings.setValue(QStringLiteral("Add Bookmark To Generate"), false);
            settings.sync();
            QCOMPARE(settings.status(), QSettings::NoError);
        }
        // The layout runs once the canvas shows the workspace: a first step lets its events pass.
        QVERIFY2(run.run("zyvtrellan", {workspace},
                         {QJsonObject{{"focus", "GraphicsView_Main"}}, QJsonObject{{"record", "workspace"}},
                          QJsonObject{{"quit", 0}}}),
                 run.standardError.right(2000).constData());
        QCOMPARE(run.stepErrors(), QStringList());
        const QList<QJsonObject> states = run.recorded("workspace");
        QCOMPARE(states.size(), 1);
        const QJsonObject readers = genbmNode(states[0], "Reader Feature Types");
        const QJsonObject writers = genbmNode(states[0], "Writer Feature Types");
        // Laid out either way: the nodes no longer share one place.
        QVERIFY(genbmNode(states[0], "roads").value("x") != genbmNode(states[0], "roads_out").value("x"));
        if (!setting) {
            QVERIFY(readers.isEmpty());
            QVERIFY(writers.isEmpty());
            return;
        }
        QVERIFY(!readers.isEmpty());
        QVERIFY(!writers.isEmpty());
        QVERIFY(genbmHolds(readers, genbmNode(states[0], "roads")));
        QVERIFY(genbmHolds(readers, genbmNode(states[0], "rails")));
        QVERIFY(!genbmHolds(readers, genbmNode(states[0], "roads_out")));
        QVERIFY(genbmHolds(writers, genbmNode(states[0], "roads_out")));
        QVERIFY(!genbmHolds(writers, genbmNode(states[0], "Fix")));
    }
};

ZYV_TEST_MAIN(TestGeneratedBookmarksProgram)
#include "tst_generatedbookmarksprogram.moc"
