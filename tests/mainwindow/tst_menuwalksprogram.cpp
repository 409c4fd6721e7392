/*
 * Drives the zyvtrellan program through scripted runs and checks what its menu commands and
 * shortcuts leave behind. Each test passes zyvtest::ScriptedRun a list of steps and, where dialogs
 * are expected, a list of answers, then reads back the exit code, the step errors, the logged
 * dialog lines and the workspace snapshots taken by "record" steps. The scripts end with a quit
 * step, and the results are read only after run() has succeeded. Tests that need files work in a
 * temporary folder of their own, so the samples in the source tree stay unchanged and no state
 * passes between tests.
 */
#include "zyvtest.h"

#include "zyvscriptedrun.h"
#include "zyvtestfiles.h"

#include "catalogue/formatutil.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

// Ends in a slash, so callers append a bare file name to it.
QString walkRoads()
{
    return zyvtest::sourceDir() + QStringLiteral("/tests/common/roads/");
}

// The roads sample in `folder` under `name`, its text passed through `edit`.
QString walkCopy(const QTemporaryDir& folder, const QString& name, const std::function<QByteArray(QByteArray)>& edit = {})
{
    QByteArray text = zyvtest::readAll(walkRoads() + QStringLiteral("roads.zqw"));
    if (edit)
        text = edit(text);
    const QString path = folder.filePath(name);
    // Clears an earlier file of the same name before the new text is written.
    QFile::remove(path);
    // Puts roads.csv beside the workspace. QFile::copy does not overwrite, so a second call in the
    // same folder leaves the first roads.csv in place; its result is ignored for that reason to be
    // harmless.
    QFile::copy(walkRoads() + QStringLiteral("roads.csv"), folder.filePath(QStringLiteral("roads.csv")));
    return zyvtest::writeAll(path, text) ? path : QString();
}

// The undo entries of one workspace snapshot, newest first, as the move test below expects. A
// snapshot without an "undo" key also gives an empty list, the same as an empty history.
QStringList walkUndo(const QJsonObject& workspace)
{
    return workspace.value("undo").toVariant().toStringList();
}

// Sorted by name, so the result does not depend on the order in the snapshot. Duplicates are kept,
// which means size() counts feature types and not distinct names.
QStringList walkFeatureTypes(const QJsonObject& workspace)
{
    QStringList names = workspace.value("feature types").toVariant().toStringList();
    names.sort();
    return names;
}

// The first logged dialog whose title equals the given one exactly. With no such line the result
// is an empty object, whose "answer" reads as an empty string, so a caller's comparison with "Ok"
// or "Close" fails when the dialog never opened.
QJsonObject walkDialog(const zyvtest::ScriptedRun& run, const QString& title)
{
    for (const QJsonObject& line : run.lines(QStringLiteral("dialogs.jsonl")))
        if (line.value("title").toString() == title)
            return line;
    return {};
}

} // namespace

