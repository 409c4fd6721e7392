/*
 * Runs searches over the rich fixture document and checks what is kept under the contexts, the
 * groups in which results are listed. A search fills the groups, found() reads one of them back as
 * names, and uniqueSearchContexts() tells which groups hold something. The results are kept until
 * the next search or clearSearchResults(), so an edit shows up after searching again or, for a
 * dataset, after handing it to addObjectToIndex(). The queries come in three forms: plain text, a
 * wildcard pattern after "**", and an expression after two single quotes.
 */
#include "zyvtest.h"

#include "zqwfixture.h"

#include "wsmodel/datasetindexiblenode.h"
#include "wsmodel/indexresultset.h"
#include "wsmodel/tldocsearch.h"

using namespace zqwfixture;

namespace {

// What a search found in one group, as names: nodes by name, parameters and datasets decoded from
// their id ranges the way the navigator decodes them.
QStringList found(TLDoc* doc, const QString& context)
{
    // Filled by searchResultsForContext() from the kept results; found() does not search by
    // itself, so doc->search() has to come first.
    zyv::pellox_rest_api::IndexResultSet results;
    doc->searchResultsForContext(results, context);
    QStringList names;
    for (int i = 0; i < results.numObjects(); ++i) {
        const unsigned long long id = results.objectAtIndex(i).id();
        // Nodes are tried first, then the ranges from the highest down. The order is needed
        // because the tests have no upper bound: 60000001 is also above 50000000 and would
        // otherwise be taken for a workspace parameter. An id below 50000000 that is no node is
        // left out. The dataset branch casts to TLMainDoc, so doc must be a main document.
        if (TLNode* n = doc->nodeWithID(id))
            names.append(n->name());
        else if (id >= 100000000)
            names.append(QStringLiteral("global:") + doc->globalParameterName(int(id)));
        else if (id >= 60000000)
            names.append(QStringLiteral("dataset:") + static_cast<TLMainDoc*>(doc)->keywordFromId(int(id)));
        else if (id >= 50000000)
            names.append(QStringLiteral("workspace:") + doc->workspaceParameterName(int(id)));
    }
    return names;
}

} // namespace

class TestSearch : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void searchFindsByGroup_data();
    void searchFindsByGroup();
    void searchRemembersItsText();
    void unreadableQueryFindsNothing();
    void keptResultsFollowADataset();
};

