/*
 * Runs the zyvtrellan program on a small generated workspace and compares the files it saves. The
 * workspace is written first; the steps of the data row are then placed between scripted saves,
 * and an undo comes before the last one. ScriptedRun carries out the script and supplies the paths
 * for the save dialogs. The checks afterwards read the recorded undo list and the three saved
 * files, so the order of steps and of dialog answers has to agree.
 */
#include "zyvscriptedrun.h"
#include "zyvtest.h"
#include "zyvtestcatalogue.h"
#include "zyvtestfiles.h"
#include "zyvtesttransformer.h"

#include "wsmodel/datasetmgr.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tlattribute.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlparameterdef.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tltransformernode.h"
#include "wsmodel/workspacesaver.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// A reader feature type "roads", a transformer and a writer feature type whose values use the user
// parameter LANES, a user parameter nothing uses, and a FeatureWriter writing SQLite.
bool writeParameterWorkspace(const QString& path)
{
    zyvtest::loadCatalogue();
    TLSuperDoc sd;
    TLMainDoc* main = sd.mainDocument();
    GlobalParameterMgr* mgr = main->globalParameterManager();
    // LANES is added before SPARE. The navigator row depends on this: it opens User Parameters and
    // moves down once, which must land on LANES.
    for (const auto& [name, value] : {std::pair{QStringLiteral("LANES"), QStringLiteral("2")},
                                      std::pair{QStringLiteral("SPARE"), QStringLiteral("s")}}) {
        TLParameterDef def;
        def.name = name;
        def.prompt = name;
        def.defaultValue = value;
        mgr->addGlobalParameter(nullptr, name, QString(), -1, def, 0, nullptr, value);
    }
    main->addReader(QStringLiteral("CSV"), QStringLiteral("roads.csv"), QStringLiteral("CSV"));
    TLRecordNode* roads = main->addFeatureType(QStringLiteral("CSV"), QStringLiteral("roads"), QPointF(0, 0));
    for (const QString& name : {QStringLiteral("id"), QStringLiteral("lanes")})
        roads->recordFeatureType()->addAttribute(zqw::AttributeDef{name, QStringLiteral("zyv_int32"), QString(), QString()});
    TLTransformerNode* fix = main->addTransformer(QStringLiteral("AttributeManager"), QStringLiteral("Fix"), QPointF(300, 0));
    // Here the reference is only part of the value. When LANES is deleted it is replaced by the
    // default, 2, giving lanes,SET_TO,2, whereas an attribute that consists of the reference alone
    // is removed.
    fix->setParameterValue(QStringLiteral("ATTRIBUTE_ACTIONS"), QStringLiteral("lanes,SET_TO,$(LANES)"));
    main->addFeatureLink(roads->outputs().first()->id(), fix->inputs().first()->id());
    // The reader already goes by CSV, so the writer gets a keyword of its own; addFeatureType uses
    // the keyword to tell which of the two the feature type belongs to.
    main->addWriter(QStringLiteral("CSV"), QStringLiteral("out.csv"), QStringLiteral("CSV_2"));
    TLRecordNode* out = main->addFeatureType(QStringLiteral("CSV_2"), QStringLiteral("out"), QPointF(600, 0));
    out->recordFeatureType()
        ->addAttribute(zqw::AttributeDef{QStringLiteral("lanes"), QStringLiteral("zyv_int32"), QString(), QString()})
        ->setValue(QStringLiteral("$(LANES)"));
    // Left without a link on purpose of the second row, which drags one from roads to its INPUT
    // port.
    TLTransformerNode* writer = zyvtest::catalogueTransformer(main, QStringLiteral("FeatureWriter"), QStringLiteral("Writer"));
    writer->setLocation(QPointF(300, -300));
    writer->setParameterValue(QStringLiteral("FORMAT"), QStringLiteral("SQLITE3"));
    writer->refreshInputs(false);
    return WorkspaceSaver(&sd, path).save();
}

// The file without the line its save stamps with the time.
QByteArray withoutSaveDate(QByteArray text)
{
    // The pattern includes the line break, so the whole line goes and not just its value. Text
    // without such a line comes back unchanged.
    static const QRegularExpression date(QStringLiteral("#! LAST_SAVE_DATE=\"[^\"]*\"\n"));
    return QString::fromUtf8(text).remove(date).toUtf8();
}

// The three answers match the same dialog title, so only their order decides which save goes to
// which path.
QJsonObject saveAs(const QString& path)
{
    return QJsonObject{{"match", "Save As"}, {"answer", path}};
}

} // namespace

