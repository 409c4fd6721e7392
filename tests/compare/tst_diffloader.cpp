// The comparison loader: what two paths are compared as, which operations ask for a re-comparison,
// comparisons of files on its own thread with their titles and failures, re-comparisons that read
// nothing from disk, the closed-tabs question asked on the GUI thread, and a reset asked for while the
// task runs, which waits for the task's end.
#include "zyvtest.h"

#include "comparefixture.h"
#include "diffmodefixture.h"

#include "compare/superdocumentdiff.h"
#include "compare/tldiffloader.h"
#include "document/tlparametereditoperation.h"
#include "document/tlsuperdoccompoundoperation.h"
#include "mainwindow/tlmainwindow.h"
#include "params/modelform.h"
#include "operations/linkmovepointoperation.h"
#include "operations/objectboundingboxoperation.h"
#include "widgets/qzyvinteraction.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tltransformernode.h"
#include "wsmodel/workspacesaver.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>

using namespace ui::wksp::diff;

namespace {

// Kept outside the test class because a Qt message handler is a plain function pointer and cannot
// carry captured state.
QStringList dlThreadWarnings;

// Keeps only warnings that mention "thread" in any case, such as Qt's complaint about creating
// children for a parent in a different thread. Other messages are dropped while this handler is
// installed, as it does not pass them on.
void dlCollectThreadWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtWarningMsg && message.contains(QLatin1String("thread"), Qt::CaseInsensitive))
        dlThreadWarnings.append(message);
}

// Gives the form in which the loader reports its paths: absolute, with the separators of the
// platform. On Windows, C:/a/left.zqw becomes C:\a\left.zqw.
QString dlNative(const QString& path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

} // namespace

// The loader works asynchronously, so the tests that compare files share one pattern: build a
// local loader on the common editor's window, attach signal spies, call compare(), and let
// QTRY_COMPARE_WITH_TIMEOUT run the event loop until comparisonFinished arrives. Its bool argument
// tells success from failure, and only then are the diffs, titles or error text read. The static
// decisions, comparisonKind() and isRecomparisonSupported(), are checked by data rows without any
// loader.
class TestDiffLoader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase() { editor_.reset(); }
    void cleanup() { QZYVInteraction::clear(); }

    void comparisonKind_data();
    void comparisonKind();
    void isRecomparisonSupported_data();
    void isRecomparisonSupported();
    void comparesTwoWorkspacesOnItsThread();
    void failures_data();
    void failures();
    void threeWayTitles();
    void recomparisonReadsNothingFromDisk();
    void closedTabsAreOfferedOnTheGuiThread();
    void resetWhileTheTaskRunsWaitsForItsEnd();
    void operationEndsAskForRecomparison();

private:
    // Built once for all tests. Loaders are given its window and are local to their tests, so they
    // are gone before cleanupTestCase() releases it.
    std::unique_ptr<diffmode::DiffEditor> editor_;
};

void TestDiffLoader::initTestCase()
{
    editor_ = std::make_unique<diffmode::DiffEditor>();
    // Qt Test runs no test function after a failed initTestCase(), so the tests can use editor_
    // without checking it again.
    QVERIFY(editor_->ok);
}

void TestDiffLoader::comparisonKind_data()
{
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::addColumn<int>("kind");
    // The kinds travel as int, which Qt Test can store and print without a metatype for the enum.
    const int ws = int(TLDiffLoader::Kind::Workspaces);
    const int ct = int(TLDiffLoader::Kind::CustomTransformers);
    const int none = int(TLDiffLoader::Kind::None);
    QTest::newRow("two workspaces") << "/a/l.zqw" << "/a/r.zqw" << ws;
    // One workspace is enough: a .zqx on the left and a .zqw on the right still count as
    // Workspaces. CustomTransformers needs both sides to be .zqx.
    QTest::newRow("workspace test first") << "/a/l.zqx" << "/a/r.zqw" << ws;
    QTest::newRow("capital suffixes") << "/a/L.ZQW" << "/a/R.Zqw" << ws;
    QTest::newRow("two custom transformers") << "/a/l.zqx" << "/a/r.ZQX" << ct;
    QTest::newRow("text files") << "/a/a.txt" << "/a/b.txt" << none;
    // Only the end of the name counts: "l.zqw.bak" ends in .bak and "r.zqx.txt" in .txt, so
    // neither side has a known suffix.
    QTest::newRow("suffix inside the name") << "/a/l.zqw.bak" << "/a/r.zqx.txt" << none;
    QTest::newRow("no paths") << "" << "" << none;
}

