#include "zyvscriptedrun.h"
#include "zyvtest.h"
#include "zyvtestfiles.h"

#include <QColor>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QRectF>
#include <QTemporaryDir>

namespace {

QByteArray viewsSampleText()
{
    QFile sample(zyvtest::sourceDir() + QStringLiteral("/examples/sample.zqw"));
    return sample.open(QIODevice::ReadOnly) ? sample.readAll() : QByteArray();
}

// The sample with one more Counter far below and to the right, whose output runs back to UniqueRoads: the
// workspace is too tall to fit at 10 %, and its one long link swings out to the left of the nodes.
QByteArray tallSampleText()
{
    QByteArray text = viewsSampleText();
    const QByteArray far =
        "    <transformer id=\"40\" pid=\"5d0f3c2e-9b7a-4e61-8c4d-2f1a0b9e7d40\" type=\"Counter\" name=\"FarRank\" "
        "x=\"15000\" y=\"-60000\" w=\"140\" h=\"30\">\n"
        "      <parameter name=\"XFORMER_NAME\" value=\"FarRank\"/>\n"
        "      <parameter name=\"COUNT_ATTR\" value=\"rank\"/>\n"
        "      <parameter name=\"START_VALUE\" value=\"1\"/>\n"
        "      <parameter name=\"GROUP_BY\" value=\"\"/>\n"
        "      <featuretype id=\"40.1\" side=\"in\" name=\"Input\">\n"
        "        <port id=\"40.2\"/>\n"
        "      </featuretype>\n"
        "      <featuretype id=\"40.3\" side=\"out\" name=\"Output\">\n"
        "        <port id=\"40.4\"/>\n"
        "      </featuretype>\n"
        "    </transformer>\n"
        "    <link id=\"41\" pid=\"7e2a4b1c-3d5f-4a68-9b0c-1e2f3a4b5c41\" from=\"40.4\" to=\"2.2\"/>\n";
    const qsizetype end = text.indexOf("  </document>");
    if (end >= 0)
        text.insert(end, far);
    return text;
}

QStringList viewsStrings(const QJsonValue& value)
{
    return zyvtest::ScriptedRun::texts(value);
}

// The part of the document the view shows, as a rectangle whose y grows downwards (the record gives its
// top-left corner in document coordinates, y up).
QRectF shownArea(const QJsonObject& canvas)
{
    const QJsonArray view = canvas.value("view").toArray();
    return QRectF(view.at(0).toDouble(), -view.at(1).toDouble(), view.at(2).toDouble(), view.at(3).toDouble());
}

QJsonArray zoomTo(int level)
{
    return QJsonArray{QJsonObject{{"focus", "ZoomLevel"}}, QJsonObject{{"key", "Ctrl+A"}},
                      QJsonObject{{"type", QString::number(level)}}, QJsonObject{{"key", "Return"}}};
}

void append(QJsonArray& script, const QJsonArray& steps)
{
    for (const QJsonValue& step : steps)
        script.append(step);
}

} // namespace