// The menu commands as a user reaches them in the running editor: menu text or key in, the dialogs
// they ask and what they leave in the workspace out.
class TestMenuWalksProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Build > Manage User Parameters on the sample: on while a canvas shows a document (the main one, a
    // custom transformer's, a workspace opened later from the File menu), the dialog opened on that
    // document's parameters; off while no canvas is current (the start page, no workspace).
    void manageUserParametersFromTheBuildMenu()
    {
        QTemporaryDir folder;
        const QString sample = folder.filePath(QStringLiteral("sample.zqw"));
        QVERIFY(QFile::copy(zyvtest::sourceDir() + QStringLiteral("/examples/sample.zqw"), sample));
        const QJsonObject manage{{"menu", "Build > Manage User Parameters"}};
        zyvtest::ScriptedRun run;
        // The manage step runs five times, as steps 1, 3, 5, 7 and 9 counted from one. Its dialog
        // answer is marked "repeat" because more than one of these steps opens the dialog; the
        // "Open" answer gives the sample's path to the File > Open step.
        QVERIFY(run.run(QStringLiteral("zyvtrellan"), {sample},
                        QJsonArray{manage, QJsonObject{{"click", "NameTidier"}}, manage,
                                   QJsonObject{{"click", "Start"}}, manage, QJsonObject{{"menu", "File > Close"}},
                                   manage, QJsonObject{{"menu", "File > Open"}}, manage, QJsonObject{{"quit", 0}}},
                        QJsonArray{QJsonObject{{"match", "User Parameters for"}, {"answer", "Cancel"}, {"repeat", true}},
                                   QJsonObject{{"match", "Open"}, {"answer", sample}}}));
        QCOMPARE(run.exitCode, 0);
        // The start page's step and the one after Close, with no workspace.
        QCOMPARE(run.stepErrors(), (QStringList{"step 5: the entry 'Manage User Parameters' is disabled",
                                                "step 7: the entry 'Manage User Parameters' is disabled"}));
        QStringList titles;
        for (const QJsonObject& line : run.lines(QStringLiteral("dialogs.jsonl")))
            if (line.value("title").toString().startsWith(QLatin1String("User Parameters for")))
                titles.append(line.value("title").toString());
        // The titles come from steps 1, 3 and 9, in that order: the main canvas, the NameTidier
        // canvas, and the main canvas again after the workspace was reopened. Steps 5 and 7 add
        // none, since their entry is disabled.
        QCOMPARE(titles, (QStringList{"User Parameters for 'Main'", "User Parameters for 'NameTidier'",
                                      "User Parameters for 'Main'"}));
    }

    void compareFilesFromTheFileMenu()
    {
        QTemporaryDir folder;
        const QString left = walkCopy(folder, QStringLiteral("left.zqw"));
        // Renames one attribute, so that the right file differs from the left one in a known
        // place.
        const QString right = walkCopy(folder, QStringLiteral("right.zqw"), [](QByteArray text) {
            return text.replace("LaneKilometres", "LaneKm");
        });
        QVERIFY(!left.isEmpty() && !right.isEmpty());
        zyvtest::ScriptedRun run;
        // Has to be inserted before run() is called.
        run.extra.insert(QStringLiteral("ZYV_COMPARE_MIN_DISPLAY_MS"), QStringLiteral("20"));
        QVERIFY(run.run(QStringLiteral("zyvtrellan"), {},
                        QJsonArray{QJsonObject{{"menu", "File > Compare Files"}}, QJsonObject{{"quit", 0}}},
                        QJsonArray{QJsonObject{{"match", "Compare"},
                                               {"answer", "Ok"},
                                               {"values", QJsonObject{{"BEFORE", left}, {"AFTER", right}}}}}));
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.stepErrors(), QStringList());
        QCOMPARE(walkDialog(run, QStringLiteral("Compare")).value("answer").toString(), QStringLiteral("Ok"));
        bool shown = false;
        // One "comparison" event anywhere in the log is enough; the flag stays set whatever lines
        // follow it.
        for (const QJsonObject& line : run.lines(QStringLiteral("compare.jsonl")))
            shown = shown || line.value("event").toString() == QLatin1String("comparison");
        QVERIFY(shown);
    }

    void generateWorkspaceAndReloadByKey()
    {
        QTemporaryDir folder;
        QVERIFY(QFile::copy(walkRoads() + QStringLiteral("roads.csv"), folder.filePath(QStringLiteral("roads.csv"))));
        zyvtest::ScriptedRun run;
        // The shortcut is the first step, pressed when no workspace was passed to the program. The
        // empty stepErrors() list below requires that it raises no error, and the single answer
        // serves the Generate Workspace dialog alone.
        QVERIFY(run.run(QStringLiteral("zyvtrellan"), {},
                        QJsonArray{QJsonObject{{"shortcut", "Ctrl+Shift+R"}},
                                   QJsonObject{{"menu", "Build > Generate Workspace"}},
                                   QJsonObject{{"record", "workspace"}}, QJsonObject{{"record", "window"}},
                                   QJsonObject{{"quit", 0}}},
                        QJsonArray{QJsonObject{{"match", "Generate Workspace"},
                                               {"answer", "Ok"},
                                               {"values",
                                                QJsonObject{{"SOURCE_FORMAT", "CSV"},
                                                            {"SOURCE_DATASET", folder.filePath("roads.csv")},
                                                            {"DEST_FORMAT", "GEOJSON"},
                                                            {"DEST_DATASET", folder.filePath("out.geojson")}}}}},
                        120000));
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.stepErrors(), QStringList());
        QCOMPARE(walkDialog(run, QStringLiteral("Generate Workspace")).value("answer").toString(),
                 QStringLiteral("Ok"));
        const QList<QJsonObject> workspace = run.recorded(QStringLiteral("workspace"));
        // Guards the first() calls below: QCOMPARE leaves the test function on failure, and
        // first() must not be called on an empty list.
        QCOMPARE(workspace.size(), 1);
        // A generated workspace: a reader and a writer feature type, unsaved, without history.
        QCOMPARE(walkFeatureTypes(workspace.first()).size(), 2);
        QVERIFY(workspace.first().value("modified").toBool());
        QCOMPARE(walkUndo(workspace.first()), QStringList());
    }

    void writersMenuAddsAndMovesFeatureTypes()
    {
        QTemporaryDir folder;
        // The roads sample with a second writer, CSV_3.
        const QString path = walkCopy(folder, QStringLiteral("writers.zqw"), [](QByteArray text) {
            // The new dataset goes in front of this record, and the anchor is put back after it.
            // The closing quote belongs to the anchor: without it, an id such as "10" would match
            // as well and the dataset would be inserted again there.
            const QByteArray anchor = "    <record id=\"1\"";
            return text.replace(anchor, "    <dataset keyword=\"CSV_3\" reader=\"0\" format=\"CSV\">\n"
                                        "      <parameter name=\"CSV_3_DATASET\" value=\"output/more.csv\" "
                                        "type=\"FILENAME\" prompt=\"Destination Dataset\"/>\n"
                                        "    </dataset>\n"
                                        + anchor);
        });
        QVERIFY(!path.isEmpty());
        // The dataset labels are built from the catalogue's long name for the format, with the
        // short name as fallback. If the long name is empty, the labels are "CSV [CSV_3]" and "CSV
        // [CSV_2]".
        const QString csv = ui::param::model::FormatUtil::instance().longName(QStringLiteral("CSV"));
        const QString from = QStringLiteral("%1 [CSV_3]").arg(csv.isEmpty() ? QStringLiteral("CSV") : csv);
        const QString to = QStringLiteral("%1 [CSV_2]").arg(csv.isEmpty() ? QStringLiteral("CSV") : csv);
        zyvtest::ScriptedRun run;
        // Snapshots are taken after the add, after the move and after two undos. "Feature Type"
        // also occurs in "Move Feature Types", so the answers are listed in the order the dialogs
        // open. The double quotes are part of the featureTypes value: with the fallback label it
        // reads "output [CSV [CSV_3]]", quotes included.
        QVERIFY(run.run(QStringLiteral("zyvtrellan"), {path},
                        QJsonArray{QJsonObject{{"menu", "Build > Writers > Add Writer Feature Type"}},
                                   QJsonObject{{"record", "workspace"}},
                                   QJsonObject{{"menu", "Build > Writers > Move Feature Types"}},
                                   QJsonObject{{"record", "workspace"}}, QJsonObject{{"shortcut", "Ctrl+Z"}},
                                   QJsonObject{{"shortcut", "Ctrl+Z"}}, QJsonObject{{"record", "workspace"}},
                                   QJsonObject{{"quit", 0}}},
                        QJsonArray{QJsonObject{{"match", "Feature Type"}, {"answer", "Ok"}},
                                   QJsonObject{{"match", "Move Feature Types"},
                                               {"answer", "Ok"},
                                               {"values", QJsonObject{{"featureTypes", "\"output [" + from + "]\""},
                                                                      {"keyword", to}}}}}));
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.stepErrors(), QStringList());
        const QList<QJsonObject> workspace = run.recorded(QStringLiteral("workspace"));
        QCOMPARE(workspace.size(), 3);
        QVERIFY(walkFeatureTypes(workspace.at(0)).contains(QStringLiteral("output")));
        QCOMPARE(walkUndo(workspace.at(0)), QStringList{QStringLiteral("Add Writer Feature Type")});
        // The move adds one entry on top of the add, so the two Ctrl+Z steps that follow are
        // exactly enough to empty the history.
        QCOMPARE(walkUndo(workspace.at(1)),
                 (QStringList{QStringLiteral("Move Feature Types to Dataset"), QStringLiteral("Add Writer Feature Type")}));
        // Undoing the add has to remove the feature type itself and not just its history entry.
        QVERIFY(!walkFeatureTypes(workspace.at(2)).contains(QStringLiteral("output")));
        QCOMPARE(walkUndo(workspace.at(2)), QStringList());
    }

    void autoOrganizeTheSample()
    {
        QTemporaryDir folder;
        const QString path = walkCopy(folder, QStringLiteral("organize.zqw"));
        zyvtest::ScriptedRun run;
        QVERIFY(run.run(QStringLiteral("zyvtrellan"), {path},
                        QJsonArray{QJsonObject{{"menu", "Organize > Auto-Organize"}}, QJsonObject{{"record", "workspace"}},
                                   QJsonObject{{"shortcut", "Ctrl+Z"}}, QJsonObject{{"record", "workspace"}},
                                   QJsonObject{{"quit", 0}}}));
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.stepErrors(), QStringList());
        // No answers were passed to this run, and the command must not ask for any.
        QCOMPARE(run.lines(QStringLiteral("dialogs.jsonl")).size(), 0);
        const QList<QJsonObject> workspace = run.recorded(QStringLiteral("workspace"));
        QCOMPARE(workspace.size(), 2);
        // The whole rearrangement has to be a single undo entry, so that one Ctrl+Z brings the
        // history back to empty.
        QCOMPARE(walkUndo(workspace.at(0)), QStringList{QStringLiteral("Apply Auto-Organize")});
        QCOMPARE(walkUndo(workspace.at(1)), QStringList());
    }

    // Qt Test pairs this with browseTheProjCatalogues() by the _data suffix and runs that test
    // once per row. The column names must match the QFETCH names there.
    void browseTheProjCatalogues_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("code");
        // The filter mixes words of a name with a code number, so the search has to find an entry
        // by both together.
        QTest::newRow("coordinate systems") << "Utilities > Browse Coordinate Systems" << "Coordinate Systems"
                                            << "wgs 84 4326" << "EPSG:4326";
        QTest::newRow("transformations") << "Utilities > Browse Geographic Transformations" << "Transformations"
                                         << "1188" << "EPSG:1188";
    }
    void browseTheProjCatalogues()
    {
        QFETCH(QString, menu);
        QFETCH(QString, title);
        QFETCH(QString, filter);
        QFETCH(QString, code);
        zyvtest::ScriptedRun run;
        QVERIFY(run.run(QStringLiteral("zyvtrellan"), {},
                        QJsonArray{QJsonObject{{"menu", menu}}, QJsonObject{{"quit", 0}}},
                        QJsonArray{QJsonObject{
                            {"match", title}, {"answer", "Close"}, {"values", QJsonObject{{"filter", filter}}}}}));
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.stepErrors(), QStringList());
        // The same title serves as the pattern for the scripted answer and as the exact title
        // looked up in the log.
        const QJsonObject gallery = walkDialog(run, title);
        QCOMPARE(gallery.value("answer").toString(), QStringLiteral("Close"));
        const QJsonObject values = gallery.value("values").toObject();
        QCOMPARE(values.value("filter").toString(), filter);
        QVERIFY(values.value("count").toInt() > 0);
        // The expected code may stand anywhere among the listed ones. On failure the message
        // prints the codes the dialog did list.
        QVERIFY2(values.value("codes").toVariant().toStringList().contains(code),
                 qPrintable(values.value("codes").toVariant().toStringList().join(' ')));
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so the moc output has to be included after
// it.
ZYV_TEST_MAIN(TestMenuWalksProgram)
#include "tst_menuwalksprogram.moc"