void TestDiffLoader::comparisonKind()
{
    QFETCH(QString, left);
    QFETCH(QString, right);
    QFETCH(int, kind);
    QCOMPARE(int(TLDiffLoader::comparisonKind(left, right)), kind);
}

void TestDiffLoader::isRecomparisonSupported_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<bool>("supported");
    // Moving an object or a bend point gives false, while changing a parameter value gives true. A
    // compound gives true as soon as one of its parts calls for it, so "move,edit" is supported
    // and "move,bend" is not.
    QTest::newRow("object move") << "move" << false;
    QTest::newRow("bend point move") << "bend" << false;
    QTest::newRow("parameter edit") << "edit" << true;
    QTest::newRow("compound of moves") << "compound:move,bend" << false;
    QTest::newRow("compound with a parameter edit") << "compound:move,edit" << true;
    QTest::newRow("empty compound") << "compound:" << false;
    // The inner compound is built empty, and an empty compound on its own gives false. Held as a
    // part it gives true, so the inner compound's own answer is not what decides.
    QTest::newRow("compound holding a compound") << "compound:nested" << true;
}

void TestDiffLoader::isRecomparisonSupported()
{
    QFETCH(QString, operation);
    QFETCH(bool, supported);
    TLSuperDoc doc;
    const comparefixture::Network n = comparefixture::buildNetwork(doc);
    TLMainDoc* main = doc.mainDocument();
    // first() must not be called on an empty list, hence the test for emptiness and the check of
    // the pointer before any operation uses it.
    TLFeatLink* link = main->featureLinks().isEmpty() ? nullptr : main->featureLinks().first();
    QVERIFY(link);
    // Turns one word of the row into a new operation on the network above. The caller takes over
    // the raw pointer: op holds a single operation, and a compound receives its parts through
    // addOperation().
    const auto make = [&](const QString& kind) -> TLSuperDocOperation* {
        if (kind == QLatin1String("move"))
            return new ObjectBoundingBoxOperation(main, {{n.sort->id(), QPointF(40, 40)}});
        if (kind == QLatin1String("bend"))
            return new LinkMovePointOperation(main, link->id(), QList<QPointF>{QPointF(5, 5)});
        if (kind == QLatin1String("edit"))
            return new TLParameterEditOperation(main, n.sort, QStringLiteral("SORT_BY"), QString(),
                                                QStringLiteral("name"), false);
        if (kind == QLatin1String("nested"))
            return new TLSuperDocCompoundOperation(doc);
        // Reached only for an unknown word; the words used in the rows are move, bend, edit and
        // nested.
        return nullptr;
    };
    // Declared after doc and therefore destroyed before it, so the operation never outlives the
    // document it was built on.
    std::unique_ptr<TLSuperDocOperation> op;
    if (operation.startsWith(QLatin1String("compound:"))) {
        auto compound = std::make_unique<TLSuperDocCompoundOperation>(doc);
        // "compound:" has 9 characters, so "compound:move,edit" leaves "move,edit" and two parts.
        // For "compound:" alone nothing is left, and SkipEmptyParts makes the loop run zero times;
        // without it, one empty word would reach make() and add a null operation.
        const QString parts = operation.mid(9);
        for (const QString& part : parts.split(QLatin1Char(','), Qt::SkipEmptyParts))
            compound->addOperation(make(part));
        op = std::move(compound);
    } else {
        op.reset(make(operation));
    }
    QCOMPARE(TLDiffLoader::isRecomparisonSupported(op.get()), supported);
}

