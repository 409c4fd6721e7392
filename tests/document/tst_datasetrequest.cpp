/*
 * Drives the document controller's dataset requests with scripted dialog answers and checks what
 * they leave in the workspace, on the undo stack, in the log and in the temporary folder. A test
 * queues its answers first, then makes the request, then waits in merged() before it looks at the
 * model, because the result arrives after the call has returned. The sample CSV, the temporary
 * folder and the record folder are shared by the tests of one run, while init() clears the queued
 * answers and the engine fault before each test and data row. Tests that add something also undo
 * it in several cases, to show that the request made a single step.
 */
#include "zyvtest.h"

#include "documentfixture.h"

#include "catalogue/formatutil.h"
#include "document/datasetrequeststate.h"
#include "prompter/qzyvformatdialog.h"
#include "toolkit/tempfiles.h"
#include "uicore/parsabletext.h"
#include "widgets/qzyvinteraction.h"
#include "wsmodel/datasetmgr.h"
#include "wsmodel/recordnodemgr.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsuperdocoperationstack.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace docfixture;

class TestDatasetRequest : public QObject
{
    Q_OBJECT

    QTemporaryDir data_;
    // Made the product's temporary folder in initTestCase(), so leftovers() looks in a folder
    // private to this run and an old workspace elsewhere cannot upset the checks.
    QTemporaryDir temp_;
    QTemporaryDir record_;

    // Copies of the sample data, so that the tests may add broken files beside them.
    QString roads() const { return data_.filePath(QStringLiteral("roads.csv")); }

    // Writes a file beside the sample data and returns its full path, or an empty string when it
    // cannot be opened. Opening with WriteOnly truncates, so a second call with the same name
    // replaces the content. The file is closed when f goes out of scope, before the caller hands
    // the path to a request.
    QString writeData(const QString& name, const QByteArray& bytes)
    {
        QFile f(data_.filePath(name));
        if (!f.open(QIODevice::WriteOnly))
            return QString();
        f.write(bytes);
        return f.fileName();
    }

    // Temporary workspaces left in the product's temporary folder.
    QStringList leftovers() const { return QDir(temp_.path()).entryList({QStringLiteral("*.zqw")}, QDir::Files); }

    // Parses the log as one JSON object per line, in file order, which
    // updateReaderLogsTheSummary() relies on when it looks at a heading's neighbours. A log that
    // cannot be opened gives an empty list. The text after the last newline is an empty piece and
    // is skipped; a line that is not a JSON object becomes an empty object, whose "text" reads as
    // an empty string.
    QList<QJsonObject> logLines() const
    {
        QList<QJsonObject> out;
        QFile f(record_.filePath(QStringLiteral("log.jsonl")));
        if (f.open(QIODevice::ReadOnly))
            for (const QByteArray& line : f.readAll().split('\n'))
                if (!line.isEmpty())
                    out.append(QJsonDocument::fromJson(line).object());
        return out;
    }

    // Builds an "Ok" answer for the format dialog whose title or text is given by match. The
    // dataset is inserted after the extra values are copied, so it wins if extra holds the same
    // key.
    static QZYVScriptedAnswer formatAnswer(const QString& match, const QString& dataset, const QVariantMap& extra = {})
    {
        QZYVScriptedAnswer answer;
        answer.match = match;
        answer.answer = QStringLiteral("Ok");
        answer.values = extra;
        answer.values.insert(QZYVFormatDialog::kDatasetParameter, dataset);
        return answer;
    }

