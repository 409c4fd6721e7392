// The summary views of a document pair as cards: the delegate's cards on each side (colours, the
// placeholder of a component a side lacks, the "Details" link), the shared hover row, opening and
// closing a group, choosing cards (a group chooses all its cards), canvas selections that the summary
// lists, forwards or drops, the type filter that deselects what it hides, and the check helpers.
#include "zyvtest.h"

#include "comparefixture.h"

#include "compare/superdocumentdiff.h"
#include "compare/tldiffgroupcard.h"
#include "compare/tldiffleafcard.h"
#include "compare/tldiffsplitsummaryview.h"
#include "compare/tldiffsummarycarddelegate.h"
#include "compare/tldiffsummarycardmodel.h"
#include "compare/tldiffsummarycardproxymodel.h"
#include "compare/tldiffsummarycardrootitem.h"
#include "compare/tldiffsummaryfilterwidget.h"
#include "compare/tldiffsummaryview.h"
#include "widgets/qzyvinteraction.h"
#include "resources/qzyvthemesettings.h"
#include "widgets/qzyvdialog.h"
#include "widgets/qzyvselectionwidget.h"
#include "wsmodel/tlbookmarknode.h"

#include <QHoverEvent>
#include <QImage>
#include <QStandardItemModel>

using namespace comparefixture;
namespace diff = ui::wksp::diff;

namespace {

using Item = TLDiffSummaryItem;

struct SvSummary
{
    Sides sides;
    std::optional<diff::SuperDocumentDiff> result;
    std::unique_ptr<QZYVDialog> dialog;
    std::unique_ptr<TLDiffSplitSummaryView> split;
    TLDiffSplitSummaryView::SummaryViews views;

    TLDiffSummaryView& left() const { return *views.leftView; }
    TLDiffSummaryView& right() const { return *views.rightView; }
    // The row of a group, or of a card of the object with that identifier, in the views.
    QModelIndex group(Item::ComponentType type) const
    {
        return views.cardProxyModel->mapFromSource(
            views.cardModel->getGroupIndex(TLDiffSummaryCardRootItem::groupRow(type)));
    }
    QModelIndex card(const TLObject* object) const
    {
        return views.cardProxyModel->mapFromSource(views.cardModel->indexFromID(object->persistentID(), &sides.a()));
    }
};

std::unique_ptr<SvSummary> svSummary(const std::function<void(const Sides&, const Network&)>& edit)
{
    TLSuperDoc original;
    const Network n = buildNetwork(original);
    auto s = std::make_unique<SvSummary>();
    s->sides = sidesOf(original);
    edit(s->sides, n);
    s->result.emplace(compare(s->sides));
    TLDiffSplitSummaryView::Callbacks callbacks;
    TLSuperDoc* before = s->sides.before.get();
    TLSuperDoc* after = s->sides.after.get();
    callbacks.beforeDocument = [before](const QString& title) { return before->document(title); };
    callbacks.afterDocument = [after](const QString& title) { return after->document(title); };
    s->dialog = std::make_unique<QZYVDialog>();
    s->split = std::make_unique<TLDiffSplitSummaryView>(*s->result, callbacks, QStringLiteral("Left"),
                                                        QStringLiteral("Right"), s->dialog.get(), false, nullptr);
    s->split->resize(1000, 600);
    s->split->show();
    if (!QTest::qWaitForWindowExposed(s->split.get()))
        return nullptr;
    s->views = s->split->activeSummaryViews();
    return s;
}

// Sort modified, Extra added on the right, Fix deleted on the left.
void svEdits(const Sides& s, const Network& n)
{
    same(s.a(), n.sort)->setParameterValue(QStringLiteral("SORT_BY"), QStringLiteral("name"));
    s.a().addTransformer(QStringLiteral("Sorter"), QStringLiteral("Extra"));
    s.a().deleteObject(same(s.a(), n.fix)->id());
}

QColor svTheme(ui::core::Colour<int> (QZYVThemeSettings::*colour)() const)
{
    return (QZYVThemeSettings::instance()->*colour)().toQColor();
}

// The colour a view paints a row with, a little inside its left end (clear of the accent strip, the
// icon and the text), scrolled into sight first.
QColor svCardColour(TLDiffSummaryView& view, const QModelIndex& row)
{
    view.scrollTo(row);
    const QImage image = view.viewport()->grab().toImage();
    const QRect rect = view.visualRect(row);
    return image.pixelColor(rect.left() + 4, rect.center().y());
}

QStyleOptionViewItem svOption(const TLDiffSummaryView& view, const QModelIndex& row)
{
    QStyleOptionViewItem option;
    option.rect = view.visualRect(row);
    option.font = view.font();
    option.index = row;
    option.widget = &view;
    return option;
}

} // namespace

