// The two sides of a comparison kept in step: the other side shows the counterpart of the current
// document (a placeholder where it has none, its navigator folded away and restored), zoom, scrolling
// and drag mode follow while navigation is synchronised and not after, selections made in the summary
// reach both canvases without coming back to the summary, a cleared canvas selection is reported as
// such, a connection finds its canvas on either side; and the side navigators coloured by change, whose
// trees of one document open and close together.
#include "zyvtest.h"

#include "comparefixture.h"

#include "canvas/tlcanvas.h"
#include "compare/tldiffnavigatorview.h"
#include "compare/tldiffsplitsummaryview.h"
#include "compare/tldiffsplitsuperdocview.h"
#include "compare/tldiffsummarycardmodel.h"
#include "compare/tldiffsummarycardproxymodel.h"
#include "compare/tldiffsummarymodel.h"
#include "compare/tldiffsummaryview.h"
#include "compare/tldiffsuperdocumentview.h"
#include "compare/tldiffsuperdocview.h"
#include "compare/tldiffsyncnavigationaction.h"
#include "compare/tldiffview.h"
#include "compare/tlsuperdocviewsynchronizer.h"
#include "navigator/tlworkspacedocumentmodel.h"
#include "navigator/tlworkspacedocumentview.h"
#include "resources/qzyvthemesettings.h"

#include <QScrollBar>
#include <QSplitter>

using namespace comparefixture;

namespace {

using Item = TLDiffSummaryItem;

struct SyncedSides
{
    std::unique_ptr<ControlledPair> pair;
    std::unique_ptr<TLDiffView> view;

    TLDiffSplitSuperDocView& split() const { return *view->superDocView()->splitView(); }
    TLSuperDocViewSynchronizer& synchronizer() const { return *split().synchronizer(); }
    TLSuperDocView& left() const { return *view->leftDocView(); }
    TLSuperDocView& right() const { return *view->rightDocView(); }
    QString currentTitle(const TLSuperDocView& side) const { return side.documentTitle(side.currentIndex()); }
};

// Sort modified, Extra and the user parameter EXTRA_LIMIT added on the right, and a custom transformer
// that only the left side has.
std::unique_ptr<SyncedSides> syncedSides()
{
    auto s = std::make_unique<SyncedSides>();
    s->pair = controlledPair([](const Sides& sides, const Network& n) {
        same(sides.a(), n.sort)->setParameterValue(QStringLiteral("SORT_BY"), QStringLiteral("name"));
        sides.a().addTransformer(QStringLiteral("Counter"), QStringLiteral("Extra"));
        sides.before->createSubDocument(QStringLiteral("OnlyLeft"));
        sides.a().globalParameterManager()->addGlobalParameter(nullptr, QStringLiteral("EXTRA_LIMIT"), QString(), -1,
                                                               comparefixture::def(QStringLiteral("EXTRA_LIMIT")), 0, nullptr,
                                                               QStringLiteral("5"));
    });
    s->view = std::make_unique<TLDiffView>(*s->pair->sides.before, *s->pair->sides.after, QString(), QString(),
                                           *s->pair->result, false, false, false);
    s->view->resize(1400, 900);
    s->view->show();
    if (!QTest::qWaitForWindowExposed(s->view.get()) || !s->left().currentCanvas() || !s->right().currentCanvas())
        return nullptr;
    return s;
}

QColor ssTheme(ui::core::Colour<int> (QZYVThemeSettings::*colour)() const)
{
    return (QZYVThemeSettings::instance()->*colour)().toQColor();
}

// The row of a navigator tree whose text starts with the text, searched depth first.
QModelIndex ssRow(const QAbstractItemModel& model, const QString& text, const QModelIndex& parent = QModelIndex())
{
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        if (index.data().toString().startsWith(text))
            return index;
        const QModelIndex below = ssRow(model, text, index);
        if (below.isValid())
            return below;
    }
    return QModelIndex();
}

} // namespace

