/*
 * Runs numbered steps through a real super document's operation stack and checks that the history
 * panel built over it shows and drives that stack. The steps share one counter with the test, so a
 * jump or a clear can be judged by how far the document itself has moved, not just by what the
 * list displays. User actions are imitated by setting the current row, triggering the panel's
 * actions or sending events straight to its widgets. The time and graph delegates are tried on
 * their own, without a panel.
 */
#include "zyvtest.h"
#include "zyvtestcatalogue.h"

#include "canvas/tledithistoryview.h"
#include "canvas/tlsuperdocoperationgraphdelegate.h"
#include "canvas/tlsuperdocoperationtimedelegate.h"
#include "canvas/tlsuperdocoperationview.h"
#include "commands/tleditredoaction.h"
#include "commands/tleditundoaction.h"
#include "widgets/qzyvlabel.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlnode.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperation.h"
#include "wsmodel/tlsuperdocoperationitem.h"
#include "wsmodel/tlsuperdocoperationmodel.h"
#include "wsmodel/tlsuperdocoperationproxymodel.h"
#include "wsmodel/tlsuperdocoperationstack.h"

#include <QApplication>
#include <QBuffer>
#include <QContextMenuEvent>
#include <QDataStream>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTimer>

// The Edit History panel over a super document's operation stack: relative times, the context menu's
// state, the description editor, the actions that follow the stack, the screenshot pane.
class TestEditHistoryView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { zyvtest::loadCatalogue(); }
    void relativeTimes_data();
    void relativeTimes();
    void descriptionEntriesFollowTheCurrentRow();
    void ctrlEEditsTheDescriptionFromAnyColumn();
    void resetStoresANullDescription();
    void jumpAndClearFollowTheStack();
    void sameStackKeepsTheList();
    void dockAreaSetsTheOrientation_data();
    void dockAreaSetsTheOrientation();
    void screenshotPaneFollowsTheCurrentStep();
    void glyphsWithoutAnImageAreLeftOut();
};

namespace {

// A step that counts how often it was done, in the model (a step that changes nothing is dropped):
// it renames a transformer to the count.
class CountingStep : public TLSuperDocOperation
{
public:
    // The counter is borrowed and has to outlive the step. Steps given the same counter together
    // tell where the document stands: three done give 3, undoing two of them gives 1.
    CountingStep(TLSuperDoc& doc, int* done, const QString& text) : TLSuperDocOperation(doc), doc_(doc), done_(done)
    {
        setDescription(text);
    }
    // The counter moves before the rename, so the node's name equals the new count: the first step
    // turns "0" into "1", and its undo turns it back into "0".
    void doOperation() override { rename(++*done_); }
    void undoOperation() override { rename(--*done_); }

private:
    void rename(int count)
    {
        // value(0) yields null when there is no node; then just the counter moves.
        if (TLNode* node = doc_.mainDocument()->allNodes().value(0))
            node->setName(QString::number(count));
    }
    TLSuperDoc& doc_;
    int* done_;
};

// A shown panel over a document whose steps have already been done, so the panel must pick up
// existing history when it is given the stack.
struct HistoryPanel
{
    explicit HistoryPanel(int steps = 3)
    {
        // The node has to be there before the first step, which renames it. Starting at "0" makes
        // the rename to "1" a real change, so that step is kept.
        doc.mainDocument()->addTransformer(QStringLiteral("Sorter"), QStringLiteral("0"), QPointF());
        for (int i = 0; i < steps; ++i)
            (new CountingStep(doc, &done, QStringLiteral("Step %1").arg(i + 1)))->execute(false);
        panel.setOperationStack(&doc.operationStack());
        panel.resize(600, 300);
        panel.show();
    }
    TLSuperDocOperationView* list() const { return panel.operationView(); }
    QModelIndex row(int r, int column) const { return list()->model()->index(r, column); }
    // A context-menu request as the user makes it; the menu the panel opens is closed again.
    void openContextMenu()
    {
        // Queued before the event is sent: a menu that runs its own event loop keeps sendEvent
        // from returning, and the timer then fires inside that loop and closes it. Queued
        // afterwards, it would never be reached.
        QTimer::singleShot(0, [] {
            if (QWidget* popup = QApplication::activePopupWidget())
                popup->close();
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10), panel.mapToGlobal(QPoint(10, 10)));
        QApplication::sendEvent(&panel, &event);
    }