void TestDiffLoader::comparesTwoWorkspacesOnItsThread()
{
    QTemporaryDir dir;
    const diffmode::FilePair files = diffmode::writePair(dir);
    TLDiffLoader loader(*editor_->window());
    // Spies count only what is emitted after they are attached, so they have to exist before
    // compare() is called.
    QSignalSpy started(&loader, &TLDiffLoader::comparisonStarted);
    QSignalSpy finished(&loader, &TLDiffLoader::comparisonFinished);
    QSignalSpy autoRecompare(&loader, &TLDiffLoader::enableAutoRecompare);
    // Nothing the load does on the loader's thread may reach objects of the GUI thread.
    dlThreadWarnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(dlCollectThreadWarnings);
    loader.compare(files.left, files.right, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 20000);
    // Runs what is still queued after the finished signal, so that warnings raised by late
    // deliveries are collected as well.
    zyvtest::drainEvents();
    // Put back before the check below, since a failing QVERIFY2 leaves the function and the
    // collector would stay installed.
    qInstallMessageHandler(previous);
    QVERIFY2(dlThreadWarnings.isEmpty(), qPrintable(dlThreadWarnings.join(QLatin1Char('\n'))));
    QCOMPARE(started.count(), 1);
    // The argument tells a first comparison from a repeated one: false here, true after
    // recompare().
    QCOMPARE(started.first().first().toBool(), false);
    QCOMPARE(finished.first().first().toBool(), true);
    // Waited for on its own, because this signal may come later than comparisonFinished.
    QTRY_COMPARE(autoRecompare.count(), 1);

    const SuperDocumentDiff& diff = loader.beforeAfterDiff();
    // Changes are counted from left to right: one transformer differs, one exists only on the
    // right, and none is missing there.
    QCOMPARE(getTransformers(diff).modified().size(), 1);
    QCOMPARE(getTransformers(diff).added().size(), 1);
    QCOMPARE(getTransformers(diff).deleted().size(), 0);
    QVERIFY(!loader.isThreeWayMerge());
    QVERIFY(loader.useDefaultTabTitle());
    // With no titles given, the side titles state the role of each side, while the property titles
    // below are taken from the file names.
    QCOMPARE(loader.beforeTitle(), QStringLiteral("Editable"));
    QCOMPARE(loader.afterTitle(), QStringLiteral("Read-Only"));
    QCOMPARE(loader.beforePropertyTitle(), QStringLiteral("left.zqw"));
    QCOMPARE(loader.afterPropertyTitle(), QStringLiteral("right.zqw"));
    QCOMPARE(loader.basePropertyTitle(), QStringLiteral("Base"));
    QCOMPARE(loader.beforePathName(), dlNative(files.left));
    QCOMPARE(loader.afterPathName(), dlNative(files.right));
    // The documents' objects live on the GUI thread once the task is done.
    QCOMPARE(loader.beforeSuperDoc()->mainDocument()->diffForm().thread(), QThread::currentThread());

    // Titles given by the caller replace the defaults and the default tab title.
    QSignalSpy again(&loader, &TLDiffLoader::comparisonFinished);
    // The same loader is used again without a reset in between. A given title serves both places:
    // "Yours" also replaces the file name "right.zqw" as property title.
    loader.compare(files.left, files.right, QStringLiteral("Mine"), QStringLiteral("Yours"), std::nullopt,
                   std::nullopt, std::nullopt);
    QTRY_COMPARE_WITH_TIMEOUT(again.count(), 1, 20000);
    QCOMPARE(loader.beforeTitle(), QStringLiteral("Mine"));
    QCOMPARE(loader.afterPropertyTitle(), QStringLiteral("Yours"));
    QVERIFY(!loader.useDefaultTabTitle());
    loader.resetFuture();
}

void TestDiffLoader::failures_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("expected"); // the message, or a part of it after "~"
    QTest::newRow("other suffixes") << "txt" << "The selected files are not workspaces or custom transformers.";
    QTest::newRow("missing file") << "missing" << "~gone.zqw";
    QTest::newRow("malformed workspace") << "malformed" << "~broken.zqw";
    QTest::newRow("text definition file") << "zqx" << "~does not have support for comparison";
    QTest::newRow("wrong password") << "password" << "~password";
    // The sides are read at the same time; the left side's failure is the one reported.
    QTest::newRow("both sides fail") << "both" << "~first.zqw";
}

