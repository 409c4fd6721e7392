// Whole comparisons: workspaces, embedded custom transformers, look-ups, dataset changes, the
// run-order caches, faults reported as ComparisonError, files compared with themselves, and a
// comparison made on a worker thread and read on the GUI thread.
#include "zyvtest.h"

#include "comparefixture.h"

#include "compare/comparisonerror.h"
#include "compare/superdocumentdiff.h"

#include "../../bench/workspacegenerator.h"

#include "params/modelform.h"
#include "params/modelparameter.h"
#include "toolkit/ustring.h"
#include "wsmodel/tlsuperdocdelegate.h"
#include "wsmodel/workspacesaver.h"
#include "wsmodel/zqwutildocument.h"

#include <QtConcurrent/QtConcurrent>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThreadPool>

using namespace comparefixture;
using namespace ui::wksp::diff;

namespace {

// Reads one side of each pair, in list order, so a check against a QStringList covers the order as
// well. The tests read added sub-documents with before = false and deleted ones with before =
// true, the side on which they exist.
QStringList dcTitles(const Modified<TLSubDoc, SubDocument>& list, bool before)
{
    QStringList out;
    for (const auto& c : list)
        out.append((before ? c.before.get() : c.after.get()).title());
    return out;
}

// Walks all documents of the workspace, sub-documents included, and stops at the first one that
// still holds a run-order cache. The tests call it after a comparison to check that nothing was
// left behind on either side.
bool dcAnyRunTimeOrderCache(const TLSuperDoc& sd)
{
    for (const TLDoc* d : sd.documents())
        if (d->hasRunTimeOrderCache())
            return true;
    return false;
}

// At namespace scope because a Qt message handler is a plain function pointer and cannot carry
// state of its own. workerThread() clears it before installing the handler.
QStringList dcThreadWarnings;
// Keeps a message when it is above debug and info level and contains "thread" in any letter case.
// Nothing is passed on to the previous handler, so other messages are swallowed while this one is
// installed.
void dcCollectThreadWarnings(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type != QtDebugMsg && type != QtInfoMsg && text.contains(QLatin1String("thread"), Qt::CaseInsensitive))
        dcThreadWarnings.append(text);
}

} // namespace

// Qt Test runs the private slots as tests; a slot with a companion ending in _data runs once for
// each row of it. The slots build their own documents, so they can run alone or in any order.
class TestDocumentComparison : public QObject
{
    Q_OBJECT

private slots:
    void identicalWorkspaces()
    {
        TLSuperDoc original;
        buildNetwork(original);
        original.createSubDocument(QStringLiteral("Custom"));
        Sides s = sidesOf(original);
        const SuperDocumentDiff diff = compare(s);
        QVERIFY(!hasChanges(diff));
        QCOMPARE(countInDoc(getPrimaryDocument(diff), kAllChanges), 0);
        // A comparison that looked at nothing would also report zero changes, so at least one
        // identical member has to be counted.
        QVERIFY(countInDoc(getPrimaryDocument(diff), Type::Identical) > 0);
        QCOMPARE(dcTitles(getIdenticalSubDocs(diff), true), QStringList{"Custom"});
        QVERIFY(getAddedNodes(diff).isEmpty() && getDeletedNodes(diff).isEmpty());
        QVERIFY(!dcAnyRunTimeOrderCache(*s.before) && !dcAnyRunTimeOrderCache(*s.after));
    }

    void customTransformerOnTheRightOnly()
    {
        TLSuperDoc original;
        buildNetwork(original);
        Sides s = sidesOf(original);
        // Created after the sides were taken, so the left side has no partner for it.
        TLSubDoc* sub = s.after->createSubDocument(QStringLiteral("Added"));
        sub->addTransformer(QStringLiteral("Tester"), QStringLiteral("Inside"));
        sub->setParameterValue(QStringLiteral("TITLE"), QString());
        const SuperDocumentDiff diff = compare(s);
        // hasChanges() stays false although a whole sub-document was added. Code that also cares
        // about sub-documents has to ask the sub-document lists itself.
        QVERIFY2(!hasChanges(diff), "embedded custom transformers do not count for the workspace");
        QCOMPARE(dcTitles(getAddedSubDocs(diff), false), QStringList{"Added"});
        const auto entry = findAddedSubDoc(diff, QStringLiteral("Added"));
        QVERIFY(entry);
        // A reference into diff, and std::cref hands on that same object, so diff has to outlive
        // both uses.
        const SubDocument& d = entry->get().properties;
        QVERIFY(isAddDeleteSubDocument(DocumentDiff(std::cref(d))));
        QCOMPARE(d.transformers().added().size(), 1);
        QVERIFY2(d.metaParameters().added().isEmpty(), "an empty TITLE on the one side is left out");
        const auto found = findDocument(diff, *sub);
        QVERIFY(found);
        // Compares pointers: the result refers to the caller's own document and not to a copy, so
        // the sides must stay alive while the result is read.
        QCOMPARE(documentAfter(*found), static_cast<TLDoc*>(sub));
    }