    // Declared before the panel, so it is destroyed after it and the panel never outlives the
    // stack it was first given.
    TLSuperDoc doc;
    int done = 0;
    TLEditHistoryView panel{nullptr};
};

// The bytes of a pixmap as QDataStream writes them, which is the form setScreenshot is given here.
// QBuffer writes straight into the array, so it is complete on return. The uneven size of 8 by 6
// would show up swapped or scaled dimensions.
QByteArray screenshotOf(const QColor& colour)
{
    QImage image(8, 6, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QDataStream stream(&buffer);
    stream << QPixmap::fromImage(image);
    return data;
}

} // namespace

// The rows sit on the edges of the ranges, where the age is rounded down: 59 s gives 50 seconds,
// 119 s is still 1 minute, 7199 s still 1 hour, and 172799 s is one second short of 2 days.
void TestEditHistoryView::relativeTimes_data()
{
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("10 s") << qint64(10) << "Just now";
    QTest::newRow("11 s") << qint64(11) << "About 10 seconds ago";
    QTest::newRow("59 s") << qint64(59) << "About 50 seconds ago";
    QTest::newRow("119 s") << qint64(119) << "1 minute ago";
    QTest::newRow("120 s") << qint64(120) << "2 minutes ago";
    QTest::newRow("7199 s") << qint64(7199) << "1 hour ago";
    QTest::newRow("86399 s") << qint64(86399) << "23 hours ago";
    QTest::newRow("172799 s") << qint64(172799) << "Yesterday";
    QTest::newRow("172800 s") << qint64(172800) << "2 days ago";
    // A negative age, from a step stamped an hour later than now, must not come out as a negative
    // count.
    QTest::newRow("in the future") << qint64(-3600) << "Just now";
}

void TestEditHistoryView::relativeTimes()
{
    QFETCH(qint64, seconds);
    QFETCH(QString, text);
    TLSuperDocOperationTimeDelegate delegate(nullptr, nullptr);
    // A fixed "now" keeps the result independent of the clock; the step's time is counted back
    // from it.
    const QDateTime now(QDate(2024, 5, 17), QTime(12, 0));
    QCOMPARE(delegate.prettyPrint(now, now.addSecs(-seconds)), text);
}

void TestEditHistoryView::descriptionEntriesFollowTheCurrentRow()
{
    HistoryPanel h;
    h.openContextMenu();
    // No current row: both off.
    QVERIFY(!h.panel.editDescriptionAction()->isEnabled());
    QVERIFY(!h.panel.resetDescriptionAction()->isEnabled());
    h.list()->setCurrentIndex(h.row(1, 1));
    h.openContextMenu();
    QVERIFY(h.panel.editDescriptionAction()->isEnabled());
    QVERIFY(!h.panel.resetDescriptionAction()->isEnabled());
    // Column 2 holds the description. Writing to it through the model stores a user text, which
    // gives the reset entry something to take back.
    h.list()->model()->setData(h.row(1, 2), QStringLiteral("mine"));
    h.openContextMenu();
    QVERIFY(h.panel.resetDescriptionAction()->isEnabled());
}

void TestEditHistoryView::ctrlEEditsTheDescriptionFromAnyColumn()
{
    HistoryPanel h;
    h.list()->setCurrentIndex(h.row(2, 0));
    h.list()->setFocus();
    // Qt sends ShortcutOverride before it looks for a matching shortcut; accepting it claims the
    // key for the widget. The list must already have opened the editor on this event, since no key
    // press follows.
    QKeyEvent shortcut(QEvent::ShortcutOverride, Qt::Key_E, Qt::ControlModifier);
    QApplication::sendEvent(h.list(), &shortcut);
    QVERIFY(shortcut.isAccepted());
    QCOMPARE(h.list()->currentIndex(), h.row(2, 2));
    // Found by object name at whatever depth, as an item view parents its editors to the viewport
    // and not to itself.
    auto* editor = h.list()->findChild<QWidget*>(QStringLiteral("opDescriptionEditor"));
    QVERIFY(editor);
    QVERIFY(editor->isVisible());
}

void TestEditHistoryView::resetStoresANullDescription()
{
    HistoryPanel h;
    h.list()->setCurrentIndex(h.row(0, 1));
    h.list()->model()->setData(h.row(0, 2), QStringLiteral("mine"));
    QCOMPARE(h.list()->currentItemUserDescription(), QStringLiteral("mine"));
    // The shown description is the user's own, the step's again once reset.
    QCOMPARE(h.row(0, 2).data().toString(), QStringLiteral("mine"));
    // trigger() does nothing on a disabled action, so the entry must be enabled here although the
    // context menu was never opened.
    h.panel.resetDescriptionAction()->trigger();
    QVERIFY(h.list()->currentItemUserDescription().isEmpty());
    QCOMPARE(h.row(0, 2).data().toString(), QStringLiteral("Step 1"));
}

void TestEditHistoryView::jumpAndClearFollowTheStack()
{
    HistoryPanel h;
    TLSuperDocOperationStack& stack = h.doc.operationStack();
    // A new panel: both on until the stack first says otherwise.
    QVERIFY(h.panel.jumpToAction()->isEnabled());
    QVERIFY(h.panel.clearAction()->isEnabled());
    // Emitted by hand while the history stays as it is, so the actions can only be following the
    // signal.
    Q_EMIT stack.canUndoChanged(false);
    QVERIFY(!h.panel.jumpToAction()->isEnabled());
    QVERIFY(!h.panel.clearAction()->isEnabled());
    Q_EMIT stack.canUndoChanged(true);
    QVERIFY(h.panel.jumpToAction()->isEnabled());
    QVERIFY(h.panel.clearAction()->isEnabled());

    // Jump To moves the document to the selected step.
    h.list()->setCurrentIndex(h.row(0, 2));
    // Row 0 is the first step, and jumping to it leaves that step done: two of the three are
    // undone, taking the index and the counter to 1. The later jump to row 2 redoes both.
    h.panel.jumpToAction()->trigger();
    QCOMPARE(stack.index(), 1);
    QCOMPARE(h.done, 1);
    h.list()->setCurrentIndex(h.row(2, 1));
    h.panel.jumpToAction()->trigger();
    QCOMPARE(h.done, 3);
    // Clear empties the history and leaves the model alone.
    h.panel.clearAction()->trigger();
    QCOMPARE(stack.count(), 0);
    QCOMPARE(h.list()->model()->rowCount(), 0);
    QCOMPARE(h.done, 3);
}

void TestEditHistoryView::sameStackKeepsTheList()
{
    HistoryPanel h;
    TLSuperDocOperationView* list = h.list();
    list->setCurrentIndex(h.row(1, 2));
    // Setting the stack already shown must not rebuild the list, or the user's current row would
    // be lost.
    h.panel.setOperationStack(&h.doc.operationStack());
    QCOMPARE(h.list(), list);
    QCOMPARE(list->currentIndex(), h.row(1, 2));

    // Another stack: a new list, the old one goes; Jump To acts on the new one only.
    TLSuperDoc other;
    other.mainDocument()->addTransformer(QStringLiteral("Sorter"), QStringLiteral("0"), QPointF());
    int otherDone = 0;
    (new CountingStep(other, &otherDone, QStringLiteral("Elsewhere")))->execute(false);
    h.panel.setOperationStack(&other.operationStack());
    QVERIFY(h.list() != list);
    QCOMPARE(h.panel.splitter()->widget(0), h.list());
    QCOMPARE(h.list()->model()->rowCount(), 1);
    h.list()->setCurrentIndex(h.list()->model()->index(0, 2));
    // The one step of the new stack is already done, so its counter stays at 1. Were the action
    // still tied to the old list, whose current row is 1, the first document would go back to 2.
    h.panel.jumpToAction()->trigger();
    QCOMPARE(h.done, 3);
    QCOMPARE(otherDone, 1);
}

void TestEditHistoryView::dockAreaSetsTheOrientation_data()
{
    QTest::addColumn<int>("area");
    QTest::addColumn<int>("orientation");
    QTest::newRow("left") << int(Qt::LeftDockWidgetArea) << int(Qt::Vertical);
    QTest::newRow("right") << int(Qt::RightDockWidgetArea) << int(Qt::Vertical);
    QTest::newRow("top") << int(Qt::TopDockWidgetArea) << int(Qt::Horizontal);
    QTest::newRow("bottom") << int(Qt::BottomDockWidgetArea) << int(Qt::Horizontal);
    QTest::newRow("none: unchanged") << int(Qt::NoDockWidgetArea) << -1;
}

void TestEditHistoryView::dockAreaSetsTheOrientation()
{
    QFETCH(int, area);
    QFETCH(int, orientation);
    // Starting from both orientations shows that an area really sets its own, and that "none" (-1)
    // keeps whichever was there. The history plays no part, so the panel has no steps.
    for (const Qt::Orientation before : {Qt::Horizontal, Qt::Vertical}) {
        HistoryPanel h(0);
        h.panel.splitter()->setOrientation(before);
        h.panel.onDockLocationChanged(Qt::DockWidgetArea(area));
        QCOMPARE(int(h.panel.splitter()->orientation()), orientation < 0 ? int(before) : orientation);
    }
}

void TestEditHistoryView::screenshotPaneFollowsTheCurrentStep()
{
    HistoryPanel h;
    // The screenshots are added before a row becomes current, since the pane is filled when the
    // current row changes.
    TLSuperDocOperationModel* model = h.doc.operationStack().model();
    model->item(0)->setScreenshot(screenshotOf(Qt::red));
    model->item(1)->setScreenshot(screenshotOf(Qt::blue));
    h.list()->setCurrentIndex(h.row(0, 1));
    const QPixmap shown = h.panel.screenshotLabel()->pixmap();
    QCOMPARE(shown.size(), QSize(8, 6));
    QCOMPARE(shown.toImage().pixelColor(0, 0), QColor(Qt::red));
    h.list()->setCurrentIndex(h.row(1, 1));
    QCOMPARE(h.panel.screenshotLabel()->pixmap().toImage().pixelColor(0, 0), QColor(Qt::blue));
    // A step without a screenshot leaves the pane as it was.
    h.list()->setCurrentIndex(h.row(2, 1));
    QCOMPARE(h.panel.screenshotLabel()->pixmap().toImage().pixelColor(0, 0), QColor(Qt::blue));
    // Clearing the history resets the list and empties the pane.
    h.panel.clearAction()->trigger();
    QVERIFY(h.panel.screenshotLabel()->pixmap().isNull());
}

void TestEditHistoryView::glyphsWithoutAnImageAreLeftOut()
{
    // A row naming a glyph the resources do not hold, then one they do.
    QStandardItemModel rows(1, 3);
    // The graph column carries its glyph names as a string list under UserRole.
    rows.setData(rows.index(0, 0), QStringList{QStringLiteral("no-such-glyph"), QStringLiteral("node")}, Qt::UserRole);
    TLSuperDocOperationProxyModel proxy;
    proxy.setSourceModel(&rows);
    TLSuperDocOperationGraphDelegate delegate(&proxy, nullptr);
    QImage image(120, 24, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    // No view fills in the option here, and its default rectangle is empty, so the cell has to be
    // given.
    option.rect = image.rect();
    delegate.paint(&painter, option, proxy.index(0, 0));
    painter.end();
    // The known glyph takes the first place: something is drawn at the left edge of the cell.
    bool drawn = false;
    // Looks at a square as wide as the cell is high, and stops at the first pixel that is no
    // longer white. A gap kept for the unknown glyph would push the known one to the right.
    for (int x = 0; x < 24 && !drawn; ++x)
        for (int y = 0; y < 24 && !drawn; ++y)
            drawn = image.pixelColor(x, y) != QColor(Qt::white);
    QVERIFY(drawn);
}

ZYV_TEST_MAIN(TestEditHistoryView)
#include "tst_edithistoryview.moc"
