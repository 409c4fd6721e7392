/*
 * Tests the dialogs in which a reader's or writer's dataset is edited, from the GUI lines they are
 * built from to the values they store. addDatasetParameter() gives a DatasetMgr the parameters a
 * test needs, answers are queued for the dialogs to come, and TLDialogEditor then opens them and
 * writes the result back. The checks look at the dataset, at user parameters it refers to and at
 * the undo stack, where a confirmed dialog counts as one step. Each test gets a new document from
 * init(), which also clears answers queued earlier.
 */
#include "zyvtest.h"

#include "scriptedanswers.h"

#include "catalogue/formatutil.h"
#include "parameters/editdatasetqueryview.h"
#include "parameters/tldialogeditor.h"
#include "params/modelform.h"
#include "params/choicesettings.h"
#include "params/defparameter.h"
#include "params/parametersettings.h"
#include "prompter/qzyvfeaturetypestoreaddlg.h"
#include "prompter/qzyvparameter.h"
#include "prompter/qzyvparametergroup.h"
#include "prompter/qzyvquerydialog.h"
#include "prompter/qzyvqueryview.h"
#include "widgets/qzyvinteraction.h"
#include "wsmodel/datasetmgr.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/indexresultset.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"

#include <QDialog>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Adds a parameter to a dataset: GUI type word with its configuration, prompt, group label.
void addDatasetParameter(DatasetMgr* dataset, const QString& name, const QString& guiType, const QString& value,
                         const QString& label = QString(), bool optional = true)
{
    TLParameterDef definition;
    definition.name = name;
    definition.guiType = guiType;
    definition.prompt = QStringLiteral("Prompt");
    // An empty label leaves the parameter in the dialog's general group: in lineLists() the
    // unlabelled CSV_SEPARATOR ends up under "Parameters".
    definition.group = label;
    definition.optional = optional;
    dataset->addParameter(definition, value);
}

// A small CSV file in `folder` (readers' dataset fields want an existing file).
QString writeDatasetFile(const QTemporaryDir& folder, const QString& name)
{
    // The file lives no longer than `folder`, which removes its content when destroyed, so a
    // caller keeps the folder until its dialogs are done.
    QFile file(folder.filePath(name));
    if (file.open(QIODevice::WriteOnly))
        file.write("id,name\n1,a\n");
    return file.fileName();
}

using paramsfixture::answerDialog;

} // namespace

// Each test, and each row of a test with data, works on a document of its own, so counts on the
// undo stack start from zero. The formats are loaded once for the whole class.
class TestDatasetParameters : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TLSuperDoc> superDoc_;
    // Borrowed from superDoc_: set in init() and cleared in cleanup() before the owner is
    // destroyed.
    TLMainDoc* doc_ = nullptr;

    // Asked for on each use, because superDoc_ is replaced between tests and a kept reference
    // would dangle.
    TLSuperDocOperationStack& stack() { return superDoc_->operationStack(); }