    void subDocumentTitles()
    {
        TLSuperDoc original;
        buildNetwork(original);
        original.createSubDocument(QStringLiteral("Zeta"));
        original.createSubDocument(QStringLiteral("Alpha"));
        original.createSubDocument(QStringLiteral("Mid"));
        Sides s = sidesOf(original);
        // Has to come before the rename below. Afterwards two sub-documents are titled "Mid" and a
        // look-up by that title would be ambiguous.
        s.after->subDocument(QStringLiteral("Mid"))->addTransformer(QStringLiteral("Tester"), QStringLiteral("T"));
        s.after->subDocument(QStringLiteral("Alpha"))->setTitle(QStringLiteral("Mid"));
        // Left holds Zeta, Alpha, Mid; right holds Zeta, Mid (formerly Alpha) and Mid with a
        // Tester. Sub-documents pair by title, so Alpha has no partner and counts as deleted, not
        // as renamed.
        const SuperDocumentDiff diff = compare(s);
        // Two "Mid" on the right: the later one in document order is compared.
        QCOMPARE(dcTitles(getDeletedSubDocs(diff), true), QStringList{"Alpha"});
        QCOMPARE(dcTitles(getIdenticalSubDocs(diff), true), QStringList{"Zeta"});
        const auto modified = findModifiedSubDoc(diff, QStringLiteral("Mid"));
        QVERIFY(modified);
        // The one added transformer shows which "Mid" was paired: the renamed Alpha did not get a
        // Tester.
        QCOMPARE(modified->get().properties.transformers().added().size(), 1);
        // Either side's sub-document of a pair finds the same entry.
        const auto fromBefore = findDocument(diff, *s.before->subDocument(QStringLiteral("Zeta")));
        const auto fromAfter = findDocument(diff, *s.after->subDocument(QStringLiteral("Zeta")));
        QVERIFY(fromBefore && fromAfter);
        QCOMPARE(documentBefore(*fromBefore), documentBefore(*fromAfter));
        QCOMPARE(documentTitle(*fromBefore), QStringLiteral("Zeta"));
    }

    void findMainDocument()
    {
        TLSuperDoc original;
        buildNetwork(original);
        Sides s = sidesOf(original);
        const SuperDocumentDiff diff = compare(s);
        QVERIFY(findDocument(diff, s.a()));
        // Renames the live document after the comparison. The result still knows it by the title
        // it had on the left, so the same object is no longer found.
        s.a().setTitle(QStringLiteral("Other"));
        QVERIFY2(!findDocument(diff, s.a()), "found by the before title only");
    }

    void datasetChange()
    {
        TLSuperDoc original;
        buildNetwork(original);
        TLMainDoc* main = original.mainDocument();
        DatasetMgr* shared = main->addReader(QStringLiteral("CSV"), QStringLiteral("both.csv"));
        Sides s = sidesOf(original);
        // Same format and same file as the shared reader, but a writer and on the right side
        // alone. The two keys must differ, or the reader would be reported as added too.
        DatasetMgr* written = s.a().addWriter(QStringLiteral("CSV"), QStringLiteral("both.csv"));
        const SuperDocumentDiff diff = compare(s);
        const MainDocument& m = *std::get<Workspace>(diff).mainDocument();
        QCOMPARE(datasetChangeType(written->diffComparisonKey(), std::cref(m)), Type::Added);
        // "shared" belongs to the document the sides were taken from, not to a side. Its key still
        // matches, so a key must not depend on which loaded copy it comes from.
        QCOMPARE(datasetChangeType(shared->diffComparisonKey(), std::cref(m)), Type::Identical);
        // An unknown key gives Identical and no error, so a caller cannot tell "unchanged" from
        // "not there" by this answer.
        QCOMPARE(datasetChangeType(QStringLiteral("nothing"), std::cref(m)), Type::Identical);
    }