class TestSideSync : public QObject
{
    Q_OBJECT

private slots:
    // A custom transformer both sides have is shown on both; one the right lacks gets the placeholder
    // there, which folds the right navigator away while the left keeps its width; back on the main
    // document the right navigator has its width again. The splitters move together.
    void tabsAndSplittersFollow()
    {
        auto s = syncedSides();
        QVERIFY(s);
        QSplitter* leftSplitter = s->split().splitters().left().splitter;
        QSplitter* rightSplitter = s->split().splitters().right().splitter;
        QVERIFY(leftSplitter && rightSplitter);
        QTRY_VERIFY(leftSplitter->sizes().first() > 0);
        const int navigatorWidth = leftSplitter->sizes().first();
        QCOMPARE(rightSplitter->sizes().first(), navigatorWidth);

        s->left().setActiveDocument(s->pair->sides.before->document(QStringLiteral("Shared")));
        QTRY_COMPARE(s->currentTitle(s->right()), QStringLiteral("Shared"));
        QVERIFY(s->synchronizer().tabsInSync());
        QCOMPARE(s->synchronizer().activeDoc()->title(), QStringLiteral("Shared"));

        s->left().setActiveDocument(s->pair->sides.before->document(QStringLiteral("OnlyLeft")));
        auto* right = qobject_cast<TLDiffSuperDocView*>(&s->right());
        QVERIFY(right);
        QTRY_COMPARE(s->right().currentIndex(), right->blankIndex());
        QVERIFY(!s->synchronizer().tabsInSync());
        QTRY_COMPARE(rightSplitter->sizes().first(), 0);
        QCOMPARE(leftSplitter->sizes().first(), navigatorWidth);

        s->left().setActiveDocument(s->pair->sides.before->mainDocument());
        QTRY_COMPARE(s->currentTitle(s->right()), s->pair->sides.a().title());
        QVERIFY(s->synchronizer().tabsInSync());
        QTRY_COMPARE(rightSplitter->sizes().first(), navigatorWidth);

        // The user drags one splitter: the other's navigator takes the same width.
        const QList<int> moved{navigatorWidth + 40, leftSplitter->sizes().last() - 40};
        leftSplitter->setSizes(moved);
        emit leftSplitter->splitterMoved(moved.first(), 1);
        QCOMPARE(leftSplitter->sizes().first(), navigatorWidth + 40);
        QCOMPARE(rightSplitter->sizes().first(), navigatorWidth + 40);
    }

    // A connection of either side is found on that side's canvas.
    void linkCanvasOnEitherSide()
    {
        auto s = syncedSides();
        QVERIFY(s);
        const QList<TLFeatLink*> leftLinks = s->pair->sides.b().featureLinks();
        const QList<TLFeatLink*> rightLinks = s->pair->sides.a().featureLinks();
        QVERIFY(!leftLinks.isEmpty() && !rightLinks.isEmpty());
        QCOMPARE(s->view->superDocView()->canvas(leftLinks.first()), s->left().currentCanvas());
        QCOMPARE(s->view->superDocView()->canvas(rightLinks.first()), s->right().currentCanvas());
    }

    // While navigation is synchronised the canvases share zoom, scrolling and drag mode; once the sync
    // action is unchecked each keeps its own.
    void navigationFollowsWhileSynced()
    {
        auto s = syncedSides();
        QVERIFY(s);
        TLCanvas* left = s->left().currentCanvas();
        TLCanvas* right = s->right().currentCanvas();
        QVERIFY(s->synchronizer().isNavigationSynchronised());

        left->setCurrentZoomLevel(left->currentZoomLevel() + 3);
        QCOMPARE(right->currentZoomLevel(), left->currentZoomLevel());
        right->setCurrentZoomLevel(right->currentZoomLevel() + 2);
        QCOMPARE(left->currentZoomLevel(), right->currentZoomLevel());
        QVERIFY(left->verticalScrollBar()->maximum() > left->verticalScrollBar()->minimum());
        left->verticalScrollBar()->setValue(left->verticalScrollBar()->minimum() + 7);
        QCOMPARE(right->verticalScrollBar()->value(), left->verticalScrollBar()->value());
        right->horizontalScrollBar()->setValue(right->horizontalScrollBar()->minimum() + 5);
        QCOMPARE(left->horizontalScrollBar()->value(), right->horizontalScrollBar()->value());
        const TLCanvas::DragMode other = left->dragMode() == TLCanvas::Pan ? TLCanvas::Select : TLCanvas::Pan;
        left->setDragMode(other);
        QCOMPARE(right->dragMode(), other);

        s->view->superDocView()->syncAction()->setChecked(false);
        QVERIFY(!s->synchronizer().isNavigationSynchronised());
        const int rightZoom = right->currentZoomLevel();
        const int rightScroll = right->verticalScrollBar()->value();
        left->setCurrentZoomLevel(left->currentZoomLevel() - 4);
        QCOMPARE(right->currentZoomLevel(), rightZoom);
        left->verticalScrollBar()->setValue(left->verticalScrollBar()->value() + 11);
        QCOMPARE(right->verticalScrollBar()->value(), rightScroll);

        // Checked again: the right side takes the left's place.
        s->view->superDocView()->syncAction()->setChecked(true);
        QCOMPARE(right->currentZoomLevel(), left->currentZoomLevel());
        QCOMPARE(right->verticalScrollBar()->value(), left->verticalScrollBar()->value());
    }

