// What the model offers the workspace comparison: dynamic-schema settings, the feature-type,
// input/output-node and loop settings through files, comparison forms, datasets relative to their
// workspace's folder, descriptions, geometry-definition comparison.
#include "zyvtest.h"

#include "zqwfixture.h"

#include "params/modelform.h"
#include "params/modelparameter.h"
#include "wsmodel/diffformbuilder.h"
#include "wsmodel/dynamicschemainfo.h"
#include "wsmodel/workspaceloader.h"
#include "wsmodel/workspacesaver.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>

using namespace zqwfixture;

// The tests share no members: each builds its own documents, so one can be run or changed without
// regard to the others.
class TestCompareModel : public QObject
{
    Q_OBJECT

private slots:
    // Whether the info counts as automatic depends on the choices set in it, not on its names. One
    // choice other than automatic, here the schema definition, is enough to end that state, and
    // setting it back restores it.
    void dynamicSchemaInfo()
    {
        DynamicSchemaInfo info;
        QVERIFY(info.isAuto());
        QCOMPARE(info.sequenceNumber(), 0ull);
        info.setGeometryName(QStringLiteral("geom"));
        info.setFeatureTypeName(QStringLiteral("ft"));
        QVERIFY2(info.isAuto(), "names do not make a choice");
        info.setSchemaDefinition(DynamicSchemaFromReader);
        QVERIFY(!info.isAuto());
        info.setSchemaDefinition(DynamicSchemaAuto);
        QVERIFY(info.isAuto());
        // Going to named and back to automatic must not clear the geometry name, which was set
        // before either choice.
        info.setGeometry(DynamicSchemaNamed);
        info.setGeometry(DynamicSchemaAuto);
        QCOMPARE(info.geometryName(), QStringLiteral("geom"));

        info.setAttributesToRemove({QStringLiteral("a")});
        info.setSequenceNumber(7);
        // The copy has to be independent: giving it a list of two must leave the single entry in
        // info as it was.
        DynamicSchemaInfo copy = info;
        QCOMPARE(copy.sequenceNumber(), 7ull);
        copy.setAttributesToRemove({QStringLiteral("b"), QStringLiteral("c")});
        QCOMPARE(info.getAttributesToRemove(), QList<QString>{QStringLiteral("a")});
    }

    // The next number is one more than the highest among the dynamic feature types, and 0 for an
    // empty list.
    void nextSequenceNumber()
    {
        TLSuperDoc sd;
        TLMainDoc* main = sd.mainDocument();
        DatasetMgr* w = main->addWriter(QStringLiteral("CSV"), QStringLiteral("out"));
        // Asked before the writer has any feature type, so the list is empty.
        QCOMPARE(DynamicSchemaInfo::nextSequenceNumber(main->recordNodeMgr()->getList(w->keyword())), 0ull);
        TLRecordNode* a = main->addFeatureType(w->keyword(), QStringLiteral("a"));
        TLRecordNode* b = main->addFeatureType(w->keyword(), QStringLiteral("b"));
        TLRecordNode* fixed = main->addFeatureType(w->keyword(), QStringLiteral("fixed"));
        DynamicSchemaInfo da, db, df;
        da.setSequenceNumber(3);
        db.setSequenceNumber(1);
        df.setSequenceNumber(40);
        a->setDynamicSchemaEnabled(true);
        a->setDynamicSchemaInfo(da);
        b->setDynamicSchemaEnabled(true);
        b->setDynamicSchemaInfo(db);
        fixed->setDynamicSchemaInfo(df); // not dynamic: does not count
        // The numbers 3 and 1 give 4. Taking the last dynamic one or counting them would give 2,
        // and including the type that is not dynamic would give 41.
        QCOMPARE(DynamicSchemaInfo::nextSequenceNumber({a, b, fixed}), 4ull);
    }