    // Waits until the request in flight has been merged (its temporary workspace is gone).
    static bool merged(TLSuperDoc& doc)
    {
        // The wait runs the event loop, which lets the request proceed, and gives up with false
        // after 20 seconds. The state is read from the document anew at every poll. With no
        // request in flight the condition holds at once, so this must be called after the request
        // and proves nothing before it.
        return QTest::qWaitFor([&doc] { return DatasetRequestState(doc).temporaryWorkspace().isEmpty(); }, 20000);
    }

private slots:
    void initTestCase()
    {
        // Has to come before the first request, since the temporary workspaces are looked for in
        // this folder.
        QVERIFY(vxk::setZyvTempDir(temp_.path()));
        qputenv("ZYV_TEST_RECORD", record_.path().toLocal8Bit());
        loadCatalogue();
        // The formats are loaded from the source tree's catalogue after the folders are set; the
        // requests below name formats such as CSV that must be known by then.
        ui::param::model::FormatUtil::instance().setFolders(zyvtest::sourceDir() + QStringLiteral("/data/catalogue"),
                                                            QString());
        ui::param::model::FormatUtil::instance().loadFormats();
        // QFile::copy() does not overwrite, which is no hindrance here because data_ is a fresh
        // folder. The tests then read the copy, never the file in the source tree.
        QVERIFY(QFile::copy(zyvtest::sourceDir() + QStringLiteral("/examples/data/roads.csv"), roads()));
    }
    void init()
    {
        // Qt Test calls init() before each row of a data-driven test too, so answers left over
        // from one row cannot be taken by the next.
        resetInteractions();
        // The variable belongs to the process, so the fault set by the "engine fault" row would
        // otherwise still act on the rows and tests after it.
        qunsetenv("ZYV_ENGINE_FAULT");
    }

    // Add Reader of a CSV: the format guessed, the engine reads it, the reader with its feature type and
    // settings appears as one undo step named after the feature type; undo and redo; the temporary
    // workspace is gone.
    void addReaderThroughTheEngine()
    {
        Controlled c;
        TLMainDoc* main = c.doc->mainDocument();
        QZYVInteraction::pushAnswer(formatAnswer(QStringLiteral("Add Reader"), roads(), {{QStringLiteral("SEPARATOR"), QStringLiteral(",")}}));
        QString format;
        QString chosen;
        QList<QString> directives;
        // The call fills format, chosen and directives for the caller, but the reader itself is
        // only looked for once merged() has returned true.
        QVERIFY(c.controller->getDatasetWithDirectives(main, roads(), QStringLiteral("READER"), true, format, chosen,
                                                       directives));
        QVERIFY(merged(*c.doc));
        QCOMPARE(QZYVInteraction::unexpected().size(), 0);
        QCOMPARE(format, QStringLiteral("CSV"));
        QCOMPARE(chosen, roads());
        // The directives are checked by position, so an entry added ahead of IDLIST breaks this
        // test even if every name is still there.
        QCOMPARE(directives.at(0), QStringLiteral("RUNTIME_MACROS"));
        QCOMPARE(directives.at(8), QStringLiteral("IDLIST"));
        QCOMPARE(main->readers().size(), 1);
        // Kept as a string of its own because it is needed after the undo has taken the reader
        // away: the redo must bring the reader back under the same keyword, not under a new one.
        const QString keyword = main->readers().first();
        DatasetMgr* reader = main->datasetMgr(keyword);
        QCOMPARE(reader->getFormatName(), QStringLiteral("CSV"));
        QVERIFY(reader->dataset().contains(QStringLiteral("roads.csv")));
        // The setting is stored under a name made for this reader's keyword, so the plain name
        // SEPARATOR has to be translated first.
        QCOMPARE(reader->getParameterValue(reader->getKeywordSpecificParameterName(QStringLiteral("SEPARATOR"))),
                 QStringLiteral(","));
        QVERIFY(main->readerGenDirectives(keyword).contains(QStringLiteral("SEPARATOR")));
        const QList<TLRecordNode*> types = main->recordNodeMgr()->getList(keyword);
        QCOMPARE(types.size(), 1);
        QCOMPARE(types.first()->name(), QStringLiteral("roads"));
        QCOMPARE(c.doc->operationStack().count(), 1);
        QCOMPARE(c.doc->operationStack().undoText(), QStringLiteral("Create Reader 'roads'"));
        QVERIFY(leftovers().isEmpty());

        // One undo must remove the reader and its feature type together; if they were separate
        // steps, one of the two lists would still have an entry.
        c.doc->operationStack().undo();
        QVERIFY(main->readers().isEmpty());
        QVERIFY(main->recordNodeMgr()->getList().isEmpty());
        c.doc->operationStack().redo();
        QCOMPARE(main->readers(), QStringList{keyword});
        QCOMPARE(main->recordNodeMgr()->getList(keyword).size(), 1);
    }

