// The editor started on the small roads workspace, as a user opens it: the Navigator dock shows the
// sample (its tree and the Run button's state made once the canvas has drawn its first frame, or when
// asked for earlier), its tree and the canvas keep their selections in step both ways, and an object
// deleted from the tree comes back with undo.
#include "appfixture.h"
#include "zyvtest.h"
#include "zyvtestmodel.h"

#include "app/tlapp.h"
#include "canvas/tlcanvas.h"
#include "canvas/tlfirstframehold.h"
#include "mainwindow/tlmainwindow.h"
#include "navigator/tlnavigatorview.h"
#include "navigator/tlworkspacedocumentmodel.h"
#include "navigator/tlworkspacedocumentview.h"
#include "run/tlrunstopworkspaceaction.h"
#include "widgets/qzyvinteraction.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tlsuperdocrecoverymanager.h"
#include "wsmodel/tltransformernode.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

namespace {

QStringList sampleNavTexts(const QAbstractItemModel* model, const QModelIndex& parent = {})
{
    QStringList texts;
    for (int row = 0; row < model->rowCount(parent); ++row)
        texts.append(model->index(row, 0, parent).data().toString());
    return texts;
}

QList<unsigned long long> sampleCanvasSelection(const TLCanvas& canvas)
{
    QList<unsigned long long> ids;
    for (const TLObjProps* o : canvas.selectedObjects())
        ids.append(o->objectID());
    std::sort(ids.begin(), ids.end());
    return ids;
}

QString sampleSelectedText(const TLWorkspaceDocumentView& tree)
{
    return tree.selectionModel()->selectedIndexes().value(0).data().toString();
}

} // namespace

class TestNavigatorSample : public QObject
{
    Q_OBJECT

private slots:
    void treeAndRunButtonComeWithTheFirstFrame_data()
    {
        QTest::addColumn<bool>("askedFirst");
        QTest::newRow("made after the first frame") << false;
        QTest::newRow("asked for before it") << true;
    }

    void treeAndRunButtonComeWithTheFirstFrame()
    {
        QFETCH(bool, askedFirst);
        QTemporaryDir dir;
        const QString workspace = dir.filePath(QStringLiteral("sample.zqw"));
        QVERIFY(QFile::copy(zyvtest::sourceDir() + QStringLiteral("/tests/common/roads/roads.zqw"), workspace));
        QZYVInteraction::clear();
        std::unique_ptr<TLApp> app = appfixture::appWith({workspace});
        QVERIFY(app->initialize());
        TLMainWindow* window = app->mainWindow();
        QVERIFY(window);
        auto* panel = window->findChild<TLNavigatorView*>();
        QVERIFY(panel);
        TLCanvas* canvas = window->currentCanvas();
        QVERIFY(canvas);
        // The window is shown; its canvas has not drawn yet, nor has the tree been made.
        QVERIFY(TLFirstFrameHold::holding());
        QVERIFY(!panel->view(canvas));
        TLWorkspaceDocumentView* early = askedFirst ? panel->activeView() : nullptr;
        QCOMPARE(panel->view(canvas), early);

        QTRY_VERIFY(!TLFirstFrameHold::holding());
        TLWorkspaceDocumentView* tree = panel->view(canvas);
        QVERIFY(tree);
        if (askedFirst)
            QCOMPARE(tree, early);
        QCOMPARE(panel->activeView(), tree);
        QCOMPARE(panel->titles().size(), 1);
        QCOMPARE(sampleNavTexts(tree->model()).value(0),
                 app->coreDoc()->mainDocument()->keywordDescription(QStringLiteral("CSV"), true, -1));

        // The Run button shows what it shows when asked afresh.
        TLRunStopWorkspaceAction* button = window->runStopAction();
        QVERIFY(button);
        const auto state = [button] {
            return QStringList{QString::number(button->iconState()), QString::number(button->isEnabled()),
                               button->text(), button->toolTip()};
        };
        const QStringList shown = state();
        button->invalidateCachedState();
        button->updateState();
        QCOMPARE(shown, state());
        app->coreDoc()->recoveryManager().unlink();
    }