    // Every new setting survives save and load, and saving again writes the same bytes.
    void settingsThroughFiles()
    {
        TLSuperDoc sd;
        TLMainDoc* main = sd.mainDocument();
        DatasetMgr* r = main->addReader(QStringLiteral("CSV"), QStringLiteral("in.csv"));
        DatasetMgr* w = main->addWriter(QStringLiteral("CSV"), QStringLiteral("out.csv"));
        TLRecordNode* src = main->addFeatureType(r->keyword(), QStringLiteral("roads"));
        TLRecordNode* dst = main->addFeatureType(w->keyword(), QStringLiteral("out"));
        src->setNameQualifier(QStringLiteral("public"));
        src->setMergeFeatureType(true);
        // The blank and the star are there to show that the file format returns such characters
        // unchanged.
        src->setMergeFilter(QStringLiteral("road s*"));
        src->setMergeFilterType(1);
        src->setMergeFilterCaseSensitive(false);
        src->setReaderHonorsDeflineAttributes(true);
        src->setReadSelectedAttributes(true);
        src->setUsesGeometryDefinition(false);
        dst->setDynamicSchemaEnabled(true);
        // A fixed word, a reader's keyword, an empty entry and one with a blank inside. All four
        // have to come back in this order, the empty one included, or the comparison after loading
        // fails.
        dst->setSchemaSources(
            {QStringLiteral("SCHEMA_FROM_FIRST_FEATURE"), r->keyword(), QString(), QStringLiteral("a b")});
        dst->setAttributeDefinition(2);
        // Kept as a local, so that the loaded info can be compared with it as a whole further
        // down.
        DynamicSchemaInfo ds;
        ds.setFeatureType(DynamicSchemaFromAttribute);
        ds.setFeatureTypeName(QStringLiteral("zyv_ft"));
        ds.setSchemaDefinition(DynamicSchemaFromReader);
        ds.setSchemaDefinitionName(QStringLiteral("schema one"));
        ds.setGeometry(DynamicSchemaNamed);
        ds.setGeometryName(QStringLiteral("line"));
        ds.setAttributesToRemove({QStringLiteral("x"), QStringLiteral("y z")});
        ds.setSequenceNumber(12);
        dst->setDynamicSchemaInfo(ds);
        TLLoopNode* loop = main->addLoop(QStringLiteral("Loop"), QRectF(0, 0, 100, 100));
        // The limit is text: treating it as a number on the way through the file would turn "007"
        // into "7".
        loop->setIterationLimit(QStringLiteral("007"));
        loop->setIterationNumAttr(QStringLiteral("iter"));
        TLSubDoc* sub = sd.createSubDocument(QStringLiteral("Custom"));
        TLSubDocIONode* in = sub->addSubDocIONode(QStringLiteral("In"), TLSubDocIONode::Input);
        in->setPublished(true);

        const QByteArray text = WorkspaceSaver::workspaceText(&sd);
        TLSuperDoc copy;
        WorkspaceLoader(&copy, QStringLiteral("settings.zqw")).loadFromBuffer(text);
        // Different bytes mean that loading or saving lost, added or reordered something. Equal
        // bytes are not enough, though: a setting that is never written would pass here too, so
        // the getters below check the loaded values one by one.
        QCOMPARE(WorkspaceSaver::workspaceText(&copy), text);

        TLMainDoc* cm = copy.mainDocument();
        // Objects are found again by persistent ID, so the IDs have to survive the file as well.
        // static_cast makes no check and relies on the ID still naming a record node.
        auto* csrc = static_cast<TLRecordNode*>(cm->objectWithPersistentID(src->persistentID()));
        auto* cdst = static_cast<TLRecordNode*>(cm->objectWithPersistentID(dst->persistentID()));
        QVERIFY(csrc && cdst);
        QCOMPARE(csrc->nameQualifier(), QStringLiteral("public"));
        // The qualifier goes in front of the name with a dot between them.
        QCOMPARE(csrc->nameWithQualifier(), QStringLiteral("public.roads"));
        QVERIFY(csrc->mergeFeatureType());
        QCOMPARE(csrc->mergeFilter(), QStringLiteral("road s*"));
        QCOMPARE(csrc->mergeFilterType(), 1);
        QVERIFY(!csrc->mergeFilterCaseSensitive());
        QVERIFY(csrc->readerHonorsDeflineAttributes());
        QVERIFY(csrc->readSelectedAttributes());
        // The getter returns an optional, so a stored false has to stay distinct from no value at
        // all.
        QCOMPARE(csrc->usesGeometryDefinition(), std::optional<bool>(false));
        QVERIFY(cdst->dynamicSchemaEnabled());
        QCOMPARE(cdst->schemaSources(), dst->schemaSources());
        QCOMPARE(cdst->attributeDefinition(), 2);
        QVERIFY(cdst->dynamicSchemaInfo() == ds);
        auto* cloop = static_cast<TLLoopNode*>(cm->objectWithPersistentID(loop->persistentID()));
        QCOMPARE(cloop->iterationLimit(), QStringLiteral("007"));
        QCOMPARE(cloop->iterationNumAttr(), QStringLiteral("iter"));
        TLSubDoc* csub = copy.subDocument(QStringLiteral("Custom"));
        // value(0) gives a null pointer for an empty list, so a lost input node fails here before
        // the next line uses it.
        QVERIFY(csub && csub->subDocIONodes().value(0));
        QVERIFY(csub->subDocIONodes().value(0)->isPublished());
    }