// The names are compared as a list, so a row with several results also fixes their order.
void TestSearch::searchFindsByGroup_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("context");
    QTest::addColumn<QStringList>("names");
    const QString transformers = TLTransformerNode::getContext();
    const QString names = TLSuperDoc::searchGroupParameterNamesTitle();
    const QString values = TLSuperDoc::searchGroupParameterValuesTitle();
    // Plain text matches inside a name and ignores case: "manag" is part of "manager".
    QTest::newRow("substring, any case") << QStringLiteral("ManaG") << transformers
                                         << QStringList{QStringLiteral("Manager")};
    QTest::newRow("transformer type") << QStringLiteral("sorter") << transformers
                                      << QStringList{QStringLiteral("Sorter")};
    QTest::newRow("feature type") << QStringLiteral("roads_o") << TLRecordNode::getContext()
                                  << QStringList{QStringLiteral("roads_out")};
    QTest::newRow("bookmark") << QStringLiteral("clean") << TLBookmarkNode::getContext()
                              << QStringList{QStringLiteral("Cleaning")};
    QTest::newRow("loop") << QStringLiteral("repeat") << TLLoopNode::getContext()
                          << QStringList{QStringLiteral("Repeat")};
    // Annotations are searched as their plain text.
    QTest::newRow("annotation text") << QStringLiteral("keeps names") << TLAnnotationNode::getContext()
                                     << QStringList{QStringLiteral("<p>Keeps <i>names</i></p>")};
    // The hit is the feature type that has the attribute, not the attribute itself.
    QTest::newRow("attribute") << QStringLiteral("lanes") << TLSuperDoc::searchGroupAttributeNamesTitle()
                               << QStringList{QStringLiteral("roads")};
    QTest::newRow("parameter names") << QStringLiteral("src_dir") << names
                                     << QStringList{QStringLiteral("global:SRC_DIR")};
    // Found in the value of ROADS, which refers to SRC_DIR. The reference is matched as it is
    // written and not expanded.
    QTest::newRow("parameter values") << QStringLiteral("$(src_dir)") << values
                                      << QStringList{QStringLiteral("global:ROADS")};
    QTest::newRow("workspace values") << QStringLiteral("python") << names
                                      << QStringList{QStringLiteral("workspace:PYTHON_COMPATIBILITY")};
    // A dataset's parameter is reported through its dataset, hence the keyword CSV_1 and not the
    // name of the setting.
    QTest::newRow("dataset settings") << QStringLiteral("separator") << names
                                      << QStringList{QStringLiteral("dataset:CSV_1")};
    QTest::newRow("datasets") << QStringLiteral("geojson") << TLDocSearch::datasetsContext()
                              << QStringList{QStringLiteral("dataset:GEOJSON_1")};
    // After the two stars the pattern is "Sort?r", where the question mark stands for the e.
    QTest::newRow("wildcard whole name") << QStringLiteral("**Sort?r") << transformers
                                         << QStringList{QStringLiteral("Sorter")};
    // As plain text this would find Sorter; as a pattern it has to cover the whole name.
    QTest::newRow("wildcard is anchored") << QStringLiteral("**Sort") << transformers << QStringList();
    // The first two stars mark the pattern and the third belongs to it, which leaves "*er".
    QTest::newRow("wildcard star") << QStringLiteral("***er") << transformers
                                   << QStringList{QStringLiteral("Manager"), QStringLiteral("Sorter"),
                                                  QStringLiteral("Counter")};
    // The name Manager does not hold "attribute", so the words of an expression may match
    // different texts of the same object.
    QTest::newRow("AND") << QStringLiteral("''attribute AND manager") << transformers
                         << QStringList{QStringLiteral("Manager")};
    QTest::newRow("OR") << QStringLiteral("''sorter OR counter") << transformers
                        << QStringList{QStringLiteral("Sorter"), QStringLiteral("Counter")};
    // "er" gives Manager, Sorter and Counter; the two NOTs then take away Sorter and Counter.
    QTest::newRow("NOT") << QStringLiteral("''er NOT sort NOT count") << transformers
                         << QStringList{QStringLiteral("Manager")};
    // The parentheses give Sorter and Manager, and NOT attribute removes Manager, which the AND
    // row finds by that word.
    QTest::newRow("parentheses and phrase") << QStringLiteral("''(\"sorter\" OR \"man\") AND NOT attribute")
                                            << transformers << QStringList{QStringLiteral("Sorter")};
}

void TestSearch::searchFindsByGroup()
{
    QFETCH(QString, query);
    QFETCH(QString, context);
    QFETCH(QStringList, names);
    TLSuperDoc sd;
    buildRich(sd);
    TLMainDoc* doc = sd.mainDocument();
    doc->search(query);
    QCOMPARE(found(doc, context), names);
    // A context is listed exactly when it has results, so a group without hits must not appear.
    QCOMPARE(doc->uniqueSearchContexts().contains(context), !names.isEmpty());
}

void TestSearch::searchRemembersItsText()
{
    TLSuperDoc sd;
    buildRich(sd);
    TLMainDoc* doc = sd.mainDocument();
    doc->search(QStringLiteral("''roads OR lanes"));
    QCOMPARE(doc->searchString(false), QStringLiteral("''roads OR lanes"));
    // With true the two quotes that mark an expression are dropped; with false the text comes back
    // as it was given.
    QCOMPARE(doc->searchString(true), QStringLiteral("roads OR lanes"));
    const QStringList contexts = doc->uniqueSearchContexts();
    QVERIFY(contexts.contains(TLRecordNode::getContext()));
    QVERIFY(std::is_sorted(contexts.cbegin(), contexts.cend()));
    // The results follow the document: searching again after an edit finds the new object.
    doc->addTransformer(QStringLiteral("RoadsBuilder"));
    // Needs the text with its mark. Without the quotes "roads OR lanes" would be taken as plain
    // text.
    doc->search(doc->searchString(false));
    QVERIFY(found(doc, TLTransformerNode::getContext()).contains(QStringLiteral("RoadsBuilder")));
    doc->clearSearchResults();
    QVERIFY(doc->uniqueSearchContexts().isEmpty());
    // Searching for nothing is allowed and leaves an empty search text behind.
    doc->search(QString());
    QVERIFY(doc->searchString(false).isEmpty());
    // Ids outside the ranges name nothing.
    QVERIFY(doc->workspaceParameterName(49999999).isEmpty());
    // The number lies in the range of global parameters but 99 past its start, further than this
    // document has any. The next check does the same for datasets, while 49999999 above is one
    // short of the first range.
    QVERIFY(doc->globalParameterName(100000099).isEmpty());
    QVERIFY(doc->keywordFromId(60000099).isEmpty());
}