class TestSummaryView : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { TLDiffAbstractCard::clearHoveredIndex(); }

    // Each side paints a card in the colour of its change; a component a side lacks is an empty card
    // there (added ones on the left, deleted ones on the right); a group without cards is grey.
    void cardsPerSide()
    {
        TLTransformerNode* extra = nullptr;
        auto s = svSummary([&](const Sides& sides, const Network& n) {
            svEdits(sides, n);
            extra = transformer(sides.a(), QStringLiteral("Extra"));
        });
        QVERIFY(s && s->views.isComplete());
        QCOMPARE(s->left().objectName(), QStringLiteral("beforeDiffSummaryCardView"));
        QCOMPARE(s->left().cardDelegate()->changeType(), Item::Added);
        QCOMPARE(s->right().cardDelegate()->changeType(), Item::Deleted);
        const QModelIndex added = s->card(extra);
        const QModelIndex modified = s->card(transformer(s->sides.a(), QStringLiteral("Sort")));
        QVERIFY(added.isValid() && modified.isValid());
        QCOMPARE(svCardColour(s->left(), added), svTheme(&QZYVThemeSettings::diffEmptyCardBackgroundColour));
        QCOMPARE(svCardColour(s->right(), added), svTheme(&QZYVThemeSettings::diffAddedCardBackgroundColour));
        QCOMPARE(svCardColour(s->left(), modified), svTheme(&QZYVThemeSettings::diffModifiedCardBackgroundColour));
        QCOMPARE(svCardColour(s->right(), modified), svTheme(&QZYVThemeSettings::diffModifiedCardBackgroundColour));
        const QModelIndex loops = s->group(Item::Loops);
        QCOMPARE(svCardColour(s->left(), loops), svTheme(&QZYVThemeSettings::diffDisabledCardBackgroundColour));

        // The placeholder is no component: no icon, no link, its own text; both cards are as wide.
        const TLDiffLeafCard placeholder(added, Item::Added);
        const TLDiffLeafCard shown(added, Item::Deleted);
        QCOMPARE(placeholder.changeType(), Item::Added);
        QVERIFY(placeholder.hasDetails());
        QCOMPARE(TLDiffLeafCard::emptyCardText(), QStringLiteral("There is no corresponding component on this side."));
        const QStyleOptionViewItem option = svOption(s->left(), added);
        QCOMPARE(placeholder.sizeHint(option, added), shown.sizeHint(option, added));
        const TLDiffLeafCard::Layout layout = shown.layout(option);
        QVERIFY(layout.text.right() < layout.overview.left());
        QCOMPARE(layout.overview.left() - layout.text.right(), 10);
        QVERIFY(layout.overview.right() <= option.rect.right() - 9);
    }

    // A card under the pointer in one view is drawn hovered in both; leaving clears it.
    void sharedHoverRow()
    {
        auto s = svSummary(svEdits);
        QVERIFY(s);
        const QModelIndex modified = s->card(transformer(s->sides.a(), QStringLiteral("Sort")));
        const QPoint at = s->left().visualRect(modified).center() - QPoint(s->left().visualRect(modified).width() / 4, 0);
        QHoverEvent enter(QEvent::HoverMove, at, at, QPoint(), Qt::NoModifier);
        QApplication::sendEvent(s->left().viewport(), &enter);
        QCOMPARE(TLDiffAbstractCard::hoveredCardIndex(), modified);
        QCOMPARE(s->right().hoverIndex(), modified);
        QCOMPARE(svCardColour(s->right(), modified), svTheme(&QZYVThemeSettings::diffCardHoverColour));

        QHoverEvent leave(QEvent::HoverLeave, QPoint(-1, -1), at, QPoint(), Qt::NoModifier);
        QApplication::sendEvent(s->left().viewport(), &leave);
        QVERIFY(!TLDiffAbstractCard::hoveredCardIndex().isValid());
        QCOMPARE(svCardColour(s->right(), modified), svTheme(&QZYVThemeSettings::diffModifiedCardBackgroundColour));
    }

    // "Details" opens the component's property comparison (the row is chosen); a press on it released
    // elsewhere does nothing and is not taken.
    void detailsLink()
    {
        auto s = svSummary(svEdits);
        QVERIFY(s);
        const QModelIndex modified = s->card(transformer(s->sides.a(), QStringLiteral("Sort")));
        const QStyleOptionViewItem option = svOption(s->left(), modified);
        const TLDiffLeafCard card(modified, Item::Added);
        const QPoint link = card.layout(option).overview.center();
        const QPoint elsewhere = card.layout(option).text.center();
        TLDiffSummaryCardDelegate* delegate = s->left().cardDelegate();
        QSignalSpy opened(delegate, &TLDiffSummaryCardDelegate::overviewTextClicked);
        QSignalSpy clicked(delegate, &TLDiffSummaryCardDelegate::cardClicked);
        const auto mouse = [&](QEvent::Type type, const QPoint& at) {
            QMouseEvent event(type, at, s->left().viewport()->mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
            return delegate->editorEvent(&event, s->views.cardProxyModel, option, modified);
        };
        mouse(QEvent::MouseButtonPress, link);
        QVERIFY(!mouse(QEvent::MouseButtonRelease, elsewhere));
        QCOMPARE(opened.count(), 0);
        QCOMPARE(clicked.count(), 0);

        QVERIFY(!s->left().selectionModel()->isSelected(modified));
        QZYVInteraction::clear();
        QZYVInteraction::pushAnswer(QStringLiteral("Properties Comparison"), QStringLiteral("Close"));
        mouse(QEvent::MouseButtonPress, link);
        mouse(QEvent::MouseButtonRelease, link);
        QCOMPARE(opened.count(), 1);
        QVERIFY(s->left().selectionModel()->isSelected(modified));
        QCOMPARE(QZYVInteraction::records().size(), 1);
        QCOMPARE(QZYVInteraction::last().title, QStringLiteral("'Sort' Properties Comparison"));
        QVERIFY(QZYVInteraction::last().scripted);
    }

    // One click on a group opens or closes it; in a double click the first release opens it and the
    // release after the double-click event closes it again. The views open and close together.
    void groupClicks()
    {
        auto s = svSummary(svEdits);
        QVERIFY(s);
        const QModelIndex group = s->group(Item::Transformers);
        QVERIFY(s->left().isExpanded(group));
        const QPoint at = s->left().visualRect(group).center();
        QTest::mouseClick(s->left().viewport(), Qt::LeftButton, {}, at);
        QVERIFY(!s->left().isExpanded(group));
        QVERIFY(!s->right().isExpanded(group));
        QVERIFY(!s->left().expandedGroups().contains(Item::Transformers));
        QTest::mouseDClick(s->left().viewport(), Qt::LeftButton, {}, at);
        QVERIFY(!s->left().isExpanded(group));
        QTest::mouseClick(s->left().viewport(), Qt::LeftButton, {}, at);
        QVERIFY(s->right().isExpanded(group));
        QVERIFY(s->left().expandedGroups().contains(Item::Transformers));
    }

    // Choosing a group chooses and checks all its cards; the clear flag alone clears the choice.
    void groupChoosesItsCards()
    {
        auto s = svSummary(svEdits);
        QVERIFY(s);
        const QModelIndex group = s->group(Item::Transformers);
        QSignalSpy toCanvas(&s->left(), &TLDiffSummaryView::diffSelectionChanged);
        s->left().selectItem(group, QItemSelectionModel::Select);
        QCOMPARE(s->views.cardProxyModel->rowCount(group), 3);
        for (int row = 0; row < 3; ++row) {
            const QModelIndex card = s->views.cardProxyModel->index(row, 0, group);
            QVERIFY(s->right().selectionModel()->isSelected(card));
            QCOMPARE(card.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        }
        QCOMPARE(group.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QCOMPARE(toCanvas.count(), 1);
        QCOMPARE(toCanvas.last().at(0).value<TLObjPersistentIDList>().size(), 3);
        QVERIFY(toCanvas.last().at(2).toBool());
        QVERIFY(s->left().hasLeafItemSelected());

        s->left().selectItem(group, QItemSelectionModel::Clear);
        QVERIFY(!s->left().hasSelection());
        QCOMPARE(group.data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    }

    // A canvas selection: a listed component is chosen in the summary and not sent back; an unchanged
    // component (no card) goes on to the other canvas; a bookmark neither; a card the filter hides is
    // neither chosen nor forwarded.
    void canvasSelections()
    {
        TLBookmarkNode* bookmark = nullptr;
        auto s = svSummary([&](const Sides& sides, const Network& n) {
            svEdits(sides, n);
            bookmark = sides.a().addBookmark(QStringLiteral("Mark"), QRectF(0, 0, 100, 100));
        });
        QVERIFY(s);
        TLDoc& after = s->sides.a();
        TLTransformerNode* sort = transformer(after, QStringLiteral("Sort"));
        TLTransformerNode* junction = transformer(after, QStringLiteral("J"));
        QSignalSpy toCanvas(&s->right(), &TLDiffSummaryView::diffSelectionChanged);
        QSignalSpy leftToCanvas(&s->left(), &TLDiffSummaryView::diffSelectionChanged);

        s->right().updateSelection({sort->persistentID()}, {}, &after, false);
        QVERIFY(s->left().selectionModel()->isSelected(s->card(sort)));
        QCOMPARE(toCanvas.count(), 0);

        s->right().updateSelection({junction->persistentID(), bookmark->persistentID()}, {}, &after, false);
        QCOMPARE(toCanvas.count(), 1);
        QCOMPARE(toCanvas.last().at(0).value<TLObjPersistentIDList>(), TLObjPersistentIDList{junction->persistentID()});
        QVERIFY(!toCanvas.last().at(2).toBool());
        // The other view of the pair follows the shared choice as it follows any other change: it sends
        // the cards on like a choice of its user's.
        QVERIFY(!leftToCanvas.isEmpty());
        QVERIFY(leftToCanvas.last().at(2).toBool());

        s->right().updateSelection({}, {}, &after, true);
        QVERIFY(!s->left().hasSelection());

        s->right().setComponentTypeFilter({Item::Junctions});
        toCanvas.clear();
        s->right().updateSelection({sort->persistentID()}, {}, &after, false);
        QVERIFY(!s->right().hasSelection());
        QCOMPARE(toCanvas.count(), 0);
    }

    // A type filter deselects (and unchecks) the chosen cards it excludes before it applies, then tells
    // which components it hid and which it showed again.
    void typeFilter()
    {
        TLTransformerNode* extra = nullptr;
        auto s = svSummary([&](const Sides& sides, const Network& n) {
            svEdits(sides, n);
            extra = transformer(sides.a(), QStringLiteral("Extra"));
            same(sides.a(), n.source)->recordFeatureType()->addAttribute(
                zqw::AttributeDef{QStringLiteral("lanes"), QStringLiteral("zyv_int32"), {}, {}});
        });
        QVERIFY(s);
        const QModelIndex card = s->card(extra);
        s->left().selectionModel()->select(card, QItemSelectionModel::Select);
        QCOMPARE(card.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QSignalSpy filtered(&s->left(), &TLDiffSummaryView::filteredObjectsChanged);
        QSignalSpy unfilteredOnRight(&s->right(), &TLDiffSummaryView::filteredObjectsChanged);

        // Through the dialog's list: only feature types.
        s->split->filterWidget()->typeSelection()->setSelectedItems({QStringLiteral("Feature Types")});
        QVERIFY(!s->left().hasSelection());
        QCOMPARE(filtered.count(), 1);
        // The other view shares the proxy: the filter is applied and announced once.
        QCOMPARE(unfilteredOnRight.count(), 0);
        TLObjPersistentIDSet hidden;
        for (const TLObjPersistentID& id : filtered.last().at(0).value<TLObjPersistentIDList>())
            hidden.insert(id);
        QVERIFY(hidden.contains(extra->persistentID()));
        QVERIFY(hidden.contains(transformer(s->sides.a(), QStringLiteral("Sort"))->persistentID()));
        QVERIFY(filtered.last().at(1).value<TLObjPersistentIDList>().isEmpty());
        QVERIFY(!s->card(extra).isValid());
        QVERIFY(s->card(same(s->sides.a(), transformer(s->sides.b(), QStringLiteral("Sort")))).isValid() == false);

        s->split->filterWidget()->typeSelection()->setSelectedItems(TLDiffSummaryFilterWidget::allComponentTypes());
        QCOMPARE(filtered.count(), 2);
        QVERIFY(filtered.last().at(0).value<TLObjPersistentIDList>().isEmpty());
        QVERIFY(filtered.last().at(1).value<TLObjPersistentIDList>().contains(extra->persistentID()));
        QVERIFY(s->card(extra).isValid());
        // Open groups stay open through the filter.
        QVERIFY(s->left().isExpanded(s->group(Item::Transformers)));
    }

    // A custom transformer that exists on one side only: its summary cannot be checked.
    void oneSidedCustomTransformer()
    {
        auto s = svSummary([](const Sides& sides, const Network&) {
            sides.before->createSubDocument(QStringLiteral("OnlyLeft"))
                ->addSubDocIONode(QStringLiteral("In"), TLSubDocIONode::Input);
        });
        QVERIFY(s);
        TLDoc* only = s->sides.before->document(QStringLiteral("OnlyLeft"));
        s->split->onActiveDocChanged(only);
        const TLDiffSplitSummaryView::SummaryViews views = s->split->activeSummaryViews();
        QVERIFY(views.isComplete());
        QVERIFY(!views.leftView->isCheckable());
        QVERIFY(!views.cardModel->itemsCheckable());
        const QModelIndex inputs =
            views.cardProxyModel->mapFromSource(views.cardModel->getGroupIndex(TLDiffSummaryCardRootItem::groupRow(Item::Inputs)));
        QCOMPARE(views.cardProxyModel->rowCount(inputs), 1);
        QVERIFY(!(views.cardProxyModel->index(0, 0, inputs).flags() & Qt::ItemIsUserCheckable));
        QCOMPARE(s->split->filterWidget()->diffContext(), Item::SubDoc);
    }

    // Checking a group reaches every card still shown when its turn comes, also when unchecking hides
    // cards during the walk, and no card stays checked out of sight under a group the filter hid; a
    // group of mixed cards is partly checked, one without checkable cards not.
    void checkHelpers()
    {
        auto s = svSummary([](const Sides& sides, const Network& n) {
            svEdits(sides, n);
            sides.a().addTransformer(QStringLiteral("Sorter"), QStringLiteral("Extra2"));
        });
        QVERIFY(s);
        TLDiffSummaryCardProxyModel* proxy = s->views.cardProxyModel;
        // The filter moves the group's row: it is held as a persistent index.
        const QPersistentModelIndex group = s->group(Item::Transformers);
        TLDiffSummaryCardDelegate::checkItem(proxy, group, Qt::Checked);
        QCOMPARE(proxy->rowCount(group), 4);
        proxy->updateAcceptedComponents({Item::Junctions});
        QCOMPARE(proxy->rowCount(group), 4);
        // Unchecked one by one, the cards vanish during the walk: none is skipped.
        TLDiffSummaryCardDelegate::checkItem(proxy, group, Qt::Unchecked);
        QVERIFY(!group.isValid() || proxy->rowCount(group) == 0);
        int checked = 0;
        for (int row = 0; row < s->views.cardModel->rowCount(s->views.cardModel->getGroupIndex(6)); ++row)
            checked += s->views.cardModel->index(row, 0, s->views.cardModel->getGroupIndex(6)).data(Qt::CheckStateRole).toInt();
        QCOMPARE(checked, 0);

        QStandardItemModel tree;
        auto* parent = new QStandardItem(QStringLiteral("group"));
        auto* one = new QStandardItem(QStringLiteral("one"));
        auto* two = new QStandardItem(QStringLiteral("two"));
        for (QStandardItem* item : {one, two}) {
            item->setCheckable(true);
            item->setCheckState(Qt::Unchecked);
        }
        parent->appendRow({one});
        parent->appendRow({two});
        tree.appendRow(parent);
        one->setCheckState(Qt::Checked);
        TLDiffSummaryCardDelegate::updateAllCheckStates(&tree);
        QCOMPARE(parent->checkState(), Qt::PartiallyChecked);
        two->setCheckState(Qt::Checked);
        TLDiffSummaryCardDelegate::updateCheckState(&tree, parent->index(), true);
        QCOMPARE(parent->checkState(), Qt::Checked);
        one->setCheckable(false);
        two->setCheckable(false);
        TLDiffSummaryCardDelegate::updateCheckState(&tree, parent->index(), false);
        QCOMPARE(parent->checkState(), Qt::Unchecked);
    }
};

ZYV_TEST_MAIN(TestSummaryView)
#include "tst_summaryview.moc"