    // The comparison form lists parameters in the order they were added and gives their values as
    // stored, so "x<space>y" stays encoded.
    void diffForms()
    {
        TLSuperDoc sd;
        TLMainDoc* main = sd.mainDocument();
        TLTransformerNode* t = main->addTransformer(QStringLiteral("Tester"), QStringLiteral("T"));
        t->addParameter(def(QStringLiteral("MODE"), QStringLiteral("CHOICE A%B"), QStringLiteral("Mode:")),
                        QStringLiteral("B"));
        t->addParameter(def(QStringLiteral("NOTE"), QStringLiteral("TEXT"), QStringLiteral("Note:")),
                        QStringLiteral("x<space>y"));
        // A reference into the transformer, read only before generateDiffForm() runs. The later
        // checks call diffForm() again, and a check added after that point should do so too.
        const ui::param::model::Form& form = t->diffForm();
        QCOMPARE(form.parameterNames(), (QStringList{QStringLiteral("MODE"), QStringLiteral("NOTE")}));
        QCOMPARE(form.parameterByName(QStringLiteral("MODE"))->value(), QStringLiteral("B"));
        // The prompt was given as "Mode:"; this getter leaves out the colon.
        QCOMPARE(form.parameterByName(QStringLiteral("MODE"))->captionNoColon(), QStringLiteral("Mode"));
        QCOMPARE(form.parameterByName(QStringLiteral("NOTE"))->value(), QStringLiteral("x<space>y"));

        // Kept until the document makes its forms anew.
        t->setParameterValue(QStringLiteral("MODE"), QStringLiteral("A"));
        QCOMPARE(t->diffForm().parameterByName(QStringLiteral("MODE"))->value(), QStringLiteral("B"));
        main->generateDiffForm();
        QCOMPARE(t->diffForm().parameterByName(QStringLiteral("MODE"))->value(), QStringLiteral("A"));

        GlobalParameterMgr* globals = main->globalParameterManager();
        globals->addGlobalParameter(nullptr, QStringLiteral("USER_ONE"), QString(), -1, def(QStringLiteral("USER_ONE")),
                                    0, nullptr, QStringLiteral("1"));
        // Both parameters go into the same manager, and the kind passed to diffForm() picks which
        // are listed. USER_ONE names no kind and counts as a user parameter.
        globals->addGlobalParameter(nullptr, QStringLiteral("SERVER_ONE"), QString(), -1,
                                    def(QStringLiteral("SERVER_ONE"), QStringLiteral("TEXT"), QString(), QString(),
                                        QString(), kServerParameter),
                                    0, nullptr, QStringLiteral("2"));
        QCOMPARE(globals->diffForm(kUserParameter).parameterNames(), QStringList{QStringLiteral("USER_ONE")});
        QCOMPARE(globals->diffForm(kServerParameter).parameterNames(), QStringList{QStringLiteral("SERVER_ONE")});
    }