// Parameter steps as a user takes them in the running editor, each saved, undone and saved again: the
// save after undo equals the save before, byte for byte (apart from the time the save stamps).
class TestParameterStepsProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void takenSavedAndUndone_data()
    {
        QTest::addColumn<QJsonArray>("steps");
        QTest::addColumn<QString>("undoText");
        // Both lists are checked against the save made after the steps and before the undo. In the
        // first row, SPARE must still be there, which shows that only the selected parameter was
        // deleted.
        QTest::addColumn<QStringList>("savedHas");
        // An empty list, as in the second row, checks nothing. In the first, the absence of
        // $(LANES) covers the transformer's value and the writer attribute together.
        QTest::addColumn<QStringList>("savedLacks");
        // The navigator's first user parameter, LANES, deleted with the Delete key: the attribute that is
        // just its reference goes, the transformer keeps the value it stood for.
        QTest::newRow("delete a user parameter in the navigator")
            << QJsonArray{QJsonObject{{"focus", "NavigatorTree"}}, QJsonObject{{"type", "User Parameters"}},
                          QJsonObject{{"key", "Right"}}, QJsonObject{{"key", "Down"}}, QJsonObject{{"key", "Delete"}}}
            << "Delete User Parameter 'LANES'" << QStringList{"lanes,SET_TO,2", "name=\"SPARE\""}
            << QStringList{"$(LANES)", "name=\"LANES\""};
        // A feature type linked to a FeatureWriter becomes one of its written feature types.
        QTest::newRow("connect a feature type to a FeatureWriter")
            << QJsonArray{QJsonObject{{"drag", QJsonObject{{"node", "roads"}, {"output", "roads"}}},
                                      {"to", QJsonObject{{"node", "Writer"}, {"input", "INPUT"}}}}}
            << "Connect Port"
            << QStringList{"roads:roads,ftp_feature_type_name,roads,ftp_writer,SQLITE3,ftp_geometry,sqlite_none"}
            << QStringList{};
    }

    void takenSavedAndUndone()
    {
        QFETCH(QJsonArray, steps);
        QFETCH(QString, undoText);
        QFETCH(QStringList, savedHas);
        QFETCH(QStringList, savedLacks);
        // Removes the workspace and the saved files when the test ends, also after a failed check.
        QTemporaryDir dir;
        const QString workspace = dir.filePath("parameters.zqw");
        QVERIFY(writeParameterWorkspace(workspace));
        // The baseline is saved by the running program as well, rather than taken from the
        // generated workspace, so both files in the final comparison come from the same writer
        // after the same load.
        QJsonArray script{QJsonObject{{"menu", "File > Save As"}}};
        for (const QJsonValue& step : std::as_const(steps))
            script.append(step);
        // The record comes before the undo, while the step is still on the undo list. The second
        // save must also precede the undo, or it would not show the effect of the step.
        for (const QJsonValue& step : {QJsonValue(QJsonObject{{"record", "workspace"}}),
                                       QJsonValue(QJsonObject{{"menu", "File > Save As"}}),
                                       QJsonValue(QJsonObject{{"menu", "Edit > Undo"}}),
                                       QJsonValue(QJsonObject{{"menu", "File > Save As"}}),
                                       QJsonValue(QJsonObject{{"quit", 0}})})
            script.append(step);
        // Each save has its own path, so a later one cannot overwrite a state that is still to be
        // compared.
        const QString before = dir.filePath("before.zqw");
        const QString done = dir.filePath("done.zqw");
        const QString undone = dir.filePath("undone.zqw");
        zyvtest::ScriptedRun run;
        // Answers are listed in the order the script opens the dialogs: before the steps, after
        // them, after the undo. On failure the last 2000 bytes of the error output are shown.
        QVERIFY2(run.run("zyvtrellan", {workspace}, script, QJsonArray{saveAs(before), saveAs(done), saveAs(undone)}),
                 run.standardError.right(2000).constData());
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.stepErrors().isEmpty(), qPrintable(run.stepErrors().join("; ")));
        const QList<QJsonObject> records = run.recorded("workspace");
        QCOMPARE(records.size(), 1);
        // The list must hold exactly one entry. Focusing, typing and moving in the tree leave
        // none, and so the single Edit > Undo in the script is enough to return to the start.
        QCOMPARE(records.first().value("undo").toArray(), QJsonArray{undoText});

        const QByteArray saved = zyvtest::readAll(done);
        for (const QString& text : savedHas)
            QVERIFY2(saved.contains(text.toUtf8()), qPrintable(text + "\n" + saved));
        for (const QString& text : savedLacks)
            QVERIFY2(!saved.contains(text.toUtf8()), qPrintable(text + "\n" + saved));
        const QByteArray first = withoutSaveDate(zyvtest::readAll(before));
        // Without this, two empty results would count as equal and the comparison below would pass
        // with nothing compared.
        QVERIFY(!first.isEmpty());
        QCOMPARE(withoutSaveDate(zyvtest::readAll(undone)), first);
    }
};

ZYV_TEST_MAIN(TestParameterStepsProgram)
#include "tst_parameterstepsprogram.moc"