// In turn an AND without its right side, an open parenthesis, an expression with nothing in it and
// a pattern with nothing in it. The last two must not be read as matching everything.
void TestSearch::unreadableQueryFindsNothing()
{
    TLSuperDoc sd;
    buildRich(sd);
    for (const QString& query :
         {QStringLiteral("''roads AND"), QStringLiteral("''(roads"), QStringLiteral("''"), QStringLiteral("**")}) {
        sd.mainDocument()->search(query);
        // The query is printed on failure, as the loop runs several of them through one check.
        QVERIFY2(sd.mainDocument()->uniqueSearchContexts().isEmpty(), qPrintable(query));
    }
}

// A dataset handed to addObjectToIndex after an edit is listed under what it holds now, in its place
// among the other datasets, without searching again; the other results stay as found.
void TestSearch::keptResultsFollowADataset()
{
    TLSuperDoc sd;
    buildRich(sd);
    TLMainDoc* doc = sd.mainDocument();
    DatasetMgr* reader = doc->datasetMgr(QStringLiteral("CSV_1"));
    DatasetMgr* writer = doc->datasetMgr(QStringLiteral("GEOJSON_1"));
    const QString names = TLSuperDoc::searchGroupParameterNamesTitle();
    const QString values = TLSuperDoc::searchGroupParameterValuesTitle();
    // Gives the writer a value to be found by, so that the reader, which precedes it in the
    // document, can be added later and has to go in front.
    writer->addParameter(def(QStringLiteral("GEOJSON_1_STYLE"), QStringLiteral("TEXT")), QStringLiteral("pipe"));
    doc->search(QStringLiteral("pipe"));
    QCOMPARE(found(doc, values), QStringList{QStringLiteral("dataset:GEOJSON_1")});
    // Taken before the changes: a new value must leave the group of parameter names as it was.
    const QStringList namesBefore = found(doc, names);

    // Without the call the kept results are those of the search (nothing is indexed on the side).
    reader->setParameterValue(QStringLiteral("CSV_1_SEPARATOR"), QStringLiteral("pipe"));
    QCOMPARE(found(doc, values), QStringList{QStringLiteral("dataset:GEOJSON_1")});
    doc->addObjectToIndex(DatasetIndexibleNode(doc, QStringLiteral("CSV_1")));
    // CSV_1 was indexed last but stands first, so the place comes from the document and not from
    // the order of the calls.
    QCOMPARE(found(doc, values), (QStringList{QStringLiteral("dataset:CSV_1"), QStringLiteral("dataset:GEOJSON_1")}));
    QCOMPARE(found(doc, names), namesBefore);

    // The old value no longer finds it; a dataset of another document or an unknown keyword changes
    // nothing.
    writer->setParameterValue(QStringLiteral("GEOJSON_1_STYLE"), QStringLiteral("dots"));
    doc->addObjectToIndex(DatasetIndexibleNode(doc, QStringLiteral("GEOJSON_1")));
    QCOMPARE(found(doc, values), QStringList{QStringLiteral("dataset:CSV_1")});
    QVERIFY(doc->uniqueSearchContexts().contains(values));
    // The value changes while the kept result still lists CSV_1. If one of the next two calls
    // wrongly refreshed that dataset, the entry would be gone in the check after them.
    reader->setParameterValue(QStringLiteral("CSV_1_SEPARATOR"), QStringLiteral(","));
    TLSuperDoc other;
    doc->addObjectToIndex(DatasetIndexibleNode(other.mainDocument(), QStringLiteral("CSV_1")));
    doc->addObjectToIndex(DatasetIndexibleNode(doc, QStringLiteral("NOPE")));
    QCOMPARE(found(doc, values), QStringList{QStringLiteral("dataset:CSV_1")});
    // The same keyword with the right document does bring it up to date. It was the last result of
    // its group, so the context goes as well.
    doc->addObjectToIndex(DatasetIndexibleNode(doc, QStringLiteral("CSV_1")));
    QVERIFY(found(doc, values).isEmpty());
    QVERIFY(!doc->uniqueSearchContexts().contains(values));

    // With no kept search there is nothing to bring up to date.
    doc->clearSearchResults();
    // Must not start a list of results on its own after they have been cleared.
    doc->addObjectToIndex(DatasetIndexibleNode(doc, QStringLiteral("CSV_1")));
    QVERIFY(doc->uniqueSearchContexts().isEmpty());
}

ZYV_TEST_MAIN(TestSearch)
#include "tst_search.moc"