    // "SourceDataset_" user parameters match by their value relative to their own workspace.
    void sourceDatasetAcrossFolders()
    {
        TLSuperDoc one;
        buildNetwork(one);
        one.mainDocument()->globalParameterManager()->addGlobalParameter(
            nullptr, QStringLiteral("SourceDataset_CSV"), QString(), -1, def(QStringLiteral("SourceDataset_CSV")), 0,
            nullptr, QStringLiteral("/first/data/roads.csv"));
        TLSuperDoc two;
        buildNetwork(two);
        two.mainDocument()->globalParameterManager()->addGlobalParameter(
            nullptr, QStringLiteral("SourceDataset_CSV_2"), QString(), -1, def(QStringLiteral("SourceDataset_CSV_2")),
            0, nullptr, QStringLiteral("/second/data/roads.csv"));
        // The folder of each workspace path is what the values are taken relative to:
        // /first/data/roads.csv seen from /first/w.zqw and /second/data/roads.csv seen from
        // /second/w.zqw both become data/roads.csv, so the two parameters pair.
        Sides s{load(textOf(one), QStringLiteral("/first/w.zqw")), load(textOf(two), QStringLiteral("/second/w.zqw"))};
        const SuperDocumentDiff diff = compare(s);
        const auto& user = getUserGlobalParameters(diff);
        QVERIFY(user.deleted().isEmpty() && user.added().isEmpty());
        QCOMPARE(user.identical().size(), 1); // LIMIT
        QCOMPARE(user.modified().size(), 1); // the dataset parameter, matched although its name differs
        QCOMPARE(user.modified().first().after.get().name(), QStringLiteral("SourceDataset_CSV_2"));
    }

    // A document that breaks a rule gives a ComparisonError naming it, and leaves no cache.
    void comparisonError()
    {
        TLSuperDoc original;
        buildNetwork(original);
        TLSubDoc* sub = original.createSubDocument(QStringLiteral("Custom"));
        sub->addSubDocIONode(QStringLiteral("In"), TLSubDocIONode::Input);
        Sides s = sidesOf(original);
        TLSubDocIONode* broken = s.after->subDocument(QStringLiteral("Custom"))->subDocIONodes().first();
        // Takes the first feature type away from the input node on the right side, which is the
        // broken rule that compare() has to report.
        broken->removeFeatureType(broken->featureTypes().first());
        try {
            compare(s);
            QFAIL("no ComparisonError");
        } catch (const ComparisonError& e) {
            // The error carries the title of the sub-document concerned, and its message quotes
            // the name of the node.
            QCOMPARE(e.document(), QStringLiteral("Custom"));
            QVERIFY2(e.message().contains(QLatin1String("\"In\"")), qPrintable(e.message()));
        }
        // The caches must be dropped on the way out through an exception as well as after a normal
        // return.
        QVERIFY(!dcAnyRunTimeOrderCache(*s.before) && !dcAnyRunTimeOrderCache(*s.after));
    }