private slots:
    void initTestCase()
    {
        // The formats have to be known before a test adds a reader or writer; the folders are set
        // first because loadFormats() reads from them.
        ui::param::model::FormatUtil::instance().setFolders(zyvtest::sourceDir() + QStringLiteral("/data/catalogue"),
                                                            QString());
        ui::param::model::FormatUtil::instance().loadFormats();
    }
    void init()
    {
        QZYVInteraction::clear();
        superDoc_ = std::make_unique<TLSuperDoc>();
        doc_ = superDoc_->mainDocument();
    }
    void cleanup()
    {
        doc_ = nullptr;
        superDoc_.reset();
    }

    // The dialog's lines for three shapes of dataset: a file reader with labelled groups, a writer with
    // fanout and a coordinate system, a database reader whose own group becomes the dataset's group.
    void lineLists_data()
    {
        QTest::addColumn<QString>("shape");
        QTest::addColumn<QStringList>("guiLines");
        QTest::addColumn<QStringList>("defaultLines");
        // ZYV_GROUP0 takes the unlabelled parameters. The labelled groups follow in the order in
        // which their labels first appear, so Zeta comes before Alpha. CSV_SKIP and CSV_QUOTE
        // share Zeta although CSV_ENCODING stands between them, and the members of a group are
        // joined by %.
        QTest::newRow("file reader, labelled groups in the dataset's order")
            << "csv"
            << QStringList{"GUI NAMEDGROUP DATASET_GRP CSV_DATASET Dataset",
                           "GUI DISCLOSUREGROUP ZYV_GROUP0 CSV_SEPARATOR Parameters",
                           "GUI FILENAME_MUSTEXIST CSV_DATASET \"\" Source Dataset",
                           "GUI OPTIONAL TEXT CSV_SEPARATOR Prompt",
                           "GUI OPTIONAL INTEGER CSV_SKIP Prompt",
                           "GUI OPTIONAL TEXT CSV_ENCODING Prompt",
                           "GUI OPTIONAL TEXT CSV_QUOTE Prompt",
                           "GUI DISCLOSUREGROUP ZYV_GROUP1 CSV_SKIP%CSV_QUOTE Zeta",
                           "GUI DISCLOSUREGROUP ZYV_GROUP2 CSV_ENCODING Alpha"}
            << QStringList{"DEFAULT_MACRO CSV_DATASET /data/in.csv", "DEFAULT_MACRO CSV_SEPARATOR ,",
                           "DEFAULT_MACRO CSV_SKIP 0", "DEFAULT_MACRO CSV_ENCODING utf8", "DEFAULT_MACRO CSV_QUOTE \""};
        // FANOUT_DIR is not a parameter of the writer: the dialog adds it, with the dataset's path
        // as its default. FANOUT_GROUP moves into the dataset's group, while the expression stays
        // with the other parameters. COORDSYS is named by its group but has no field line in this
        // list.
        QTest::newRow("writer with fanout and a coordinate system")
            << "fanout"
            << QStringList{"GUI NAMEDGROUP DATASET_GRP GEOJSON_DATASET%FANOUT_DIR%FANOUT_GROUP Dataset",
                           "GUI DISCLOSUREGROUP COORD_SYS_GRP COORDSYS Coordinate System",
                           "GUI DISCLOSUREGROUP ZYV_GROUP0 FANOUT_EXPRESSION%GEOJSON_WRITE_BBOX Parameters",
                           "GUI OPTIONAL DIRNAME FANOUT_DIR Destination Fanout Directory",
                           "GUI FILENAME GEOJSON_DATASET \"\" Destination Dataset",
                           "GUI OPTIONAL CHOICE FANOUT_GROUP YES%NO Prompt",
                           "GUI OPTIONAL TEXT FANOUT_EXPRESSION Prompt",
                           "GUI OPTIONAL CHOICE GEOJSON_WRITE_BBOX Yes%No Prompt"}
            << QStringList{"DEFAULT_MACRO FANOUT_DIR /data/out/roads.geojson",
                           "DEFAULT_MACRO GEOJSON_DATASET /data/out/roads.geojson", "DEFAULT_MACRO FANOUT_GROUP NO",
                           "DEFAULT_MACRO FANOUT_EXPRESSION ", "DEFAULT_MACRO GEOJSON_WRITE_BBOX No"};
        // POSTGIS_CONNECTION_GRP gets no line of its own. Its two members join host and port in
        // DATASET_GRP, which also takes over its prompt and its OPTIONAL. POSTGIS_FETCH is in no
        // such group and goes to ZYV_GROUP0.
        QTest::newRow("database reader, its connection group is the dataset's")
            << "database"
            << QStringList{"GUI OPTIONAL NAMEDGROUP DATASET_GRP "
                           "POSTGIS_DATASET%POSTGIS_HOST%POSTGIS_PORT%POSTGIS_NAMED_CONNECTION%POSTGIS_SCHEMA Prompt",
                           "GUI DISCLOSUREGROUP COORD_SYS_GRP COORDSYS Coordinate System",
                           "GUI DISCLOSUREGROUP ZYV_GROUP0 POSTGIS_FETCH Parameters",
                           "GUI NAMED_DB_CONNECTION POSTGIS_DATASET POSTGRES Connection",
                           "GUI OPTIONAL TEXT POSTGIS_HOST Prompt",
                           "GUI OPTIONAL INTEGER POSTGIS_PORT Prompt",
                           "GUI OPTIONAL TEXT POSTGIS_NAMED_CONNECTION Prompt",
                           "GUI OPTIONAL TEXT POSTGIS_SCHEMA Prompt",
                           "GUI OPTIONAL INTEGER POSTGIS_FETCH Prompt"}
            << QStringList{"DEFAULT_MACRO POSTGIS_DATASET gisdb",      "DEFAULT_MACRO POSTGIS_HOST localhost",
                           "DEFAULT_MACRO POSTGIS_PORT 5432",          "DEFAULT_MACRO POSTGIS_NAMED_CONNECTION ",
                           "DEFAULT_MACRO POSTGIS_SCHEMA public",      "DEFAULT_MACRO POSTGIS_FETCH 100"};
    }
    void lineLists()
    {
        QFETCH(QString, shape);
        QFETCH(QStringList, guiLines);
        QFETCH(QStringList, defaultLines);
        DatasetMgr* dataset = nullptr;
        if (shape == QLatin1String("csv")) {
            // The lines are made without opening a dialog, so the path need not exist although the
            // field is a FILENAME_MUSTEXIST.
            dataset = doc_->addReader(QStringLiteral("CSV"), QStringLiteral("/data/in.csv"));
            addDatasetParameter(dataset, QStringLiteral("CSV_SEPARATOR"), QStringLiteral("TEXT"), QStringLiteral(","));
            addDatasetParameter(dataset, QStringLiteral("CSV_SKIP"), QStringLiteral("INTEGER"), QStringLiteral("0"),
                                QStringLiteral("Zeta"));
            addDatasetParameter(dataset, QStringLiteral("CSV_ENCODING"), QStringLiteral("TEXT"), QStringLiteral("utf8"),
                                QStringLiteral("Alpha"));
            addDatasetParameter(dataset, QStringLiteral("CSV_QUOTE"), QStringLiteral("TEXT"), QStringLiteral("\""),
                                QStringLiteral("Zeta"));
            // Never shown here: the feature types to read, network authentication, other keywords' names.
            addDatasetParameter(dataset, QStringLiteral("CSV_FEATURE_TYPES"), QStringLiteral("TEXT"), QString());
            addDatasetParameter(dataset, QStringLiteral("CSV_NETWORK_AUTHENTICATION_TOKEN"), QStringLiteral("TEXT"),
                                QString());
            addDatasetParameter(dataset, QStringLiteral("OTHER"), QStringLiteral("TEXT"), QString());
        } else if (shape == QLatin1String("fanout")) {
            dataset = doc_->addWriter(QStringLiteral("GEOJSON"), QStringLiteral("/data/out/roads.geojson"));
            // Having this parameter is what makes the dialog offer fanout; addWriter() alone is
            // not relied on for it.
            addDatasetParameter(dataset, QStringLiteral("FANOUT_GROUP"), QStringLiteral("CHOICE YES%NO"), QStringLiteral("NO"));
            addDatasetParameter(dataset, QStringLiteral("FANOUT_EXPRESSION"), QStringLiteral("TEXT"), QString());
            addDatasetParameter(dataset, QStringLiteral("GEOJSON_WRITE_BBOX"), QStringLiteral("CHOICE Yes%No"),
                                QStringLiteral("No"));
        } else {
            dataset = doc_->addReader(QStringLiteral("POSTGIS"), QStringLiteral("gisdb"));
            addDatasetParameter(dataset, QStringLiteral("POSTGIS_HOST"), QStringLiteral("TEXT"), QStringLiteral("localhost"));
            addDatasetParameter(dataset, QStringLiteral("POSTGIS_PORT"), QStringLiteral("INTEGER"), QStringLiteral("5432"));
            // A group names its members in the GUI type, joined by %, so it needs no value.
            addDatasetParameter(dataset, QStringLiteral("POSTGIS_CONNECTION_GRP"),
                                QStringLiteral("DISCLOSUREGROUP POSTGIS_NAMED_CONNECTION%POSTGIS_SCHEMA"), QString());
            addDatasetParameter(dataset, QStringLiteral("POSTGIS_NAMED_CONNECTION"), QStringLiteral("TEXT"), QString());
            addDatasetParameter(dataset, QStringLiteral("POSTGIS_SCHEMA"), QStringLiteral("TEXT"), QStringLiteral("public"));
            addDatasetParameter(dataset, QStringLiteral("POSTGIS_FETCH"), QStringLiteral("INTEGER"), QStringLiteral("100"));
        }
        QList<QString> gui;
        QList<QString> defaults;
        QHash<QString, int> flags;
        QHash<QString, QString> initial;
        bool grouped = false;
        // Everything after the dataset is output: the GUI lines, the default lines, the flags and
        // raw values by parameter name, and whether the lines hold groups.
        TLDialogEditor::getEditDatasetParameterGuiLines(dataset, gui, defaults, flags, initial, grouped);
        // Blanks at either end of a line are not part of what is compared; blanks inside it are.
        for (QString& line : gui)
            line = line.trimmed();
        QCOMPARE(QStringList(gui), guiLines);
        QCOMPARE(QStringList(defaults), defaultLines);
        QVERIFY(grouped);
        // Every line shown is recorded with its raw value; nothing else is.
        QCOMPARE(initial.size(), defaultLines.size() - (shape == QLatin1String("fanout") ? 1 : 0));
        // FANOUT_DIR has a default line but no value in the dataset, so the fanout row has five
        // defaults and four recorded values. The csv row has five of each and the database row
        // six. Flags are recorded for as many names as values.
        QCOMPARE(flags.keys().size(), initial.size());
        // The dataset itself is recorded under its parameter name too, as CSV_DATASET with
        // /data/in.csv in the first row.
        QCOMPARE(initial.value(dataset->getDatasetParameterName()), dataset->dataset());
    }

    // Switching fanout on with an empty expression splits the dataset's path.
    void fanoutSplit_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("directory");
        QTest::addColumn<QString>("expression");
        // A last part with a suffix is taken as a file name: it becomes the expression, and the
        // folder before it the directory.
        QTest::newRow("file in a folder") << "/data/out/roads.shp" << "/data/out" << "roads.shp";
        // `out` has no suffix, so the whole path is the directory and no expression is left.
        QTest::newRow("folder") << "/data/out" << "/data/out" << "";
        // The directory is the root itself, not an empty text, although nothing stands before the
        // slash.
        QTest::newRow("file at the root") << "/roads.shp" << "/" << "roads.shp";
        // The path is cut at the last slash, so both suffixes stay with the name.
        QTest::newRow("two suffixes") << "/data/roads.geo.json" << "/data" << "roads.geo.json";
        QTest::newRow("empty") << "" << "" << "";
    }
    void fanoutSplit()
    {
        QFETCH(QString, path);
        QFETCH(QString, directory);
        QFETCH(QString, expression);
        QString splitDirectory;
        QString splitExpression;
        EditDatasetQueryView::splitFanoutPath(path, splitDirectory, splitExpression);
        QCOMPARE(splitDirectory, directory);
        QCOMPARE(splitExpression, expression);

        // The view does the same when fanout is switched on, and hides the dataset field meanwhile.
        const QStringList lines{QStringLiteral("DEFAULT_MACRO OUT_DATASET ") + path,
                                QStringLiteral("GUI OPTIONAL FILENAME OUT_DATASET Dataset"),
                                QStringLiteral("GUI OPTIONAL CHOICE FANOUT_GROUP YES%NO Fanout"),
                                QStringLiteral("GUI OPTIONAL TEXT FANOUT_EXPRESSION Expression"),
                                QStringLiteral("GUI OPTIONAL DIRNAME FANOUT_DIR Directory")};
        auto* form = new ui::param::model::Form(lines, nullptr, nullptr);
        EditDatasetQueryView view(*form, QStringLiteral("OUT_DATASET"), nullptr);
        // Fanout has no value yet and counts as off: the dataset field is shown and the directory
        // field hidden.
        QVERIFY(view.parameterNamed(QStringLiteral("FANOUT_DIR"))->isHiddenByView());
        QVERIFY(!view.parameterNamed(QStringLiteral("OUT_DATASET"))->isHiddenByView());
        // Setting the field's value is enough to make the view act. The expression is still empty
        // at this point, which is the condition for splitting the path.
        view.parameterNamed(QStringLiteral("FANOUT_GROUP"))->setToValue(QStringLiteral("YES"));
        QCOMPARE(form->toDict(false).value(QStringLiteral("FANOUT_DIR")), directory);
        QCOMPARE(form->toDict(false).value(QStringLiteral("FANOUT_EXPRESSION")), expression);
        // The two path fields take turns: with fanout on, the directory stands in for the dataset.
        QVERIFY(view.parameterNamed(QStringLiteral("OUT_DATASET"))->isHiddenByView());
        QVERIFY(!view.parameterNamed(QStringLiteral("FANOUT_DIR"))->isHiddenByView());
        view.parameterNamed(QStringLiteral("FANOUT_GROUP"))->setToValue(QStringLiteral("NO"));
        QVERIFY(!view.parameterNamed(QStringLiteral("OUT_DATASET"))->isHiddenByView());
    }

    // Confirmed changes are one step; the dialog's own fields never become dataset parameters.
    void confirmedChangesAreOneStep()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // Real files are needed, because the dialog's CSV_DATASET field accepts an existing file.
        const QString in = writeDatasetFile(folder, QStringLiteral("in.csv"));
        const QString other = writeDatasetFile(folder, QStringLiteral("other.csv"));
        DatasetMgr* csv = doc_->addReader(QStringLiteral("CSV"), in);
        addDatasetParameter(csv, QStringLiteral("CSV_SEPARATOR"), QStringLiteral("TEXT"), QStringLiteral(","));
        // Kept to compare with the names after the dialog, so that an added or lost parameter
        // shows up.
        const QStringList before = csv->parameterNames();
        answerDialog(QStringLiteral("Edit 'Comma Separated Value (CSV) [CSV]'"),
                            {{QStringLiteral("CSV_SEPARATOR"), QStringLiteral(";")},
                             {QStringLiteral("CSV_DATASET"), other}});
        TLDialogEditor editor(nullptr);
        // Asking for one parameter opens the dialog of the whole dataset, which is why the
        // dataset's path can be changed in the same go.
        QVERIFY(editor.editDatasetMgrParameter(csv, QStringLiteral("CSV_SEPARATOR")));
        QCOMPARE(QZYVInteraction::unexpected().size(), 0);
        QCOMPARE(csv->getParameterValue(QStringLiteral("CSV_SEPARATOR")), QStringLiteral(";"));
        QCOMPARE(csv->dataset(), other);
        QCOMPARE(csv->parameterNames(), before);
        // The separator and the dataset both changed, yet there is one entry on the stack, and the
        // undo() below restores both.
        QCOMPARE(stack().count(), 1);
        QCOMPARE(stack().undoText(), QStringLiteral("Changed Dataset 'Comma Separated Value (CSV) [CSV]' Parameters"));
        stack().undo();
        QCOMPARE(csv->getParameterValue(QStringLiteral("CSV_SEPARATOR")), QStringLiteral(","));
        QCOMPARE(csv->dataset(), in);

        answerDialog(QStringLiteral("Edit '"), {{QStringLiteral("CSV_SEPARATOR"), QStringLiteral("|")}},
                            QStringLiteral("Cancel"));
        // After Cancel the editor answers false and the value put into the form is dropped.
        QVERIFY(!editor.editDatasetParameters(csv, QString()));
        QCOMPARE(csv->getParameterValue(QStringLiteral("CSV_SEPARATOR")), QStringLiteral(","));
        // The one step was undone above and the cancelled dialog added none, so nothing is left to
        // undo.
        QCOMPARE(stack().undoText(), QString());
    }

    // After either dialog changed a dataset, the document's kept search lists it under its new values
    // and no longer under the old ones, without searching again.
    void keptSearchFollowsTheDialogs()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        DatasetMgr* csv = doc_->addReader(QStringLiteral("CSV"), writeDatasetFile(folder, QStringLiteral("in.csv")));
        // The value is a whole word, so that a text search can find the dataset by it.
        addDatasetParameter(csv, QStringLiteral("CSV_SEPARATOR"), QStringLiteral("TEXT"), QStringLiteral("tabstop"));
        doc_->addFeatureType(QStringLiteral("CSV"), QStringLiteral("roads"));
        doc_->addFeatureType(QStringLiteral("CSV"), QStringLiteral("rails"));
        const QString values = TLSuperDoc::searchGroupParameterValuesTitle();
        // Results are told apart by id. The dataset's is a fixed base plus the index of its
        // keyword in the document, so index 2 would give 60000002.
        const unsigned long long id = 60000000 + doc_->keywordIdx(csv->keyword());
        // Looks for the dataset among the results kept from the last search(), in the group for
        // parameter values. It does not search itself, so when its answer changes without a
        // search() in between, the dialog brought that about.
        auto listed = [&] {
            zyv::pellox_rest_api::IndexResultSet results;
            doc_->searchResultsForContext(results, values);
            for (int i = 0; i < results.numObjects(); ++i)
                if (results.objectAtIndex(i).id() == id)
                    return true;
            return false;
        };
        TLDialogEditor editor(nullptr);

        doc_->search(QStringLiteral("tabstop"));
        QVERIFY(listed());
        answerDialog(QStringLiteral("Edit '"), {{QStringLiteral("CSV_SEPARATOR"), QStringLiteral("semicolon")}});
        QVERIFY(editor.editDatasetMgrParameter(csv, QStringLiteral("CSV_SEPARATOR")));
        // The kept search is still the one for "tabstop", which the dataset no longer holds.
        QVERIFY(!listed());
        doc_->search(QStringLiteral("semicolon"));
        QVERIFY(listed());

        // The feature types to read: a name chosen is found, one dropped no longer.
        doc_->search(QStringLiteral("roads"));
        // A feature type named roads exists, but the name is not yet a parameter value of the
        // dataset, so this group does not list it.
        QVERIFY(!listed());
        answerDialog(QStringLiteral("Select Feature Types to Read"), {{QStringLiteral("roads"), QStringLiteral("Yes")}});
        QVERIFY(editor.editFeatureTypesToReadParameter(csv));
        // No new search was made: choosing roads put the name into the dataset's list of types,
        // and the kept results followed.
        QVERIFY(listed());
        answerDialog(QStringLiteral("Select Feature Types to Read"),
                     {{QStringLiteral("roads"), QStringLiteral("No")}, {QStringLiteral("rails"), QStringLiteral("Yes")}});
        QVERIFY(editor.editFeatureTypesToReadParameter(csv));
        // The search is still for roads. The dataset now reads rails instead, so it has to drop
        // out of the results.
        QVERIFY(!listed());
        QCOMPARE(QZYVInteraction::unexpected().size(), 0);
    }

    // A dataset bound to a user parameter: a literal value changes the user parameter, and the dataset
    // keeps its reference.
    void boundDatasetEditsTheUserParameter()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString a = writeDatasetFile(folder, QStringLiteral("a.csv"));
        const QString b = writeDatasetFile(folder, QStringLiteral("b.csv"));
        GlobalParameterMgr* globals = doc_->globalParameterManager();
        TLParameterDef source;
        source.name = QStringLiteral("SourceDataset");
        source.guiType = QStringLiteral("FILENAME");
        // Added before the reader whose dataset refers to it by name.
        globals->addParameter(source, a);
        DatasetMgr* csv = doc_->addReader(QStringLiteral("CSV"), QStringLiteral("$(SourceDataset)"));
        // The literal path goes into the dataset's field, in place of the reference it stands on.
        answerDialog(QStringLiteral("Edit '"), {{QStringLiteral("CSV_DATASET"), b}});
        TLDialogEditor editor(nullptr);
        QVERIFY(editor.editDatasetParameters(csv, QString()));
        QCOMPARE(csv->dataset(), QStringLiteral("$(SourceDataset)"));
        QCOMPARE(globals->getParameterValue(QStringLiteral("SourceDataset")), b);
        // The change to the user parameter is a step on the same stack, so the undo() below gives
        // back the first path.
        QCOMPARE(stack().count(), 1);
        stack().undo();
        QCOMPARE(globals->getParameterValue(QStringLiteral("SourceDataset")), a);
    }

    // Fanout on (any letter case) stores the fanout directory as the dataset; an empty expression turns it off.
    void fanoutConfirmed_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("dataset");
        QTest::addColumn<QString>("storedGroup");
        // Lower case switches fanout on and is stored as typed, not turned into YES.
        QTest::newRow("on, lower case") << "yes" << "roads.geojson" << "/data/fan" << "yes";
        // The directory is still stored as the dataset, while the group goes back to NO because
        // there is no expression.
        QTest::newRow("on without an expression") << "YES" << "" << "/data/fan" << "NO";
        // With fanout off the directory entered below is ignored and the dataset keeps its path.
        QTest::newRow("off") << "NO" << "" << "/data/out/roads.geojson" << "NO";
    }
    void fanoutConfirmed()
    {
        QFETCH(QString, group);
        QFETCH(QString, expression);
        QFETCH(QString, dataset);
        QFETCH(QString, storedGroup);
        DatasetMgr* geo = doc_->addWriter(QStringLiteral("GEOJSON"), QStringLiteral("/data/out/roads.geojson"));
        // TEXT here, where other tests use CHOICE YES%NO, so that the field can take the
        // lower-case spelling of the first row.
        addDatasetParameter(geo, QStringLiteral("FANOUT_GROUP"), QStringLiteral("TEXT"), QStringLiteral("NO"));
        addDatasetParameter(geo, QStringLiteral("FANOUT_EXPRESSION"), QStringLiteral("TEXT"), QString());
        answerDialog(QStringLiteral("Edit '"), {{QStringLiteral("FANOUT_GROUP"), group},
                                                      {QStringLiteral("FANOUT_EXPRESSION"), expression},
                                                      {QStringLiteral("FANOUT_DIR"), QStringLiteral("/data/fan")}});
        TLDialogEditor editor(nullptr);
        QVERIFY(editor.editDatasetParameters(geo, QString()));
        QCOMPARE(QZYVInteraction::unexpected().size(), 0);
        QCOMPARE(geo->dataset(), dataset);
        QCOMPARE(geo->getParameterValue(QStringLiteral("FANOUT_GROUP")), storedGroup);
        // The directory's value went into the dataset or was dropped; the field itself belongs to
        // the dialog and must not become a parameter.
        QVERIFY(!geo->hasParameter(QStringLiteral("FANOUT_DIR")));
    }

    // Opening the dialog on a fanout parameter starts with fanout on.
    void openedOnFanoutStartsOn()
    {
        DatasetMgr* geo = doc_->addWriter(QStringLiteral("GEOJSON"), QStringLiteral("/data/out/roads.geojson"));
        // The stored value is NO, so the YES found below can come from nothing but opening the
        // view on FANOUT_EXPRESSION.
        addDatasetParameter(geo, QStringLiteral("FANOUT_GROUP"), QStringLiteral("CHOICE YES%NO"), QStringLiteral("NO"));
        addDatasetParameter(geo, QStringLiteral("FANOUT_EXPRESSION"), QStringLiteral("TEXT"), QString());
        QHash<QString, QString> initial;
        QHash<QString, int> flags;
        bool grouped = false;
        TLDialogEditor editor(nullptr);
        // No dialog takes the view here, so the test owns it and deletes it through the pointer.
        std::unique_ptr<QZYVQueryView> view(
            editor.createDatasetParametersView(geo, QStringLiteral("FANOUT_EXPRESSION"), initial, flags, grouped));
        // Switching fanout and splitting the path is the work of this derived view, so the values
        // checked below depend on getting it.
        QVERIFY(qobject_cast<EditDatasetQueryView*>(view.get()));
        QCOMPARE(view->form()->toDict(false).value(QStringLiteral("FANOUT_GROUP")), QStringLiteral("YES"));
        // The dataset's path /data/out/roads.geojson was split as in fanoutSplit(): the name
        // became the expression and /data/out the directory.
        QCOMPARE(view->form()->toDict(false).value(QStringLiteral("FANOUT_EXPRESSION")), QStringLiteral("roads.geojson"));
        QCOMPARE(view->form()->toDict(false).value(QStringLiteral("FANOUT_DIR")), QStringLiteral("/data/out"));
    }

    // The dialog's help: the format's parameter help, and with fanout a separator and the fanout help;
    // the view is built for a dialog.
    void helpList_data()
    {
        QTest::addColumn<bool>("fanout");
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("no fanout") << false << QStringList{QStringLiteral("'CSV' Parameter Help")};
        // The separator is an entry like the others, with "_" in place of both its context and its
        // caption, so the list has three entries.
        QTest::newRow("fanout") << true
                                << QStringList{QStringLiteral("'GEOJSON' Parameter Help"), QStringLiteral("_"),
                                               QStringLiteral("Dataset Fanout Help")};
    }
    void helpList()
    {
        QFETCH(bool, fanout);
        QFETCH(QStringList, captions);
        DatasetMgr* dataset = nullptr;
        if (fanout) {
            dataset = doc_->addWriter(QStringLiteral("GEOJSON"), QStringLiteral("/data/out/roads.geojson"));
            addDatasetParameter(dataset, QStringLiteral("FANOUT_GROUP"), QStringLiteral("CHOICE YES%NO"), QStringLiteral("NO"));
            addDatasetParameter(dataset, QStringLiteral("FANOUT_EXPRESSION"), QStringLiteral("TEXT"), QString());
        } else {
            // No fanout parameters are added, so the list holds nothing but the format's own help.
            dataset = doc_->addReader(QStringLiteral("CSV"), QStringLiteral("/data/in.csv"));
        }
        QHash<QString, QString> initial;
        QHash<QString, int> flags;
        bool grouped = false;
        TLDialogEditor editor(nullptr);
        std::unique_ptr<QZYVQueryView> view(editor.createDatasetParametersView(dataset, QString(), initial, flags, grouped));
        QVERIFY(view->fitToContents);
        // Kept by value, because `view` is null after the release() below and can no longer be
        // asked.
        const QList<std::pair<QString, QString>> entries = view->helpEntries();
        QStringList shown;
        for (const auto& entry : entries)
            shown.append(entry.second);
        QCOMPARE(shown, captions);
        if (fanout) {
            QCOMPARE(entries.at(1).first, QStringLiteral("_"));
            QCOMPARE(entries.at(2).first, QStringLiteral("tl_dataset_mgr"));
        }
        // The dialog over the view offers the same list.
        QZYVQueryDialog dialog(view.release());
        // The order of the entries counts as well, since whole lists are compared.
        QCOMPARE(dialog.helpContexts(), entries);
    }

    // The dialog knows the parameter it was opened for (the dataset when none is named), gives its
    // field the focus, opening the folded group around it; top-level groups open folded.
    void openedFor_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("openedFor");
        // Without a name the dialog falls back on the dataset's own parameter.
        QTest::newRow("whole dataset") << QString() << QStringLiteral("CSV_DATASET");
        QTest::newRow("one parameter") << QStringLiteral("CSV_SEPARATOR") << QStringLiteral("CSV_SEPARATOR");
    }
    void openedFor()
    {
        QFETCH(QString, name);
        QFETCH(QString, openedFor);
        DatasetMgr* csv = doc_->addReader(QStringLiteral("CSV"), QStringLiteral("/data/in.csv"));
        addDatasetParameter(csv, QStringLiteral("CSV_SEPARATOR"), QStringLiteral("TEXT"), QStringLiteral(","));
        // A failed check inside the handler leaves the handler but not the test function. This
        // flag is set at the handler's end and tested outside, so a dialog that never opened is
        // noticed too.
        bool checked = false;
        paramsfixture::answerDialogWith(QStringLiteral("Edit '"), QStringLiteral("Cancel"), [&](QDialog& dialog) {
            auto* query = qobject_cast<QZYVQueryDialog*>(&dialog);
            QVERIFY(query);
            QCOMPARE(query->openedFor, openedFor);
            // The separator has no label, so it belongs to the general group ZYV_GROUP0, as in
            // lineLists().
            auto* group = qobject_cast<QZYVParameterGroup*>(query->view()->parameterNamed(QStringLiteral("ZYV_GROUP0")));
            QVERIFY(group && group->isExpandable());
            // Looked at before show(), because giving the field the focus may open the group.
            QVERIFY(!group->isExpanded());
            // Shown by hand so that the focus settles while the handler can look at it, and hidden
            // again before the scripted answer is given.
            query->show();
            QZYVParameter* field = query->view()->parameterNamed(openedFor);
            QVERIFY(field);
            // The focus may sit on a widget inside the field, so a descendant counts as well as
            // the field itself.
            QVERIFY(query->focusWidget() == field || field->isAncestorOf(query->focusWidget()));
            // Focusing the separator opens its group; the dataset is outside it.
            QCOMPARE(group->isExpanded(), openedFor == QLatin1String("CSV_SEPARATOR"));
            query->hide();
            checked = true;
        });
        TLDialogEditor editor(nullptr);
        QVERIFY(!editor.editDatasetParameters(csv, name));
        QVERIFY(checked);
    }

    // A dataset's connection texts: format, dataset, and the connection parameters it carries, the
    // password left out; the feature-types dialog of a user parameter receives them.
    void connectionTexts()
    {
        DatasetMgr* db = doc_->addReader(QStringLiteral("POSTGIS"), QStringLiteral("gis db"));
        addDatasetParameter(db, QStringLiteral("POSTGIS_HOST"), QStringLiteral("TEXT"), QStringLiteral("db host"));
        addDatasetParameter(db, QStringLiteral("POSTGIS_PORT"), QStringLiteral("INTEGER"), QStringLiteral("5432"));
        // Given so that the test can show it is left out of the connection text.
        addDatasetParameter(db, QStringLiteral("POSTGIS_PASSWORD"), QStringLiteral("PASSWORD"), QStringLiteral("secret"));
        addDatasetParameter(db, QStringLiteral("POSTGIS_FETCH"), QStringLiteral("INTEGER"), QStringLiteral("100"));
        QString format, dataset, connection;
        db->getConnectionParameters(format, dataset, connection);
        QCOMPARE(format, QStringLiteral("POSTGIS"));
        // The dataset comes back as it is, with its blank, unlike the values in the connection
        // text below.
        QCOMPARE(dataset, QStringLiteral("gis db"));
        // The text is a row of names and values without the POSTGIS_ prefix. Blanks separate the
        // parts, so a blank inside a value is encoded: `db host` becomes `db<space>host`.
        // POSTGIS_FETCH is not a connection parameter and does not appear.
        QCOMPARE(connection, QStringLiteral("HOST db<space>host PORT 5432"));

        GlobalParameterMgr* globals = doc_->globalParameterManager();
        TLParameterDef types;
        types.name = QStringLiteral("DbTypes");
        globals->addParameter(types, QString());
        // The reference ties the dataset's feature types to the user parameter, which is the case
        // this dialog is for.
        addDatasetParameter(db, db->getFeatureTypesToReadParameterName(), QStringLiteral("TEXT"), QStringLiteral("$(DbTypes)"));
        // A copy of the definition, handed to the dialog as the one to edit.
        ui::param::def::Parameter parameter = *globals->getParameterDefinition(QStringLiteral("DbTypes"));
        QStringList passed;
        paramsfixture::answerDialogWith(QStringLiteral("Feature Types to Read"), QStringLiteral("Cancel"), [&](QDialog& dialog) {
            // If another kind of dialog turns up, `passed` stays empty and the comparison below
            // fails.
            if (auto* types = qobject_cast<QZYVFeatureTypesToReadDlg*>(&dialog))
                passed = types->connectionTexts();
        });
        QVERIFY(!doFeatureTypesToReadEditDialog(globals, db, parameter));
        // The order is format, dataset, connection, the same three texts that
        // getConnectionParameters() gave.
        QCOMPARE(passed, (QStringList{format, dataset, connection}));
    }

    // A static list of feature types to read: candidates from the workspace, names stored encoded and
    // ticked again on reopening; Cancel answers false and changes nothing.
    void featureTypesToRead()
    {
        DatasetMgr* csv = doc_->addReader(QStringLiteral("CSV"), QStringLiteral("/data/in.csv"));
        doc_->addFeatureType(QStringLiteral("CSV"), QStringLiteral("roads"));
        // The blank in the name is there to show how names are encoded when stored.
        doc_->addFeatureType(QStringLiteral("CSV"), QStringLiteral("rail lines"));
        TLDialogEditor editor(nullptr);
        answerDialog(QStringLiteral("Select Feature Types to Read"), {{QStringLiteral("rail lines"), QStringLiteral("Yes")}});
        // This name leads to the dialog for feature types rather than to the dataset's own dialog;
        // the answer queued above would not match the latter.
        QVERIFY(editor.editDatasetMgrParameter(csv, QStringLiteral("FEATURE_TYPES")));
        QCOMPARE(QZYVInteraction::unexpected().size(), 0);
        // The form lists both types of the workspace; roads was not ticked by the answer and so
        // reads No.
        QCOMPARE(QZYVInteraction::last().values.value(QStringLiteral("roads")).toString(), QStringLiteral("No"));
        // Stored encoded, so that the blank in `rail lines` cannot be taken for the gap between
        // two names.
        QCOMPARE(csv->getParameterValue(csv->getFeatureTypesToReadParameterName()), QStringLiteral("rail<space>lines"));
        QCOMPARE(stack().undoText(), QStringLiteral("Edit Feature Types to Read"));

        answerDialog(QStringLiteral("Select Feature Types to Read"), {}, QStringLiteral("Cancel"));
        QVERIFY(!editor.editFeatureTypesToReadParameter(csv));
        // The stored `rail<space>lines` was decoded and matched to its candidate, which is
        // therefore ticked although this answer set no values.
        QCOMPARE(QZYVInteraction::last().values.value(QStringLiteral("rail lines")).toString(), QStringLiteral("Yes"));
        // Still the single step of the first dialog.
        QCOMPARE(stack().count(), 1);

        // The list the user last chose from comes first.
        csv->saveModifiedFeatureTypesList({QStringLiteral("bridges")}, {QStringLiteral("bridges")});
        answerDialog(QStringLiteral("Select Feature Types to Read"), {}, QStringLiteral("Cancel"));
        QVERIFY(!editor.editFeatureTypesToReadParameter(csv));
        // Once a list is saved, roads and rail lines from the workspace are no longer offered.
        QCOMPARE(QZYVInteraction::last().values.keys(), QStringList{QStringLiteral("bridges")});
    }

    // A user parameter standing for a reader's feature types: the dialog applies to it, and a static
    // list chosen there rewrites its definition (choices, list box, default, name made valid) and the
    // dataset's list; Cancel leaves the definition alone.
    void featureTypesToReadUserParameter()
    {
        DatasetMgr* csv = doc_->addReader(QStringLiteral("CSV"), QStringLiteral("/data/in.csv"));
        doc_->addFeatureType(QStringLiteral("CSV"), QStringLiteral("roads"));
        doc_->addFeatureType(QStringLiteral("CSV"), QStringLiteral("rail lines"));
        GlobalParameterMgr* globals = doc_->globalParameterManager();
        TLParameterDef types;
        types.name = QStringLiteral("ReadTypes");
        globals->addParameter(types, QString());
        addDatasetParameter(csv, csv->getFeatureTypesToReadParameterName(), QStringLiteral("TEXT"),
                            QStringLiteral("$(ReadTypes)"));
        // The dialog edits this copy, which lets the test compare it with `before` after Cancel.
        ui::param::def::Parameter parameter = *globals->getParameterDefinition(QStringLiteral("ReadTypes"));
        QVERIFY(globals->isParmFeatureTypesToRead(QStringLiteral("ReadTypes")));
        // No dataset is passed in, so the reader has to be found through its reference to
        // ReadTypes.
        QCOMPARE(supportsFeatureTypeTypesToReadDlg(globals, nullptr, parameter), csv);

        answerDialog(QStringLiteral("Feature Types to Read"), {}, QStringLiteral("Cancel"));
        const ui::param::def::Parameter before = parameter;
        QVERIFY(!doFeatureTypesToReadEditDialog(globals, csv, parameter));
        QVERIFY(parameter == before);

        // One answer fills two kinds of fields: the tick beside a feature type and the parameter's
        // name, given with a blank on purpose.
        answerDialog(QStringLiteral("Feature Types to Read"),
                            {{QStringLiteral("rail lines"), QStringLiteral("Yes")},
                             {QStringLiteral("name"), QStringLiteral("Read Types")}});
        QVERIFY(doFeatureTypesToReadEditDialog(globals, csv, parameter));
        QCOMPARE(QZYVInteraction::unexpected().size(), 0);
        QVERIFY(parameter.holds<ui::param::def::ListboxSettings>());
        // The blank is not valid in a parameter name and was replaced: `Read Types` became
        // `Read_Types`.
        QCOMPARE(parameter.name(), QStringLiteral("Read_Types"));
        QVERIFY(parameter.defaultValue());
        // The default holds the ticked type alone, encoded in the same way as in a dataset's own
        // list.
        QCOMPARE(parameter.defaultValue()->toString(), QStringLiteral("rail<space>lines"));
        QVERIFY(parameter.choiceSettings() && parameter.choiceSettings()->isUserDefined());
        // Both candidates stay as choices, roads too, although one was ticked.
        QCOMPARE(parameter.choiceSettings()->choiceList().size(), 2);
        QCOMPARE(parameter.literalType(), ui::param::def::Parameter::LiteralType::StringEncodedParts);
        // The dataset keeps the same two candidates, from which a later dialog would start, as the
        // end of featureTypesToRead() shows.
        QCOMPARE(csv->modifiedFeatureTypesList().size(), 2);
        // The dataset's own parameter was added as TEXT; its definition is now an encoded list
        // box.
        QVERIFY(csv->parameterDefinition(csv->getFeatureTypesToReadParameterName())->guiType.startsWith(
            QStringLiteral("LISTBOX_ENCODED ")));

        // A stand-alone parameter qualifies only with reader choices or as a list box.
        TLParameterDef alone;
        alone.name = QStringLiteral("Alone");
        globals->addParameter(alone, QString());
        ui::param::def::Parameter plain = *globals->getParameterDefinition(QStringLiteral("Alone"));
        // The dataset does not refer to this parameter, and passing csv in does not help while its
        // settings are plain.
        QCOMPARE(supportsFeatureTypeTypesToReadDlg(globals, csv, plain), nullptr);
        plain.setSettings(ui::param::def::ListboxSettings::makeDefault());
        // List box settings are enough to qualify, and the dataset passed in is the one that comes
        // back.
        QCOMPARE(supportsFeatureTypeTypesToReadDlg(globals, csv, plain), csv);
    }
};

ZYV_TEST_MAIN(TestDatasetParameters)
#include "tst_datasetparameters.moc"