    // The same workspace kept in two folders has to compare as equal, so a dataset below the
    // workspace's folder is described relative to that folder.
    void datasetRelativeToWorkspace()
    {
        QTemporaryDir one, two;
        // Sets a workspace path in the folder and adds a reader whose file lies below it. No file
        // is written, as the paths are enough. The pair holds copies, so it stays valid after sd
        // is destroyed.
        auto keyOf = [](const QString& folder) {
            TLSuperDoc sd;
            sd.setPathName(QDir(folder).filePath(QStringLiteral("w.zqw")));
            DatasetMgr* d = sd.mainDocument()->addReader(QStringLiteral("CSV"),
                                                         QDir(folder).filePath(QStringLiteral("data/roads.csv")));
            return std::make_pair(d->diffDatasetValue(), d->diffComparisonKey());
        };
        const auto a = keyOf(one.path()), b = keyOf(two.path());
        QCOMPARE(a.first, QStringLiteral("data/roads.csv"));
        // Compares whole pairs, so the comparison key has to match as well as the value, although
        // the temporary folders differ.
        QCOMPARE(a, b);

        // With no path set, the workspace has no folder to be relative to, so the absolute path is
        // kept whole.
        TLSuperDoc unsaved;
        DatasetMgr* d = unsaved.mainDocument()->addReader(QStringLiteral("CSV"), QStringLiteral("/abs/roads.csv"));
        QCOMPARE(d->diffDatasetValue(), QStringLiteral("/abs/roads.csv"));
    }

    void keywordDescription()
    {
        TLSuperDoc sd;
        DatasetMgr* d = sd.mainDocument()->addReader(QStringLiteral("CSV"), QStringLiteral("in.csv"));
        // The second argument adds the keyword in square brackets at the end. The third is a
        // length: -1 leaves the text uncut, while 5 gives exactly five characters.
        const QString full = sd.mainDocument()->keywordDescription(d->keyword(), true, -1);
        QVERIFY2(full.endsWith(QStringLiteral(" [") + d->keyword() + QLatin1Char(']')), qPrintable(full));
        const QString bare = sd.mainDocument()->keywordDescription(d->keyword(), false, -1);
        QVERIFY(!bare.contains(QLatin1Char('[')));
        QCOMPARE(sd.mainDocument()->keywordDescription(d->keyword(), true, 5).size(), 5);
        // A keyword that belongs to no dataset gives an empty text.
        QVERIFY(sd.mainDocument()->keywordDescription(QStringLiteral("NONE"), true, -1).isEmpty());
        sd.mainDocument()->setDatasetDiffType(d->keyword(), TLObjProps::DiffModified);
        QCOMPARE(sd.mainDocument()->datasetDiffType(d->keyword()), int(TLObjProps::DiffModified));
    }

    // A differing format counts for a writer, and for a reader with several geometry types. For a
    // reader with one type it is ignored. The names have to match in all rows.
    void geometryCompare_data()
    {
        QTest::addColumn<QString>("beforeFormat");
        QTest::addColumn<QString>("afterFormat");
        QTest::addColumn<bool>("writer");
        QTest::addColumn<bool>("several");
        QTest::addColumn<bool>("equal");
        QTest::newRow("same") << "line"
                              << "line" << true << false << true;
        QTest::newRow("writer format differs") << "line"
                                               << "multiline" << true << false << false;
        QTest::newRow("reader, one type: implied") << "line"
                                                   << "multiline" << false << false << true;
        QTest::newRow("reader, several types") << "line"
                                               << "multiline" << false << true << false;
    }
    void geometryCompare()
    {
        QFETCH(QString, beforeFormat);
        QFETCH(QString, afterFormat);
        QFETCH(bool, writer);
        QFETCH(bool, several);
        QFETCH(bool, equal);
        // Both definitions have the same name, so the format alone can make them differ.
        const zqw::GeometryDef b{QStringLiteral("geom"), beforeFormat}, a{QStringLiteral("geom"), afterFormat};
        QCOMPARE(b.compare(a, writer, several), equal);
        // Here the format is the same and the name differs. This runs for every row, so it also
        // covers the reader with one type, where a differing format would be ignored.
        QVERIFY(!b.compare(zqw::GeometryDef{QStringLiteral("other"), beforeFormat}, writer, several));
    }
};

ZYV_TEST_MAIN(TestCompareModel)
#include "tst_comparemodel.moc"