    // Cancelled: nothing is generated, the request is cleared, the directives stay as they were.
    void cancelledRequest()
    {
        Controlled c;
        // Two requests follow this single push, and the count of recorded dialogs below expects
        // the dialog to have opened for both.
        QZYVInteraction::pushAnswer(QStringLiteral("Add Writer"), QStringLiteral("Cancel"), true);
        QString format = QStringLiteral("GEOJSON");
        QString chosen;
        // The list starts with content that no request would produce, so a cancelled request that
        // cleared or replaced it would show.
        QList<QString> directives{QStringLiteral("KEEP"), QStringLiteral("1")};
        QVERIFY(!c.controller->getDatasetWithDirectives(c.doc->mainDocument(), QString(), QStringLiteral("WRITER"), false,
                                                        format, chosen, directives));
        QCOMPARE(directives.size(), 2);
        // The same cancel through the shorter entry point. A cancelled request returns false, and
        // the test goes on without merged() and looks at the workspace directly.
        QVERIFY(!c.controller->getDataset(c.doc->mainDocument(), QString(), QStringLiteral("WRITER"), false));
        QVERIFY(c.doc->mainDocument()->writers().isEmpty());
        QCOMPARE(recordsWith(QStringLiteral("Add Writer")).size(), 2);
        QVERIFY(c.doc->userInteractionState().values.isEmpty());
        QVERIFY(leftovers().isEmpty());
    }