    void navigatorFollowsTheSampleBothWays()
    {
        QTemporaryDir dir;
        const QString workspace = dir.filePath(QStringLiteral("sample.zqw"));
        QVERIFY(QFile::copy(zyvtest::sourceDir() + QStringLiteral("/tests/common/roads/roads.zqw"), workspace));
        QVERIFY(QFile::copy(zyvtest::sourceDir() + QStringLiteral("/tests/common/roads/roads.csv"),
                            dir.filePath(QStringLiteral("roads.csv"))));
        QZYVInteraction::clear();
        std::unique_ptr<TLApp> app = appfixture::appWith({workspace});
        QVERIFY(app->initialize());
        zyvtest::drainEvents();
        TLSuperDoc* doc = app->coreDoc();
        QVERIFY(doc);
        TLMainDoc* main = doc->mainDocument();
        TLMainWindow* window = app->mainWindow();
        QVERIFY(window);
        auto* panel = window->findChild<TLNavigatorView*>();
        QVERIFY(panel);
        QTRY_VERIFY(panel->activeView());
        TLWorkspaceDocumentView* tree = panel->activeView();
        TLCanvas& canvas = tree->canvas();
        QCOMPARE(canvas.document(), static_cast<TLDoc*>(main));
        const QAbstractItemModel* model = tree->model();

        // The dock lists the sample's reader first and its two transformers.
        QCOMPARE(sampleNavTexts(model).value(0), main->keywordDescription(QStringLiteral("CSV"), true, -1));
        const QModelIndex group = zyvtest::rowStartingWith(model, TLTransformerNode::getContext());
        QVERIFY(group.isValid());
        tree->expand(group);
        QCOMPARE(sampleNavTexts(model, group), (QStringList{"ByLaneKilometres", "LaneKilometres"}));
        const TLTransformerNode* sorter = nullptr;
        for (const TLTransformerNode* t : main->transformerNodes())
            if (t->name() == QLatin1String("ByLaneKilometres"))
                sorter = t;
        QVERIFY(sorter);
        const unsigned long long sorterId = sorter->id();

        // Selecting on the canvas selects in the tree.
        canvas.setFocus();
        canvas.selectObject(sorterId);
        zyvtest::drainEvents();
        QCOMPARE(sampleSelectedText(*tree), QStringLiteral("ByLaneKilometres"));

        // Selecting in the tree (which has the focus then) selects on the canvas.
        window->activateWindow();
        QApplication::setActiveWindow(window);
        tree->setFocus();
        zyvtest::drainEvents();
        if (!tree->hasFocus())
            QSKIP("the platform gives the navigator tree no keyboard focus");
        const QModelIndex other = zyvtest::rowStartingWith(model, QStringLiteral("LaneKilometres"), group);
        tree->selectionModel()->select(other, QItemSelectionModel::ClearAndSelect);
        zyvtest::drainEvents();
        QList<unsigned long long> expected;
        for (const TLTransformerNode* t : main->transformerNodes())
            if (t->name() == QLatin1String("LaneKilometres"))
                expected.append(t->id());
        QCOMPARE(sampleCanvasSelection(canvas), expected);

        // Delete from the tree, then undo: the transformer goes and comes back, in the tree too.
        tree->selectionModel()->select(
            zyvtest::rowStartingWith(model, QStringLiteral("LaneKilometres"),
                                     zyvtest::rowStartingWith(model, TLTransformerNode::getContext())),
            QItemSelectionModel::ClearAndSelect);
        tree->onDeleteKeyPressed();
        zyvtest::drainEvents();
        QVERIFY(!main->objectWithID(expected.first()));
        QCOMPARE(sampleNavTexts(model, zyvtest::rowStartingWith(model, TLTransformerNode::getContext())),
                 QStringList{"ByLaneKilometres"});
        doc->operationStack().undo();
        zyvtest::drainEvents();
        QVERIFY(main->objectWithID(expected.first()));
        QCOMPARE(sampleNavTexts(model, zyvtest::rowStartingWith(model, TLTransformerNode::getContext())),
                 (QStringList{"ByLaneKilometres", "LaneKilometres"}));
        // Nothing on the way asked the user anything.
        for (const QZYVInteractionRecord& record : QZYVInteraction::records())
            QVERIFY2(false,
                     qPrintable(QStringLiteral("unexpected dialog: ") + record.title + QLatin1Char(' ') + record.text));
        doc->recoveryManager().unlink();
    }
};

ZYV_TEST_MAIN(TestNavigatorSample)
#include "tst_navigatorsample.moc"
