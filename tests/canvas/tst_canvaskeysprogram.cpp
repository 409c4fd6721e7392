#include "zyvscriptedrun.h"
#include "zyvtest.h"
#include "zyvtestfiles.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

// The editor's settings with the bookmark bar on the toolbar.
bool showBookmarkBar(const zyvtest::ScriptedRun& run)
{
    if (!QDir().mkpath(run.home.filePath(QStringLiteral(".config/zyv"))))
        return false;
    QFile settings(run.home.filePath(QStringLiteral(".config/zyv/ZYV Trellan.ini")));
    return settings.open(QIODevice::WriteOnly) && settings.write("[General]\nToolbar20262Plus=ViewBookmarks\n") > 0;
}

const QJsonArray kNoSave{QJsonObject{{"match", "Save"}, {"answer", "No"}, {"repeat", true}}};

} // namespace

// Keys and menus on the canvas of the running editor that must reach what they name: the bookmark bar's
// Space, the automatic connections' Space, a connection's Breakpoint submenu.
class TestCanvasKeysProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // With the bookmark bar shown, Space goes to the next bookmark and Ctrl+Space to the previous one
    // (they select it); Space opens no quick add then.
    void spaceStepsThroughTheBookmarks()
    {
        QTemporaryDir dir;
        const QString workspace = zyvtest::copySample(dir.path());
        const QJsonObject focus{{"focus", "GraphicsView_Main"}};
        const QJsonObject selection{{"record", "selection"}};
        const QJsonArray script{
            QJsonObject{{"press", QJsonObject{{"node", "parks"}}}}, focus, QJsonObject{{"shortcut", "Ctrl+B"}},
            QJsonObject{{"key", "Return"}},
            QJsonObject{{"press", QJsonObject{{"point", QJsonArray{600, -250}}}}},
            focus, QJsonObject{{"key", "Space"}}, selection, QJsonObject{{"record", "QuickSearch"}},
            focus, QJsonObject{{"key", "Space"}}, selection,
            focus, QJsonObject{{"key", "Ctrl+Space"}}, selection,
            QJsonObject{{"quit", 0}},
        };
        zyvtest::ScriptedRun run;
        QVERIFY(showBookmarkBar(run));
        QVERIFY2(run.run(QStringLiteral("zyvtrellan"), {workspace}, script, kNoSave), run.standardError.right(2000).constData());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.stepErrors(), QStringList());
        QVERIFY(!run.recorded(QStringLiteral("QuickSearch")).value(0).value("visible").toBool());
        const QList<QJsonObject> selected = run.recorded(QStringLiteral("selection"));
        QCOMPARE(selected.size(), 3);
        const QStringList first = zyvtest::ScriptedRun::texts(selected[0].value("nodes"));
        const QStringList second = zyvtest::ScriptedRun::texts(selected[1].value("nodes"));
        QCOMPARE(first.size(), 1);
        QCOMPARE(second.size(), 1);
        const QStringList bookmarks{"Bookmark", "Major roads report"};
        QVERIFY2(bookmarks.contains(first.first()) && bookmarks.contains(second.first()) && first != second,
                 qPrintable(first.first() + QStringLiteral(" then ") + second.first()));
        // Back to the one before.
        QCOMPARE(zyvtest::ScriptedRun::texts(selected[2].value("nodes")), first);
    }

    // A node dropped on a connection is spliced in with automatic connections; a Space typed into
    // another part of the window (the navigator) leaves them, as the pop-up's Space is the pop-up's own.
    void automaticConnectionsStayForASpaceElsewhere()
    {
        QTemporaryDir dir;
        const QString workspace = zyvtest::copySample(dir.path());
        const QJsonObject record{{"record", "workspace"}};
        const QJsonArray script{
            QJsonObject{{"press", QJsonObject{{"point", QJsonArray{600, -250}}}}},
            QJsonObject{{"focus", "GraphicsView_Main"}}, QJsonObject{{"type", "Counter"}}, QJsonObject{{"key", "Return"}},
            // The drag-to-connect handle, left of the node's banner, on the connection's middle.
            QJsonObject{{"drag", QJsonObject{{"node", "Counter"}}},
                        {"to", QJsonObject{{"link", "roads"}, {"output", "roads"}, {"offset", QJsonArray{83, -14}}}}},
            record,
            QJsonObject{{"focus", "NavigatorTree"}}, QJsonObject{{"key", "Space"}},
            record,
            QJsonObject{{"quit", 0}},
        };
        zyvtest::ScriptedRun run;
        QVERIFY2(run.run(QStringLiteral("zyvtrellan"), {workspace}, script, kNoSave), run.standardError.right(2000).constData());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.stepErrors(), QStringList());
        const QList<QJsonObject> workspaces = run.recorded(QStringLiteral("workspace"));
        QCOMPARE(workspaces.size(), 2);
        const QJsonArray spliced{QJsonObject{{"from", "roads/roads"}, {"to", "Counter/Input"}},
                                 QJsonObject{{"from", "Counter/Output"}, {"to", "UniqueRoads/Input"}}};
        for (const QJsonObject& workspace : workspaces) {
            const QJsonArray links = workspace.value("links").toArray();
            for (const QJsonValue& link : spliced)
                QVERIFY2(links.contains(link), qPrintable(link.toObject().value("to").toString()));
        }
        QCOMPARE(workspaces[1].value("undo"), workspaces[0].value("undo"));
    }

    // A connection without a breakpoint offers "Add Breakpoint" and no empty "Breakpoint" submenu; with
    // one, the submenu.
    void breakpointSubmenuOnlyWithEntries()
    {
        QTemporaryDir dir;
        const QString workspace = zyvtest::copySample(dir.path());
        // Near its start: its middle holds the breakpoint marker once it has one.
        const QJsonObject link{{"link", "roads"}, {"output", "roads"}, {"part", "start"}};
        const QJsonArray script{
            QJsonObject{{"press", link}, {"button", "right"}},
            QJsonObject{{"record", "ComponentContextMenu"}},
            QJsonObject{{"key", "Escape"}},
            QJsonObject{{"menu", "Run > Stop at Breakpoints"}},
            QJsonObject{{"press", link}, {"button", "right"}},
            QJsonObject{{"key", "Down"}}, QJsonObject{{"key", "Down"}}, QJsonObject{{"key", "Down"}},
            QJsonObject{{"key", "Down"}}, QJsonObject{{"key", "Down"}}, QJsonObject{{"key", "Return"}},
            QJsonObject{{"press", link}, {"button", "right"}},
            QJsonObject{{"record", "ComponentContextMenu"}},
            QJsonObject{{"key", "Escape"}},
            QJsonObject{{"quit", 0}},
        };
        zyvtest::ScriptedRun run;
        QVERIFY2(run.run(QStringLiteral("zyvtrellan"), {workspace}, script, kNoSave), run.standardError.right(2000).constData());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.stepErrors(), QStringList());
        const QList<QJsonObject> menus = run.recorded(QStringLiteral("ComponentContextMenu"));
        QCOMPARE(menus.size(), 2);
        const QStringList without = zyvtest::ScriptedRun::texts(menus[0].value("texts"));
        QVERIFY2(without.contains("Add Breakpoint") && !without.contains("Breakpoint"), qPrintable(without.join(", ")));
        const QStringList with = zyvtest::ScriptedRun::texts(menus[1].value("texts"));
        QVERIFY2(!with.contains("Add Breakpoint") && with.contains("Breakpoint"), qPrintable(with.join(", ")));
    }
};

ZYV_TEST_MAIN(TestCanvasKeysProgram)
#include "tst_canvaskeysprogram.moc"