    // Cards chosen in the summary select their objects on both canvases (an object one side lacks only
    // on the other) and no report of those canvas selections comes back; clearing a canvas's selection
    // is reported with clearAllSelection.
    void selectionsWithoutEcho()
    {
        auto s = syncedSides();
        QVERIFY(s);
        TLCanvas* left = s->left().currentCanvas();
        TLCanvas* right = s->right().currentCanvas();
        const TLDiffSplitSummaryView::SummaryViews views = s->view->summaryView()->activeSummaryViews();
        QVERIFY(views.isComplete());
        TLTransformerNode* sort = transformer(s->pair->sides.a(), QStringLiteral("Sort"));
        TLTransformerNode* extra = transformer(s->pair->sides.a(), QStringLiteral("Extra"));
        QSignalSpy reports(&s->synchronizer(), &TLSuperDocViewSynchronizer::canvasSelectionChanged);

        QItemSelection chosen;
        for (const TLTransformerNode* node : {sort, extra}) {
            const QModelIndex card = views.cardProxyModel->mapFromSource(
                views.cardModel->indexFromID(node->persistentID(), &s->pair->sides.a()));
            QVERIFY(card.isValid());
            chosen.select(card, card);
        }
        views.leftView->selectionModel()->select(chosen, QItemSelectionModel::ClearAndSelect);
        QTRY_COMPARE(TLDiffView::getSelectedPersistentIds(right),
                     (TLObjPersistentIDSet{sort->persistentID(), extra->persistentID()}));
        QCOMPARE(TLDiffView::getSelectedPersistentIds(left), TLObjPersistentIDSet{sort->persistentID()});
        QCOMPARE(reports.count(), 0);

        // The user clears the left canvas: the summary hears that everything was deselected.
        views.leftView->selectionModel()->clearSelection();
        QTRY_VERIFY(TLDiffView::getSelectedPersistentIds(left).isEmpty());
        TLTransformerNode* leftSort = same(s->pair->sides.b(), sort);
        left->selectObject(leftSort->objectID());
        QTRY_VERIFY(!reports.isEmpty());
        QCOMPARE(reports.last().at(0).value<TLObjPersistentIDSet>(), TLObjPersistentIDSet{sort->persistentID()});
        QVERIFY(!reports.last().at(3).toBool());
        left->updateSelectedObjects({}, {leftSort->objectID()});
        QTRY_COMPARE(reports.count(), 2);
        QVERIFY(reports.last().at(0).value<TLObjPersistentIDSet>().isEmpty());
        QCOMPARE(reports.last().at(1).value<TLObjPersistentIDSet>(), TLObjPersistentIDSet{sort->persistentID()});
        QVERIFY(reports.last().at(3).toBool());
    }

    // The two navigator trees of a document both sides have open and close their entries together; a
    // document of one side only has no partner tree.
    void navigatorTreesFollow()
    {
        auto s = syncedSides();
        QVERIFY(s);
        const QString main = s->pair->sides.a().title();
        QTRY_VERIFY(s->split().navTreeSynchronizers().contains(main));
        TLWorkspaceDocumentView* leftTree = s->split().leftNavigator()->activeView();
        TLWorkspaceDocumentView* rightTree = s->split().rightNavigator()->activeView();
        QVERIFY(leftTree && rightTree);
        const QModelIndex leftFolder = ssRow(*leftTree->model(), QStringLiteral("Transformers ("));
        const QModelIndex rightFolder = ssRow(*rightTree->model(), QStringLiteral("Transformers ("));
        QVERIFY(leftFolder.isValid() && rightFolder.isValid());
        const bool open = leftTree->isExpanded(leftFolder);
        QCOMPARE(rightTree->isExpanded(rightFolder), open);
        leftTree->setExpanded(leftFolder, !open);
        QCOMPARE(rightTree->isExpanded(rightFolder), !open);
        rightTree->setExpanded(rightFolder, open);
        QCOMPARE(leftTree->isExpanded(leftFolder), open);

        s->left().setActiveDocument(s->pair->sides.before->document(QStringLiteral("OnlyLeft")));
        QTRY_VERIFY(s->split().leftNavigator()->titles().contains(QStringLiteral("OnlyLeft")));
        QVERIFY(!s->split().navTreeSynchronizers().contains(QStringLiteral("OnlyLeft")));
    }