// What the canvas view shows at its edges of scale: whole workspaces at the smallest zoom, names at the zoom
// below which no name is drawn.
class TestCanvasViewsProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // One rule for every node of a view: at 30 % every name is drawn, at 29 % none, wherever the node stands.
    void namesFollowOneRuleAtEachZoom()
    {
        QTemporaryDir dir;
        const QString workspace = dir.filePath(QStringLiteral("sample.zqw"));
        QVERIFY(zyvtest::writeAll(workspace, viewsSampleText()));
        QJsonArray script;
        for (int level : {100, 30, 29}) {
            append(script, zoomTo(level));
            script.append(QJsonObject{{"record", "canvas"}});
        }
        script.append(QJsonObject{{"quit", 0}});
        zyvtest::ScriptedRun run;
        QVERIFY2(run.run(QStringLiteral("zyvtrellan"), {workspace}, script), run.standardError.right(2000).constData());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.stepErrors(), QStringList());
        const QList<QJsonObject> canvases = run.recorded(QStringLiteral("canvas"));
        QCOMPARE(canvases.size(), 3);
        QCOMPARE(canvases[0].value("zoom").toInt(), 100);
        QCOMPARE(canvases[1].value("zoom").toInt(), 30);
        QCOMPARE(canvases[2].value("zoom").toInt(), 29);
        // The whole sample is in sight at 30 %: every transformer, feature type, bookmark and the note.
        const QStringList at30 = viewsStrings(canvases[1].value("named"));
        QVERIFY2(viewsStrings(canvases[1].value("blank")).isEmpty(),
                 qPrintable(QStringLiteral("blank at 30 %: ") + viewsStrings(canvases[1].value("blank")).join(", ")));
        for (const char* name : {"roads", "UniqueRoads", "Rank", "ReportColumns", "DropCode", "InspectParks",
                                 "parks_tagged", "Major roads report"})
            QVERIFY2(at30.contains(QLatin1String(name)), name);
        QVERIFY2(viewsStrings(canvases[2].value("named")).isEmpty(),
                 qPrintable(QStringLiteral("named at 29 %: ") + viewsStrings(canvases[2].value("named")).join(", ")));
        QCOMPARE(viewsStrings(canvases[2].value("blank")).size(), at30.size());
    }

    // Zoom to Full Extent on a workspace too tall for 10 %: 10 %, with the nodes of its top-left part in
    // sight and drawn (their banners in the colour of their outline, not lost on the light canvas); the
    // same with a bookmark selected; a middle-button drag then pans.
    void fullExtentShowsTheNodesAndPans()
    {
        QTemporaryDir dir;
        const QString workspace = dir.filePath(QStringLiteral("tall.zqw"));
        QVERIFY(zyvtest::writeAll(workspace, tallSampleText()));
        const QJsonObject canvas{{"record", "canvas"}};
        const QJsonObject focus{{"focus", "GraphicsView_Main"}};
        const QJsonArray script{
            QJsonObject{{"press", QJsonObject{{"node", "Major roads report"}}}},
            focus,
            QJsonObject{{"shortcut", "Ctrl+Backspace"}},
            canvas,
            QJsonObject{{"press", QJsonObject{{"point", QJsonArray{600, -250}}}}},
            focus,
            QJsonObject{{"shortcut", "Ctrl+0"}},
            QJsonObject{{"shortcut", "Ctrl+Backspace"}},
            canvas,
            QJsonObject{{"record", "workspace"}},
            QJsonObject{{"record", "GraphicsView_Main"}, {"image", true}},
            QJsonObject{{"drag", QJsonObject{{"view", QJsonArray{600, 400}}}},
                        {"to", QJsonObject{{"view", QJsonArray{300, 200}}}},
                        {"button", "middle"}},
            canvas,
            QJsonObject{{"quit", 0}},
        };
        zyvtest::ScriptedRun run;
        QVERIFY2(run.run(QStringLiteral("zyvtrellan"), {workspace}, script), run.standardError.right(2000).constData());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.stepErrors(), QStringList());
        const QList<QJsonObject> canvases = run.recorded(QStringLiteral("canvas"));
        QCOMPARE(canvases.size(), 3);

        // Whatever is selected, the whole workspace is framed: the same view either way.
        QCOMPARE(canvases[0].value("zoom").toInt(), 10);
        QCOMPARE(canvases[1].value("zoom").toInt(), 10);
        QCOMPARE(shownArea(canvases[0]), shownArea(canvases[1]));

        // The nodes of the top-left part are in sight: the readers and the first transformers.
        const QRectF shown = shownArea(canvases[1]);
        QStringList inSight;
        for (const QJsonValue& value : run.recorded(QStringLiteral("workspace")).value(0).value("nodes").toArray()) {
            const QJsonObject node = value.toObject();
            if (shown.contains(QPointF(node.value("x").toDouble(), -node.value("y").toDouble())))
                inSight.append(node.value("name").toString());
        }
        for (const char* name : {"roads", "parks", "UniqueRoads", "ParkName"})
            QVERIFY2(inSight.contains(QLatin1String(name)),
                     qPrintable(QStringLiteral("%1 not in sight of %2,%3 %4x%5; in sight: %6")
                                    .arg(QLatin1String(name))
                                    .arg(shown.x())
                                    .arg(shown.y())
                                    .arg(shown.width())
                                    .arg(shown.height())
                                    .arg(inSight.join(", "))));
        // Drawn: the banners stand out from the canvas.
        const QString background = run.recorded(QStringLiteral("GraphicsView_Main"))
                                       .value(0)
                                       .value("image")
                                       .toObject()
                                       .value("colours")
                                       .toArray()
                                       .at(0)
                                       .toArray()
                                       .at(0)
                                       .toString();
        const QJsonObject drawn = canvases[1].value("drawn").toObject();
        for (const char* name : {"UniqueRoads", "ParkName", "LaneKilometres"}) {
            const QColor colour(drawn.value(QLatin1String(name)).toString());
            QVERIFY2(colour.isValid() && colour.lightness() < 200,
                     qPrintable(QStringLiteral("%1 drawn %2 on %3").arg(QLatin1String(name), colour.name(), background)));
        }

        // The middle button pans: the view moves with the drag, 300 by 200 pixels at 10 %.
        const QRectF panned = shownArea(canvases[2]);
        QCOMPARE(canvases[2].value("zoom").toInt(), 10);
        QVERIFY2(std::abs(panned.x() - shown.x() - 3000) < 20 && std::abs(panned.y() - shown.y() - 2000) < 20,
                 qPrintable(QStringLiteral("from %1,%2 to %3,%4").arg(shown.x()).arg(shown.y()).arg(panned.x()).arg(panned.y())));
    }

    // A link dragged out of a port and dropped on empty canvas leaves nothing behind: no link, and no
    // rubber band on the screen.
    void dropOnEmptyCanvasLeavesNoRubberBand()
    {
        QTemporaryDir dir;
        const QString workspace = dir.filePath(QStringLiteral("sample.zqw"));
        QVERIFY(zyvtest::writeAll(workspace, viewsSampleText()));
        const QJsonArray script{
            QJsonObject{{"record", "workspace"}},
            QJsonObject{{"drag", QJsonObject{{"node", "UniqueRoads"}, {"output", "Unique"}}},
                        {"to", QJsonObject{{"point", QJsonArray{600, -250}}}}},
            QJsonObject{{"record", "GraphicsView_Main"}, {"stale", true}},
            QJsonObject{{"record", "workspace"}},
            QJsonObject{{"quit", 0}},
        };
        zyvtest::ScriptedRun run;
        QVERIFY2(run.run(QStringLiteral("zyvtrellan"), {workspace}, script), run.standardError.right(2000).constData());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.stepErrors(), QStringList());
        const QList<QJsonObject> workspaces = run.recorded(QStringLiteral("workspace"));
        QCOMPARE(workspaces.size(), 2);
        QCOMPARE(workspaces[1].value("links"), workspaces[0].value("links"));
        QCOMPARE(workspaces[1].value("undo").toArray(), QJsonArray());
        const QJsonObject stale = run.recorded(QStringLiteral("GraphicsView_Main")).value(0).value("stale").toObject();
        QCOMPARE(stale.value("pixels").toInt(-1), 0);
    }
};

ZYV_TEST_MAIN(TestCanvasViewsProgram)
#include "tst_canvasviewsprogram.moc"