void TestDiffLoader::failures()
{
    QFETCH(QString, kind);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const diffmode::FilePair files = diffmode::writePair(dir);
    // Each kind starts from a pair that compares well and replaces only what has to fail. In
    // "missing", for instance, the left side stays readable, so the error must come from the
    // right.
    QString left = files.left;
    QString right = files.right;
    const auto write = [&](const QString& name, const QByteArray& text) {
        QFile file(dir.filePath(name));
        if (file.open(QIODevice::WriteOnly))
            file.write(text);
        return dir.filePath(name);
    };
    if (kind == QLatin1String("txt")) {
        left = write(QStringLiteral("a.txt"), "a\n");
        right = write(QStringLiteral("b.txt"), "b\n");
    } else if (kind == QLatin1String("missing")) {
        right = dir.filePath(QStringLiteral("gone.zqw"));
    } else if (kind == QLatin1String("malformed")) {
        // The header lines are complete and the XML breaks off inside the NODE tag, so it is the
        // parsing that fails, not the recognition of the file.
        right = write(QStringLiteral("broken.zqw"), "ZQW0001\n#! LAST_SAVE_BUILD=\"26345\"\n<WORKSPACE><NODE\n");
    } else if (kind == QLatin1String("both")) {
        left = write(QStringLiteral("first.zqw"), "ZQW0001\n#! LAST_SAVE_BUILD=\"26345\"\n<WORKSPACE><NODE\n");
        // A missing file may fail sooner than a malformed one can be parsed. The report must still
        // name first.zqw, so it cannot depend on which side fails first in time.
        right = dir.filePath(QStringLiteral("gone.zqw"));
    } else if (kind == QLatin1String("zqx")) {
        left = write(QStringLiteral("a.zqx"), "ZQX0001\n#! TITLE=\"A\"\n");
        right = write(QStringLiteral("b.zqx"), "ZQX0001\n#! TITLE=\"B\"\n");
    } else if (kind == QLatin1String("password")) {
        right = dir.filePath(QStringLiteral("locked.zqw"));
        QVERIFY(diffmode::writeProtected(right, QStringLiteral("secret")));
        // Queued before compare(), because the question comes up while the comparison is being
        // made. "guess" differs from the file's password "secret".
        QZYVInteraction::pushAnswer(QStringLiteral("password-protected"), QStringLiteral("guess"));
    }
    TLDiffLoader loader(*editor_->window());
    QSignalSpy finished(&loader, &TLDiffLoader::comparisonFinished);
    loader.compare(left, right, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 20000);
    // A failure ends with the same signal as a success, carrying false, so a listener needs to
    // wait for only one signal.
    QCOMPARE(finished.first().first().toBool(), false);
    QVERIFY(!loader.hasBeforeAfterDiff());
    // "~gone.zqw" is cut to "gone.zqw" and searched for in the message, since a full text could
    // contain the path of the temporary directory, which changes with each run. Rows without "~"
    // must match exactly.
    if (expected.startsWith(QLatin1Char('~')))
        QVERIFY2(loader.errorMessage().contains(expected.mid(1)), qPrintable(loader.errorMessage()));
    else
        QCOMPARE(loader.errorMessage(), expected);
    if (kind == QLatin1String("both"))
        QVERIFY2(!loader.errorMessage().contains(QLatin1String("gone.zqw")), qPrintable(loader.errorMessage()));

    // The error box carries the reason under the one text of every failed comparison.
    QZYVInteraction::clearRecords();
    loader.reportError();
    const QZYVInteractionRecord box = QZYVInteraction::last();
    QCOMPARE(box.text, QStringLiteral("Unable to perform comparison."));
    QCOMPARE(box.informative, loader.errorMessage());
    QCOMPARE(box.title, QStringLiteral("Comparison Error"));
    loader.resetFuture();
}