    // The right navigator shows the added transformer and parameter in the added colour and the entries
    // above them as modified, underlined; unchanged entries keep the default look; the tree of a custom
    // transformer the right side lacks is not configured and keeps its ordinary colours.
    void navigatorColours()
    {
        auto s = syncedSides();
        QVERIFY(s);
        TLDiffNavigatorView* rightNavigator = s->split().rightNavigator();
        TLDiffNavigatorView* leftNavigator = s->split().leftNavigator();
        QVERIFY(rightNavigator && leftNavigator);
        TLWorkspaceDocumentView* rightTree = rightNavigator->activeView();
        QVERIFY(rightTree && rightTree->model());
        QVERIFY(rightNavigator->isConfigured(qobject_cast<TLWorkspaceDocumentModel*>(rightTree->model())));
        const QAbstractItemModel& model = *rightTree->model();

        const QModelIndex extra = ssRow(model, QStringLiteral("Extra"));
        QVERIFY(extra.isValid());
        QCOMPARE(extra.data(Qt::BackgroundRole).value<QBrush>().color(),
                 ssTheme(&QZYVThemeSettings::diffAddedHighlightColour));
        QVERIFY(!extra.data(Qt::FontRole).value<QFont>().underline());
        for (QModelIndex above = extra.parent(); above.isValid(); above = above.parent()) {
            QCOMPARE(above.data(Qt::BackgroundRole).value<QBrush>().color(),
                     ssTheme(&QZYVThemeSettings::diffModifiedHighlightColour));
            QVERIFY(above.data(Qt::FontRole).value<QFont>().underline());
        }
        const QModelIndex sort = ssRow(model, QStringLiteral("Sort"));
        QVERIFY(sort.isValid());
        QCOMPARE(sort.data(Qt::BackgroundRole).value<QBrush>().color(),
                 ssTheme(&QZYVThemeSettings::diffModifiedHighlightColour));
        // A user parameter only the right side has, under its folder that now holds a change.
        const QModelIndex parameter = ssRow(model, QStringLiteral("[EXTRA_LIMIT]"));
        QVERIFY(parameter.isValid());
        QCOMPARE(parameter.data(Qt::BackgroundRole).value<QBrush>().color(),
                 ssTheme(&QZYVThemeSettings::diffAddedHighlightColour));
        QVERIFY(parameter.parent().data(Qt::FontRole).value<QFont>().underline());
        // Unchanged: a transformer, a user parameter and a dataset (which the comparison marked identical).
        for (const QString& unchanged : {QStringLiteral("Fix"), QStringLiteral("[LIMIT]"),
                                         QStringLiteral("Comma Separated Value (CSV) [CSV]")}) {
            const QModelIndex row = ssRow(model, unchanged);
            QVERIFY2(row.isValid(), qPrintable(unchanged));
            QCOMPARE(row.data(Qt::BackgroundRole).value<QBrush>().style(), Qt::NoBrush);
            QVERIFY(!row.data(Qt::FontRole).value<QFont>().underline());
        }

        // The custom transformer only the left side has.
        s->left().setActiveDocument(s->pair->sides.before->document(QStringLiteral("OnlyLeft")));
        QTRY_VERIFY(leftNavigator->activeView()
                    && leftNavigator->titles().contains(QStringLiteral("OnlyLeft"))
                    && leftNavigator->activeView() == leftNavigator->view(leftNavigator->titles().value(QStringLiteral("OnlyLeft"))));
        TLWorkspaceDocumentView* onlyLeft = leftNavigator->activeView();
        QVERIFY(!leftNavigator->isConfigured(qobject_cast<TLWorkspaceDocumentModel*>(onlyLeft->model())));
        for (int row = 0; row < onlyLeft->model()->rowCount(); ++row)
            QCOMPARE(onlyLeft->model()->index(row, 0).data(Qt::BackgroundRole).value<QBrush>().style(), Qt::NoBrush);
    }
};

ZYV_TEST_MAIN(TestSideSync)
#include "tst_sidesync.moc"
