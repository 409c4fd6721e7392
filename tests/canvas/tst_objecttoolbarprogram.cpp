// The floating object toolbar and the data-cache button's menu in the running editor on the sample
// workspace: the toolbar of a transformer selected alone disables and enables it, one step each, its
// switch following the transformer; after a run with data caching, the cache button's menu of the
// reader opens its cached features in the data preview, and a transformer's cache dot its own menu and a
// tab named after the port.
#include "zyvscriptedrun.h"
#include "zyvtest.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

// A copy of the sample with its data, writable, so that a run writes beside it.
bool copySample(const QTemporaryDir& dir)
{
    const QString examples = zyvtest::sourceDir() + QStringLiteral("/examples/");
    const QString workspace = dir.filePath(QStringLiteral("sample.zqw"));
    if (!QFile::copy(examples + QStringLiteral("sample.zqw"), workspace) || !QDir().mkpath(dir.filePath("data")))
        return false;
    QFile::setPermissions(workspace, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    for (const QString& name : QDir(examples + QStringLiteral("data")).entryList(QDir::Files))
        if (!QFile::copy(examples + QStringLiteral("data/") + name, dir.filePath(QStringLiteral("data/") + name)))
            return false;
    return true;
}

} // namespace

class TestObjectToolbarProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void toolbarSwitchesATransformer()
    {
        QTemporaryDir dir;
        QVERIFY(copySample(dir));
        const QJsonArray script{
            QJsonObject{{"focus", "GraphicsView_Main"}},
            QJsonObject{{"press", QJsonObject{{"node", "UniqueRoads"}}}},
            QJsonObject{{"record", "canvasToolbar"}},
            QJsonObject{{"click", "Disable 'UniqueRoads'"}},
            QJsonObject{{"record", "workspace"}},
            QJsonObject{{"record", "canvasToolbar"}},
            QJsonObject{{"click", "Enable 'UniqueRoads'"}},
            QJsonObject{{"record", "workspace"}},
            QJsonObject{{"shortcut", "Ctrl+Z"}},
            QJsonObject{{"record", "workspace"}},
            QJsonObject{{"record", "canvasToolbar"}},
            QJsonObject{{"quit", 0}},
        };
        const QJsonArray answers{QJsonObject{{"match", "Save"}, {"answer", "No"}, {"repeat", true}}};
        zyvtest::ScriptedRun run;
        QVERIFY2(run.run(QStringLiteral("zyvtrellan"), {dir.filePath("sample.zqw")}, script, answers),
                 run.standardError.right(2000).constData());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.stepErrors(), QStringList());
        const QList<QJsonObject> toolbars = run.recorded("canvasToolbar");
        QCOMPARE(toolbars.size(), 3);
        const auto shows = [&](int index, const QString& text) {
            return toolbars.at(index).value("visible").toBool()
                && zyvtest::ScriptedRun::texts(toolbars.at(index).value("texts")).contains(text);
        };
        const auto shown = [&](int index) { return QJsonDocument(toolbars.at(index)).toJson(QJsonDocument::Compact); };
        QVERIFY2(shows(0, "Disable 'UniqueRoads'"), shown(0).constData());
        QVERIFY2(shows(1, "Enable 'UniqueRoads'"), shown(1).constData());
        // Undoing the enabling disables it again: the open toolbar's switch follows.
        QVERIFY2(shows(2, "Enable 'UniqueRoads'"), shown(2).constData());
        const QList<QJsonObject> workspaces = run.recorded("workspace");
        QCOMPARE(workspaces.size(), 3);
        QCOMPARE(zyvtest::ScriptedRun::texts(workspaces.at(0).value("undo")), QStringList{"Disable Objects"});
        QCOMPARE(zyvtest::ScriptedRun::texts(workspaces.at(1).value("undo")),
                 (QStringList{"Enable Objects", "Disable Objects"}));
        QCOMPARE(zyvtest::ScriptedRun::texts(workspaces.at(2).value("undo")), QStringList{"Disable Objects"});
    }

    void cacheButtonMenuOpensCachedData()
    {
        QTemporaryDir dir;
        QVERIFY(copySample(dir));
        const QJsonArray script{
            QJsonObject{{"menu", "Run > Enable Data Caching"}},
            QJsonObject{{"focus", "GraphicsView_Main"}},
            QJsonObject{{"key", "F5"}},
            QJsonObject{{"await", "translation"}, {"timeout", 120000}},
            QJsonObject{{"record", "DataPreviewTable"}},
            QJsonObject{{"press", QJsonObject{{"node", "roads"}, {"part", "cache"}}}, {"button", "right"}},
            QJsonObject{{"record", "DataCacheMenu"}},
            QJsonObject{{"key", "I"}},
            QJsonObject{{"record", "DataPreviewTable"}},
            QJsonObject{{"quit", 0}},
        };
        const QJsonArray answers{QJsonObject{{"match", "Data Caching"}, {"answer", "Ok"}, {"repeat", true}},
                                 QJsonObject{{"match", "Save"}, {"answer", "No"}, {"repeat", true}}};
        zyvtest::ScriptedRun run;
        // Inspecting on selection would show the data already; the user asks for it here.
        QVERIFY(QDir().mkpath(run.home.filePath(".config/zyv")));
        QFile settings(run.home.filePath(".config/zyv/ZYV Trellan.ini"));
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write("[General]\nInspection%20Trigger=User\n");
        settings.close();
        QVERIFY2(run.run(QStringLiteral("zyvtrellan"), {dir.filePath("sample.zqw")}, script, answers, 150000),
                 run.standardError.right(2000).constData());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.stepErrors(), QStringList());
        const QList<QJsonObject> menus = run.recorded("DataCacheMenu");
        QCOMPARE(menus.size(), 1);
        QVERIFY(menus.first().value("visible").toBool());
        QVERIFY(zyvtest::ScriptedRun::texts(menus.first().value("texts")).contains("Inspect cached features..."));
        const QList<QJsonObject> tables = run.recorded("DataPreviewTable");
        QCOMPARE(tables.size(), 2);
        // After the run the preview shows what its inspection gave (the parks); the entry puts the reader's
        // cached roads there, by their ids.
        const QStringList before = zyvtest::ScriptedRun::texts(tables.at(0).value("items"));
        const QStringList after = zyvtest::ScriptedRun::texts(tables.at(1).value("items"));
        QVERIFY2(!before.contains("1"), qPrintable(before.join(' ')));
        QVERIFY2(after.mid(0, 3) == (QStringList{"1", "2", "3"}), qPrintable(after.join(' ')));
    }

    // With the default settings (selecting shows data in the preview), a right-click on a transformer's
    // cache dot opens the cache's own menu, with its cached-data entry; a click shows the cache in a tab
    // named after the port and its transformer.
    void cacheDotMenuAndTabTitle()
    {
        QTemporaryDir dir;
        QVERIFY(copySample(dir));
        const QJsonObject dot{{"node", "ParkName"}, {"part", "cache"}};
        const QJsonArray script{
            QJsonObject{{"menu", "Run > Enable Data Caching"}},
            QJsonObject{{"focus", "GraphicsView_Main"}},
            QJsonObject{{"key", "F5"}},
            QJsonObject{{"await", "translation"}, {"timeout", 120000}},
            QJsonObject{{"press", dot}, {"button", "right"}},
            QJsonObject{{"record", "DataCacheMenu"}},
            QJsonObject{{"record", "ComponentContextMenu"}},
            QJsonObject{{"key", "Escape"}},
            QJsonObject{{"press", dot}},
            QJsonObject{{"record", "lq display view"}},
            QJsonObject{{"quit", 0}},
        };
        const QJsonArray answers{QJsonObject{{"match", "Data Caching"}, {"answer", "Ok"}, {"repeat", true}},
                                 QJsonObject{{"match", "Save"}, {"answer", "No"}, {"repeat", true}}};
        zyvtest::ScriptedRun run;
        QVERIFY2(run.run(QStringLiteral("zyvtrellan"), {dir.filePath("sample.zqw")}, script, answers, 150000),
                 run.standardError.right(2000).constData());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.stepErrors(), QStringList());
        const QJsonObject menu = run.recorded("DataCacheMenu").value(0);
        QVERIFY2(menu.value("visible").toBool(), "the port's menu opened instead of the cache's");
        QCOMPARE(zyvtest::ScriptedRun::texts(menu.value("texts")), QStringList{"Inspect cached features..."});
        QVERIFY(!run.recorded("ComponentContextMenu").value(0).value("visible").toBool());
        const QJsonObject preview = run.recorded("lq display view").value(0);
        QCOMPARE(zyvtest::ScriptedRun::texts(preview.value("tabs")), QStringList{"ParkName: Output"});
        QVERIFY(!zyvtest::ScriptedRun::texts(preview.value("items")).isEmpty());
    }
};

ZYV_TEST_MAIN(TestObjectToolbarProgram)
#include "tst_objecttoolbarprogram.moc"