void TestDiffLoader::threeWayTitles()
{
    QTemporaryDir dir;
    const diffmode::FilePair files = diffmode::writePair(dir, true);
    TLDiffLoader loader(*editor_->window());
    QSignalSpy finished(&loader, &TLDiffLoader::comparisonFinished);
    // A base and a merge target are passed but no titles, so the three-way defaults are what gets
    // checked below.
    loader.compare(files.left, files.right, std::nullopt, std::nullopt, files.base, std::nullopt,
                   dir.filePath(QStringLiteral("merged.zqw")));
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 20000);
    QVERIFY(finished.first().first().toBool());
    QVERIFY(loader.isThreeWayMerge());
    // Also guards the checks further down, which dereference baseBeforeDiff() and baseAfterDiff().
    QVERIFY(loader.hasBaseComparisons());
    QVERIFY(!loader.useDefaultTabTitle());
    QCOMPARE((QStringList{loader.beforeTitle(), loader.afterTitle(), loader.baseTitle()}),
             (QStringList{"Ours", "Theirs", "Base"}));
    QCOMPARE(loader.basePropertyTitle(), QStringLiteral("base.zqw"));
    // The base equals the left side: nothing changed from base to left, two changes from base to right.
    QCOMPARE(getTransformers(*loader.baseBeforeDiff()).count(kAllChanges), 0);
    // With a base equal to the left side, this is the two-way result again: one modified plus one
    // added makes 2.
    QCOMPARE(getTransformers(*loader.baseAfterDiff()).count(kAllChanges), 2);

    // The merge target receives the left document.
    QVERIFY(loader.saveMergeTarget());
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("merged.zqw"))));
    loader.resetFuture();
}

void TestDiffLoader::recomparisonReadsNothingFromDisk()
{
    QTemporaryDir dir;
    const diffmode::FilePair files = diffmode::writePair(dir);
    TLDiffLoader loader(*editor_->window());
    QSignalSpy finished(&loader, &TLDiffLoader::comparisonFinished);
    loader.compare(files.left, files.right, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 20000);
    // The documents and the diff survive resetFuture(), as the next check and the later
    // recompare() rely on both. reset() is the call that drops them.
    loader.resetFuture();
    QCOMPARE(getTransformers(loader.beforeAfterDiff()).modified().size(), 1);

    // The left document is edited in memory and its file goes away: the next comparison sees the edit.
    TLTransformerNode* sort = comparefixture::transformer(*loader.beforeSuperDoc()->mainDocument(), "Sort");
    QVERIFY(sort);
    // "name" is the value that makes the left Sort equal to the right one, so the single modified
    // transformer should disappear from the next diff.
    sort->setParameterValue(QStringLiteral("SORT_BY"), QStringLiteral("name"));
    // With the file gone, a comparison that read the left side from disk again would fail instead
    // of finishing with true.
    QVERIFY(QFile::remove(files.left));
    // Fresh spies start at zero, so the first comparison is not counted with the second.
    QSignalSpy started(&loader, &TLDiffLoader::comparisonStarted);
    QSignalSpy refinished(&loader, &TLDiffLoader::comparisonFinished);
    loader.recompare();
    QTRY_COMPARE_WITH_TIMEOUT(refinished.count(), 1, 20000);
    QCOMPARE(started.first().first().toBool(), true);
    QVERIFY(refinished.first().first().toBool());
    // Down from 1 to 0 because of the edit in memory. The transformer that exists only on the
    // right is untouched by it, so one addition remains.
    QCOMPARE(getTransformers(loader.beforeAfterDiff()).modified().size(), 0);
    QCOMPARE(getTransformers(loader.beforeAfterDiff()).added().size(), 1);
    loader.resetFuture();
}