    void sameFileTwice_data()
    {
        QTest::addColumn<QString>("source");
        QTest::newRow("sample") << "sample";
        QTest::newRow("generated") << "generated";
    }
    void sameFileTwice()
    {
        QFETCH(QString, source);
        QByteArray text;
        if (source == QLatin1String("sample")) {
            QFile f(zyvtest::sourceDir() + QStringLiteral("/tests/common/roads/roads.zqw"));
            QVERIFY(f.open(QIODevice::ReadOnly));
            text = f.readAll();
        } else {
            TLSuperDoc sd;
            WorkspaceShape shape;
            shape.nodes = 300;
            shape.links = 320;
            shape.datasets = 4;
            shape.featureTypesPerDataset = 3;
            shape.customTransformers = 3;
            WorkspaceGenerator::generate(sd, shape);
            text = textOf(sd);
        }
        // Both sides are loaded from the same bytes, so the generated workspace need not come out
        // the same from one run to the next.
        Sides s{load(text), load(text)};
        const SuperDocumentDiff diff = compare(s);
        QVERIFY(!hasChanges(diff));
        // Checked separately because hasChanges() does not take sub-documents into account.
        QVERIFY(getModifiedSubDocs(diff).isEmpty() && getAddedSubDocs(diff).isEmpty()
                && getDeletedSubDocs(diff).isEmpty());

        // One parameter edited and saved: exactly one modified transformer.
        TLTransformerNode* t = nullptr;
        // Takes the first transformer that has a parameter to edit; the check after the loop fails
        // the test if there is none.
        for (TLTransformerNode* c : s.a().nonJunctionTransformerNodes())
            if (!c->parameterNames().isEmpty()) {
                t = c;
                break;
            }
        QVERIFY(t);
        t->setParameterValue(t->parameterNames().first(), QStringLiteral("edited value"));
        // The left side is read from the first text again, the right one has been saved and
        // reloaded. A total of one change therefore also shows that saving adds no difference of
        // its own.
        Sides edited{load(text), load(textOf(*s.after))};
        const SuperDocumentDiff again = compare(edited);
        QCOMPARE(countInDoc(getPrimaryDocument(again), kAllChanges), 1);
        QCOMPARE(getTransformers(again).modified().size(), 1);
        QCOMPARE(getTransformers(again).modified().first().after.get().name(), t->name());
    }

    // Two files loaded and compared on a worker thread, read on the GUI thread.
    void workerThread()
    {
        QTemporaryDir dir;
        TLSuperDoc original;
        const Network n = buildNetwork(original);
        const QString left = dir.filePath(QStringLiteral("left.zqw")),
                      right = dir.filePath(QStringLiteral("right.zqw"));
        // The same document is saved twice, before and after the edit, so both files hold the same
        // members and differ in SORT_BY alone. Saving left later would make the files equal.
        QVERIFY(WorkspaceSaver(&original, left).save());
        n.sort->setParameterValue(QStringLiteral("SORT_BY"), QStringLiteral("name"));
        QVERIFY(WorkspaceSaver(&original, right).save());

        // Shared by both documents and declared before them, so it is destroyed after them.
        TLSuperDocDelegate delegate;
        zqwutil::Document before(&delegate, true, false), after(&delegate, true, false);
        dcThreadWarnings.clear();
        const QtMessageHandler previous = qInstallMessageHandler(dcCollectThreadWarnings);
        QThreadPool pool;
        // The lambda captures locals by reference; waitForFinished() below keeps them in scope
        // until it is done.
        QFuture<std::shared_ptr<SuperDocumentDiff>> future = QtConcurrent::run(&pool, [&] {
            before.load(vxk::UString::fromQString(left));
            after.load(vxk::UString::fromQString(right));
            generateForms(*before.doc());
            generateForms(*after.doc());
            // result() returns a copy, which for a shared pointer is cheap and leaves the
            // comparison itself in place. It refers to members of both documents, which therefore
            // have to outlive it.
            return std::make_shared<SuperDocumentDiff>(std::in_place_type<Workspace>, *before.doc(), *after.doc());
        });
        future.waitForFinished();
        const std::shared_ptr<SuperDocumentDiff> diff = future.result();
        QCOMPARE(getTransformers(*diff).modified().size(), 1);
        const auto& p = getTransformers(*diff).modified().first().properties.parameters;
        QVERIFY(p);
        const ui::param::model::Parameter& param = p->modified().first().after.get();
        // A QObject belongs to the thread that created it unless it is moved, so objects made on
        // the worker must have been handed to this thread before they are read here.
        QCOMPARE(param.thread(), QThread::currentThread());
        QCOMPARE(before.doc()->mainDocument()->diffForm().thread(), QThread::currentThread());
        // Pending events are delivered while the handler is still installed, so a thread warning
        // they cause is collected too.
        zyvtest::drainEvents();
        qInstallMessageHandler(previous);
        QVERIFY2(dcThreadWarnings.isEmpty(), qPrintable(dcThreadWarnings.join('\n')));
    }
};

ZYV_TEST_MAIN(TestDocumentComparison)
#include "tst_documentcomparison.moc"