    // A failing generation or bad data: the log line, the merge's error box, the workspace unchanged and
    // the temporary workspace removed.
    void failedGeneration_data()
    {
        // The fault column does double duty: "fail" makes the engine fail on good data, "missing"
        // means that no file is written, and an empty string leaves the failure to the data
        // itself.
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("fault");
        QTest::newRow("engine fault") << QByteArray("a,b\n1,2\n") << "fail";
        // The last row has one value under a header of two columns.
        QTest::newRow("ragged rows") << QByteArray("a,b\n1,2\n3\n") << "";
        // This file exists with no bytes in it, unlike the next row's, which is never created.
        QTest::newRow("empty data") << QByteArray("") << "";
        QTest::newRow("missing data") << QByteArray() << "missing";
    }
    void failedGeneration()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, fault);
        QString path = data_.filePath(QStringLiteral("missing.csv"));
        // The row's tag makes the file name, with spaces replaced: "ragged rows" is written to
        // bad_ragged_rows.csv. Rows therefore do not overwrite each other's files.
        if (fault != QLatin1String("missing"))
            path = writeData(QStringLiteral("bad_%1.csv").arg(QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'))), data);
        // Set before the request is made, so that it is in the environment when the engine is
        // asked to generate.
        if (fault == QLatin1String("fail"))
            qputenv("ZYV_ENGINE_FAULT", "fail");
        Controlled c;
        QZYVInteraction::pushAnswer(formatAnswer(QStringLiteral("Add Reader"), path));
        // The second answer is for the error box that the merge shows; it must be queued now,
        // because the box opens while merged() is running the event loop.
        QZYVInteraction::pushAnswer(QStringLiteral("An error occurred while creating the workspace"), QStringLiteral("Ok"));
        // The request is still accepted, as the dialog was answered with Ok. The failure comes
        // later and is seen in the error box, the log and the unchanged workspace, not in this
        // return value.
        QVERIFY(c.controller->getDataset(c.doc->mainDocument(), path, QStringLiteral("READER"), true));
        QVERIFY(merged(*c.doc));
        QVERIFY(c.doc->mainDocument()->readers().isEmpty());
        QCOMPARE(c.doc->operationStack().count(), 0);
        QCOMPARE(recordsWith(QStringLiteral("An error occurred while creating the workspace")).size(), 1);
        bool logged = false;
        for (const QJsonObject& line : logLines())
            logged = logged || line.value(QStringLiteral("text")).toString() == QLatin1String("Workspace generation failed.");
        QVERIFY(logged);
        QVERIFY(leftovers().isEmpty());
    }

    // A new writer whose schema comes from Import, with the import's dialog cancelled: no writer, no step.
    void writerWithNothingImported()
    {
        Controlled c;
        QZYVInteraction::pushAnswer(formatAnswer(QStringLiteral("Add Writer"), data_.filePath(QStringLiteral("out.csv")),
                                                 {{QZYVFormatDialog::kFormatParameter, QStringLiteral("CSV")},
                                                  {QZYVFormatDialog::kSchemaChoiceParameter, QZYVFormatDialog::kSchemaChoiceImport}}));
        // Answers are told apart by their match text: the first is for the writer's own dialog,
        // this one for the import that follows from the schema choice.
        QZYVInteraction::pushAnswer(QStringLiteral("Import Writer Feature Types"), QStringLiteral("Cancel"));
        // True although the import is cancelled, since it is the Add Writer dialog that decides
        // the return value here.
        QVERIFY(c.controller->getDataset(c.doc->mainDocument(), QString(), QStringLiteral("WRITER"), false));
        QVERIFY(merged(*c.doc));

        // Shows that the import dialog did open, so the missing writer below comes from its
        // cancellation and not from an import that was never started.
        QCOMPARE(recordsWith(QStringLiteral("Import Writer Feature Types")).size(), 1);
        QVERIFY(c.doc->mainDocument()->writers().isEmpty());
        QCOMPARE(c.doc->operationStack().count(), 0);
    }

    // A new writer whose schema comes from Import of a CSV: the writer with the imported feature type,
    // one step.
    void writerWithImportedFeatureType()
    {
        Controlled c;
        // The writer's dataset is out.csv, which no test creates; the schema comes from the CSV
        // named in the next answer.
        QZYVInteraction::pushAnswer(formatAnswer(QStringLiteral("Add Writer"), data_.filePath(QStringLiteral("out.csv")),
                                                 {{QZYVFormatDialog::kFormatParameter, QStringLiteral("CSV")},
                                                  {QZYVFormatDialog::kSchemaChoiceParameter, QZYVFormatDialog::kSchemaChoiceImport}}));
        QZYVInteraction::pushAnswer(formatAnswer(QStringLiteral("Import Writer Feature Types"), roads(),
                                                 {{QZYVFormatDialog::kFormatParameter, QStringLiteral("CSV")}}));
        QVERIFY(c.controller->getDataset(c.doc->mainDocument(), QString(), QStringLiteral("WRITER"), false));
        QVERIFY(merged(*c.doc));
        TLMainDoc* main = c.doc->mainDocument();
        QCOMPARE(main->writers().size(), 1);
        const QList<TLRecordNode*> types = main->recordNodeMgr()->getList(main->writers().first());
        QCOMPARE(types.size(), 1);
        // The feature type takes its name from the imported roads.csv, not from the writer's
        // out.csv.
        QCOMPARE(types.first()->name(), QStringLiteral("roads"));
        QCOMPARE(c.doc->operationStack().count(), 1);
        c.doc->operationStack().undo();
        QVERIFY(main->writers().isEmpty());
    }

    // A new writer whose attributes are defined automatically or by hand: the feature-type dialog opens on
    // its first feature type; accepted, its edit is part of the one "Create Writer" step (nothing else on
    // the stack); cancelled, neither writer nor step is left.
    void writerSchemaEditedInTheFeatureTypeDialog_data()
    {
        // In the definition column 0 and 1 are the values expected of attributeDefinition(), for
        // automatic and manual; -1 means that no writer is expected at all.
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("definition");
        // Automatic attributes take the geometry from the data, not from the definition (0); manual ones
        // leave that to the format (-1, unset). Either way the format's default geometry is shown.
        QTest::addColumn<int>("usesGeometryDefinition");
        QTest::newRow("automatic, accepted") << QZYVFormatDialog::kSchemaChoiceAutomatic << "Ok" << 0 << 0;
        QTest::newRow("manual, accepted") << QZYVFormatDialog::kSchemaChoiceManual << "Ok" << 1 << -1;
        // The last -1 is not looked at, because the test returns before the geometry checks when
        // definition is negative.
        QTest::newRow("manual, cancelled") << QZYVFormatDialog::kSchemaChoiceManual << "Cancel" << -1 << -1;
    }
    void writerSchemaEditedInTheFeatureTypeDialog()
    {
        QFETCH(QString, choice);
        QFETCH(QString, answer);
        QFETCH(int, definition);
        QFETCH(int, usesGeometryDefinition);
        Controlled c;
        QZYVInteraction::pushAnswer(formatAnswer(QStringLiteral("Add Writer"), data_.filePath(QStringLiteral("out.csv")),
                                                 {{QZYVFormatDialog::kFormatParameter, QStringLiteral("CSV")},
                                                  {QZYVFormatDialog::kSchemaChoiceParameter, choice}}));
        // Built by hand instead of with formatAnswer(), which would add a dataset value and fix
        // the answer to "Ok", while this one needs a name and the row's own answer.
        QZYVScriptedAnswer edit;
        edit.match = QStringLiteral("Feature Type");
        edit.answer = answer;
        edit.values = {{QStringLiteral("NAME"), QStringLiteral("parcels")}};
        QZYVInteraction::pushAnswer(edit);
        QVERIFY(c.controller->getDataset(c.doc->mainDocument(), QString(), QStringLiteral("WRITER"), false));
        QVERIFY(merged(*c.doc));
        QCOMPARE(recordsWith(QStringLiteral("Feature Type")).size(), 1);
        QCOMPARE(QZYVInteraction::unexpected().size(), 0);
        TLMainDoc* main = c.doc->mainDocument();
        // The cancelled row ends here: the writer was already accepted in the first dialog, so the
        // cancel in the second must take back the writer, its feature type and the step.
        if (definition < 0) {
            QVERIFY(main->writers().isEmpty());
            QVERIFY(main->recordNodeMgr()->getList().isEmpty());
            QCOMPARE(c.doc->operationStack().count(), 0);
            return;
        }
        QCOMPARE(main->writers().size(), 1);
        const QList<TLRecordNode*> types = main->recordNodeMgr()->getList(main->writers().first());
        QCOMPARE(types.size(), 1);
        QCOMPARE(types.first()->name(), QStringLiteral("parcels"));
        QCOMPARE(types.first()->attributeDefinition(), definition);
        // The two checks together tell three states apart. With 0 the value must be present and
        // false; with -1 it must be absent, and value_or(false) then gives false, equal to -1 ==
        // 1. A present false in the manual row would pass the second check but fail the first.
        QCOMPARE(types.first()->usesGeometryDefinition().has_value(), usesGeometryDefinition >= 0);
        QCOMPARE(types.first()->usesGeometryDefinition().value_or(false), usesGeometryDefinition == 1);
        QCOMPARE(types.first()->geomString(QStringLiteral("zyv_geometry"), true), QStringLiteral("csv_point"));
        QVERIFY(!types.first()->autoFanout());
        QCOMPARE(c.doc->operationStack().count(), 1);
        QCOMPARE(c.doc->operationStack().undoText(), QStringLiteral("Create Writer 'parcels'"));
        c.doc->operationStack().undo();
        QVERIFY(main->writers().isEmpty());
        QVERIFY(main->recordNodeMgr()->getList().isEmpty());
        c.doc->operationStack().redo();
        // The name typed in the dialog must come back with the redo, which shows that the edit is
        // part of the step and not applied after it.
        QCOMPARE(main->recordNodeMgr()->getList(main->writers().value(0)).value(0)->name(), QStringLiteral("parcels"));
    }

    // A new dynamic writer gets its first feature type without a dialog: its schema comes from the
    // readers, or from the first feature when the workspace has none; one step, undone as one.
    void dynamicWriterTakesItsSchemaFromTheReaders_data()
    {
        QTest::addColumn<bool>("withReader");
        QTest::newRow("no reader") << false;
        QTest::newRow("one reader") << true;
    }
    void dynamicWriterTakesItsSchemaFromTheReaders()
    {
        QFETCH(bool, withReader);
        Controlled c;
        TLMainDoc* main = c.doc->mainDocument();
        // The reader is added straight to the model, not through a request. It adds no undo step
        // of its own, so the stack count below is 1 in both rows.
        const QString reader = withReader ? main->addReader(QStringLiteral("CSV"), roads())->keyword() : QString();
        QZYVInteraction::pushAnswer(formatAnswer(QStringLiteral("Add Writer"), data_.filePath(QStringLiteral("out.csv")),
                                                 {{QZYVFormatDialog::kFormatParameter, QStringLiteral("CSV")},
                                                  {QZYVFormatDialog::kSchemaChoiceParameter, QZYVFormatDialog::kSchemaChoiceDynamic}}));
        QVERIFY(c.controller->getDataset(main, QString(), QStringLiteral("WRITER"), false));
        QVERIFY(merged(*c.doc));
        QCOMPARE(QZYVInteraction::unexpected().size(), 0);
        QCOMPARE(main->writers().size(), 1);
        const QList<TLRecordNode*> types = main->recordNodeMgr()->getList(main->writers().first());
        QCOMPARE(types.size(), 1);
        TLRecordNode* node = types.first();
        // The feature type must be dynamic and choose its schema sources automatically; its
        // attribute definition is then 2, beside the 0 and 1 of the automatic and manual choices.
        QVERIFY(node->dynamicSchemaEnabled());
        QVERIFY(node->dynamicSchemaAuto());
        QCOMPARE(node->attributeDefinition(), 2);
        // With a reader the source is that reader's keyword; without one the list still has an
        // entry, the fixed word for the first feature.
        QCOMPARE(node->schemaSources(),
                 withReader ? QList<QString>{reader} : QList<QString>{QStringLiteral("SCHEMA_FROM_FIRST_FEATURE")});
        QCOMPARE(c.doc->operationStack().count(), 1);
        c.doc->operationStack().undo();
        QVERIFY(main->writers().isEmpty());
    }

    // After a dataset was read in, a data-virtualization workspace's server record no longer asks for its
    // reader to be read again and keeps everything else; another workspace's record is left as it was.
    void dataVirtualizationRecordAfterReading_data()
    {
        // Both rows start from the same record with its refresh flag on; refreshAfter is what the
        // flag should be once the dataset has been read.
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("refreshAfter");
        QTest::newRow("data virtualization") << int(TLSuperDoc::DataVirtualization) << false;
        QTest::newRow("workspace") << int(TLSuperDoc::Workspace) << true;
    }
    void dataVirtualizationRecordAfterReading()
    {
        QFETCH(int, type);
        QFETCH(bool, refreshAfter);
        Controlled c;
        c.doc->setDocumentType(type);
        TLMainDoc* main = c.doc->mainDocument();
        // The fields are filled by position, so reordering the struct's members would silently
        // change which strings and flags are tested.
        ZYVCorvixMetadata::DataVirtualization record{QStringLiteral("https://corvix.example"), QStringLiteral("Repo"),
                                                     QStringLiteral("roads api"), roads(), QString(),
                                                     QStringLiteral("2"), true, true};
        main->setDataVirtualizationMetadata(record);
        QZYVInteraction::pushAnswer(formatAnswer(QStringLiteral("Add Reader"), roads()));
        QVERIFY(c.controller->getDataset(main, roads(), QStringLiteral("READER"), true));
        QVERIFY(merged(*c.doc));
        QCOMPARE(main->readers().size(), 1);
        // Only this field of the local copy is changed before the whole record is compared, so any
        // other field altered by the reading makes the comparison fail.
        record.refreshReader = refreshAfter;
        QCOMPARE(main->dataVirtualizationMetadata(), std::optional(record));

        // Without a record none is made.
        main->setDataVirtualizationMetadata(std::nullopt);
        // A second reader of the same file is added, which needs an answer of its own.
        QZYVInteraction::pushAnswer(formatAnswer(QStringLiteral("Add Reader"), roads()));
        QVERIFY(c.controller->getDataset(main, roads(), QStringLiteral("READER"), true));
        QVERIFY(merged(*c.doc));
        QVERIFY(!main->dataVirtualizationMetadata());
    }

    // Update Reader, silently: the dataset is re-read, its feature type keeps its place, the summary is
    // logged framed by 78-character "=-" lines, one step; undo brings the old dataset back.
    void updateReaderLogsTheSummary()
    {
        Controlled c;
        TLMainDoc* main = c.doc->mainDocument();
        QZYVInteraction::pushAnswer(formatAnswer(QStringLiteral("Add Reader"), roads()));
        QVERIFY(c.controller->getDataset(main, roads(), QStringLiteral("READER"), true));
        QVERIFY(merged(*c.doc));
        const QString keyword = main->readers().value(0);
        QVERIFY(!keyword.isEmpty());
        TLRecordNode* before = main->recordNodeMgr()->getList(keyword).value(0);
        QVERIFY(before);
        // A place set on purpose, so that a feature type put back at a default position after the
        // update would be noticed.
        before->setLocation(QPointF(-300, 120));
        // Counted after the move, so the check below measures the update alone, whether or not
        // moving the node adds a step.
        const int steps = c.doc->operationStack().count();

        // No answer is queued for this call, as the update is to run without a dialog.
        c.controller->updateDataset(main, keyword, true, false);
        QVERIFY(merged(*c.doc));

        QCOMPARE(c.doc->operationStack().count(), steps + 1);
        QCOMPARE(main->readers().size(), 1);
        // The keyword is read again, because the updated reader need not have the old one; the
        // undo below checks that the old keyword returns.
        const QString updated = main->readers().first();
        const QList<TLRecordNode*> after = main->recordNodeMgr()->getList(updated);
        QCOMPARE(after.size(), 1);
        QCOMPARE(after.first()->location(), QPointF(-300, 120));

        QStringList texts;
        for (const QJsonObject& line : logLines())
            texts << line.value(QStringLiteral("text")).toString();
        // The two-character pattern repeated 39 times gives the 78 characters.
        const QString frame = QStringLiteral("=-").repeated(39);
        QCOMPARE(frame.size(), 78);
        // The expression is anchored at both ends, so the heading must be a line of its own,
        // indented by at least one space.
        const qsizetype heading = texts.indexOf(QRegularExpression(QStringLiteral("^\\s+Update Reader Summary$")));
        // Greater than 0, not just found: -1 means no heading, and at 0 there would be no line
        // before it for the frame check to read.
        QVERIFY2(heading > 0, qPrintable(texts.join(QLatin1Char('\n'))));
        QCOMPARE(texts.at(heading - 1), frame);
        QCOMPARE(texts.at(heading + 1), frame);
        // The message names the reader by the keyword it had before the update.
        QVERIFY(texts.at(heading + 2).startsWith(QStringLiteral("Updated '%1' Reader build number from").arg(keyword)));
        // The count is right-aligned in ten columns: the inner arg(1, 10) gives nine spaces and
        // "1", which are then put after the padded label. The whole line must match, spaces
        // included.
        QVERIFY(texts.contains(QStringLiteral("Feature Types Updated                                               %1")
                                   .arg(QStringLiteral("%1").arg(1, 10))));

        c.doc->operationStack().undo();
        QCOMPARE(main->readers(), QStringList{keyword});
        QCOMPARE(main->recordNodeMgr()->getList(keyword).size(), 1);
        // This reads through the pointer taken before the update, so the replaced node must stay
        // alive while the undo step can bring it back. Comparing the ids shows that the old
        // feature type returned, not a new one of the same name.
        QCOMPARE(main->recordNodeMgr()->getList(keyword).first()->id(), before->id());
    }
};

ZYV_TEST_MAIN(TestDatasetRequest)
#include "tst_datasetrequest.moc"