void TestDiffLoader::closedTabsAreOfferedOnTheGuiThread()
{
    QTemporaryDir dir;
    const QString left = dir.filePath(QStringLiteral("left.zqw"));
    const QString right = dir.filePath(QStringLiteral("right.zqw"));
    {
        // One document is saved twice, before and after Inner is added, so the hidden sub-document
        // is all that the right file has beyond the left. The block ends the document's life
        // before the loader starts, which then works from the files alone.
        TLSuperDoc doc;
        comparefixture::buildNetwork(doc);
        QVERIFY(WorkspaceSaver(&doc, left).save());
        TLSubDoc* inner = doc.createSubDocument(QStringLiteral("Inner"));
        inner->setVisible(false);
        QVERIFY(WorkspaceSaver(&doc, right).save());
    }
    QThread* askedOn = nullptr;
    QZYVScriptedAnswer answer;
    answer.match = QStringLiteral("Detected Closed Custom Transformers.");
    answer.answer = QStringLiteral("Yes");
    // Notes which thread answers the dialog. The test compares it with the application's thread,
    // although the comparison itself runs on the loader's own thread.
    answer.handler = [&askedOn](QDialog&) {
        askedOn = QThread::currentThread();
        return QString();
    };
    QZYVInteraction::pushAnswer(answer);

    TLDiffLoader loader(*editor_->window());
    QSignalSpy hidden(&loader, &TLDiffLoader::hideProgressDialog);
    QSignalSpy shown(&loader, &TLDiffLoader::showProgressDialog);
    QSignalSpy finished(&loader, &TLDiffLoader::comparisonFinished);
    loader.compare(left, right, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 20000);
    QVERIFY(finished.first().first().toBool());
    QCOMPARE(askedOn, QCoreApplication::instance()->thread());
    // One hide and one show belong to the single question: the progress dialog makes way for it
    // and then returns.
    QCOMPARE(hidden.count(), 1);
    QCOMPARE(shown.count(), 1);
    // Yes opened the closed tab of the side that had one.
    const QList<TLSubDoc*> subDocs = loader.afterSuperDoc()->subDocuments();
    // The size is checked first, so that first() below is never called on an empty list.
    QCOMPARE(subDocs.size(), 1);
    QVERIFY(subDocs.first()->isVisible());
    QVERIFY(QZYVInteraction::unexpected().isEmpty());
    loader.resetFuture();
}

void TestDiffLoader::resetWhileTheTaskRunsWaitsForItsEnd()
{
    QTemporaryDir dir;
    const diffmode::FilePair files = diffmode::writePair(dir);
    TLDiffLoader loader(*editor_->window());
    QSignalSpy finished(&loader, &TLDiffLoader::comparisonFinished);
    bool documentsDuringCompletion = false;
    // The reset comes while the task may still read the documents: they stay until its end.
    connect(&loader, &TLDiffLoader::comparisonStarted, &loader, [&loader] { loader.reset(); });
    // The documents have to be looked at inside the signal. Once the wait below returns, the
    // postponed reset has removed them, and a check made there could not show that they lasted
    // until the task's end.
    connect(&loader, &TLDiffLoader::comparisonFinished, &loader, [&] {
        documentsDuringCompletion = loader.beforeSuperDoc() && loader.afterSuperDoc();
    });
    loader.compare(files.left, files.right, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 20000);
    // The reset asked for at the start neither cancels the comparison nor turns it into a failure;
    // it is only put off.
    QVERIFY(finished.first().first().toBool());
    QVERIFY(documentsDuringCompletion);
    // Then the reset is done.
    QCOMPARE(loader.beforeSuperDoc(), nullptr);
    QCOMPARE(loader.afterSuperDoc(), nullptr);
    QVERIFY(!loader.hasBeforeAfterDiff());
    loader.resetFuture();
}

void TestDiffLoader::operationEndsAskForRecomparison()
{
    // No comparison has run on this loader, so operation ends must be handled without any
    // documents loaded.
    TLDiffLoader loader(*editor_->window());
    QSignalSpy finished(&loader, &TLDiffLoader::operationFinished);
    // A null operation is accepted and reported like any other, with false as the answer.
    loader.onOperationEnded(nullptr);
    TLSuperDoc doc;
    TLSuperDocCompoundOperation empty(doc);
    loader.onOperationEnded(&empty); // changes nothing
    // Every operation end emits the signal, even when no new comparison is needed; only the
    // argument carries the decision. Entry 0 belongs to the null operation and entry 1 to the
    // empty compound, which gives false just as in the "empty compound" row above.
    QCOMPARE(finished.count(), 2);
    QCOMPARE(finished.at(0).first().toBool(), false);
    QCOMPARE(finished.at(1).first().toBool(), false);
}

ZYV_TEST_MAIN(TestDiffLoader)
#include "tst_diffloader.moc"
