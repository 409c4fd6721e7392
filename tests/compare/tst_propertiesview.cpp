// The property comparison view and dialog: the arrangement of each change type (titles, property
// widgets, placeholder, edit rows), the dialog's title and its Edit signal.
#include "zyvtest.h"

#include "compare/tldiffpropertiesdialog.h"
#include "compare/tldiffpropertiesplaceholder.h"
#include "compare/tldiffpropertiesview.h"
#include "compare/tldiffsummaryitem.h"

#include "widgets/qzyvpushbutton.h"

#include <QDialogButtonBox>
#include <QLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

namespace {

// A leaf whose change type, edit flag and property widgets the test chooses; it counts its views.
class PvItem : public TLDiffSummaryItem
{
public:
    // The parent is null, so the item stands alone: its type and edit flag come from the test and
    // no summary model is needed.
    PvItem(ChangeType type, bool editable) : TLDiffSummaryItem(nullptr), type_(type), editable_(editable) { }
    QString displayName() const override { return QStringLiteral("Sort"); }
    ChangeType changeType() const override { return type_; }
    bool propertyViewSupported() const override { return true; }
    bool hasEditableProperties() const override { return editable_; }
    QWidget* propertyView() const override
    {
        // Counts the widgets handed out, one here and two for a comparison, so that a view built
        // twice or left out shows in the total. The counter is mutable because the view functions
        // are const.
        ++views;
        return new QLabel(QStringLiteral("one side"));
    }
    void propertyComparisonView(QWidget*& before, QWidget*& after) const override
    {
        views += 2;
        before = new QLabel(QStringLiteral("before"));
        after = new QLabel(QStringLiteral("after"));
    }
    mutable int views = 0;

private:
    ChangeType type_;
    bool editable_;
};

// Collects the texts of the labels with exactly this object name at any depth below the view; an
// empty list means that there is none.
QStringList labelTexts(const QWidget& view, const QString& objectName)
{
    QStringList texts;
    for (const QLabel* label : view.findChildren<QLabel*>(objectName))
        texts.append(label->text());
    return texts;
}

} // namespace

// The tests build the real view or dialog around a PvItem and find most child widgets by object
// name. Those names are therefore fixed here: renaming one in the view breaks these tests even if
// the layout stays the same.
class TestPropertiesView : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives a change type with two flags and the arrangement they must produce. The side
    // without a component gets the placeholder: left for added, right for deleted. The editable
    // flag decides whether there are edit rows at all, and leftReadOnly turns the left Edit button
    // into a read-only label; the right side never gets a button.
    void arrangements_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("editable");
        QTest::addColumn<bool>("leftReadOnly");
        QTest::addColumn<QStringList>("widgets"); // object names of the property widgets
        QTest::addColumn<int>("placeholders");
        QTest::addColumn<QStringList>("titles"); // "Left" and "Right" label texts
        QTest::addColumn<QStringList>("editRows"); // object names of the edit rows
        QTest::addColumn<QString>("identicalNotice");

        const QStringList both{"<b>Mine</b>", "<b>Theirs</b>"};
        QTest::newRow("added: placeholder left, read-only right")
            << int(TLDiffSummaryItem::Added) << true << false << QStringList{"DiffPropView"} << 1 << both
            << QStringList{"RightReadOnlyProps"} << QString();
        QTest::newRow("deleted: Edit left, placeholder right")
            << int(TLDiffSummaryItem::Deleted) << true << false << QStringList{"DiffPropView"} << 1 << both
            << QStringList{"LeftEditProps"} << QString();
        QTest::newRow("deleted on a base tab: read-only left")
            << int(TLDiffSummaryItem::Deleted) << true << true << QStringList{"DiffPropView"} << 1 << both
            << QStringList{"LeftReadOnlyProps"} << QString();
        // The names stand in alphabetical order, afterDiffPropView first, because the test sorts
        // what it finds.
        QTest::newRow("modified: Edit left, read-only right")
            << int(TLDiffSummaryItem::Modified) << true << false
            << QStringList{"afterDiffPropView", "beforeDiffPropView"} << 0 << both
            << QStringList{"LeftEditProps", "RightReadOnlyProps"} << QString();
        QTest::newRow("modified with read-only left: no button")
            << int(TLDiffSummaryItem::Modified) << true << true
            << QStringList{"afterDiffPropView", "beforeDiffPropView"} << 0 << both
            << QStringList{"LeftReadOnlyProps", "RightReadOnlyProps"} << QString();
        QTest::newRow("modified without editable properties: no edit rows")
            << int(TLDiffSummaryItem::Modified) << false << false
            << QStringList{"afterDiffPropView", "beforeDiffPropView"} << 0 << both << QStringList() << QString();
        QTest::newRow("added without editable properties") << int(TLDiffSummaryItem::Added) << false << false
                                                           << QStringList{"DiffPropView"} << 1 << both
                                                           << QStringList() << QString();
        // Without a difference there is nothing to set side by side: one view stands for both, the
        // titles are gone and a single notice replaces the edit rows.
        QTest::newRow("identical: one view, no titles") << int(TLDiffSummaryItem::Identical) << true << false
                                                        << QStringList{"DiffPropView"} << 0 << QStringList()
                                                        << QStringList() << "This view is read-only";
        QTest::newRow("identical without editable properties")
            << int(TLDiffSummaryItem::Identical) << false << false << QStringList{"DiffPropView"} << 0
            << QStringList() << QStringList() << QString();
    }
    void arrangements()
    {
        QFETCH(int, type);
        QFETCH(bool, editable);
        QFETCH(bool, leftReadOnly);
        QFETCH(QStringList, widgets);
        QFETCH(int, placeholders);
        QFETCH(QStringList, titles);
        QFETCH(QStringList, editRows);
        QFETCH(QString, identicalNotice);

        PvItem item(TLDiffSummaryItem::ChangeType(type), editable);
        TLDiffPropertiesView view(QStringLiteral("Mine"), QStringLiteral("Theirs"), item, leftReadOnly, nullptr);
        QStringList shown;
        // PvItem supplies unnamed labels, so a name ending in DiffPropView was given by the view.
        // The order of the children does not matter here, hence the sort below.
        for (const QLabel* label : view.findChildren<QLabel*>())
            if (label->objectName().endsWith(QLatin1String("DiffPropView")))
                shown.append(label->objectName());
        shown.sort();
        QCOMPARE(shown, widgets);
        QCOMPARE(item.views, widgets.size());
        QCOMPARE(view.findChildren<TLDiffPropertiesPlaceholder*>().size(), placeholders);
        for (const TLDiffPropertiesPlaceholder* placeholder : view.findChildren<TLDiffPropertiesPlaceholder*>())
            QCOMPARE(labelTexts(*placeholder, QStringLiteral("PropsPlaceholder")),
                     QStringList{"There is no corresponding component on this side."});
        QCOMPARE(labelTexts(view, QStringLiteral("Left")) + labelTexts(view, QStringLiteral("Right")), titles);

        // Gathers the edit rows left side first, the order used in the expected lists. A side with
        // both a button and a read-only label would add two names and fail the comparison.
        QStringList rows;
        for (const QString& side : {QStringLiteral("Left"), QStringLiteral("Right")}) {
            if (auto* button = view.findChild<QPushButton*>(side + QStringLiteral("EditProps"))) {
                QCOMPARE(button->text(), QStringLiteral("Edit..."));
                rows.append(button->objectName());
            }
            const QStringList readOnly = labelTexts(view, side + QStringLiteral("ReadOnlyProps"));
            if (!readOnly.isEmpty()) {
                QCOMPARE(readOnly, QStringList{"This side is read-only"});
                rows.append(side + QStringLiteral("ReadOnlyProps"));
            }
        }
        QCOMPARE(rows, editRows);
        QCOMPARE(labelTexts(view, QStringLiteral("IdenReadOnlyProps")).join(QString()), identicalNotice);
        QCOMPARE(view.layout()->contentsMargins(), QMargins());
    }

    // The dialog: its title, one Close button, and Edit emitted on the view and relayed by the dialog
    // with the same item.
    void dialog()
    {
        // Declared before the dialog, which is given a reference to it, so it is destroyed after
        // the dialog.
        PvItem item(TLDiffSummaryItem::Modified, true);
        TLDiffPropertiesDialog dialog(QStringLiteral("Mine"), QStringLiteral("Theirs"), item, false, nullptr);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("'Sort' Properties Comparison"));
        const auto* box = dialog.findChild<QDialogButtonBox*>();
        QVERIFY(box);
        QCOMPARE(box->standardButtons(), QDialogButtonBox::StandardButtons(QDialogButtonBox::Close));

        // The spies count the emissions on both levels; one click must give exactly one each, so a
        // relay connected twice would fail.
        QSignalSpy onView(dialog.propertiesView(), &TLDiffPropertiesView::editProperties);
        QSignalSpy onDialog(&dialog, &TLDiffPropertiesDialog::editProperties);
        const TLDiffSummaryItem* relayed = nullptr;
        // Keeps the address and not a copy, so the check below shows that the very item passed in
        // arrives; the pointer stays null if the signal never comes.
        connect(&dialog, &TLDiffPropertiesDialog::editProperties, this,
                [&relayed](const TLDiffSummaryItem& edited) { relayed = &edited; });
        QVERIFY(dialog.propertiesView()->editButton());
        dialog.propertiesView()->editButton()->click();
        QCOMPARE(onView.size(), 1);
        QCOMPARE(onDialog.size(), 1);
        QCOMPARE(relayed, &item);

        // Close rejects the dialog.
        dialog.show();
        // The dialog was shown just before, so its being hidden afterwards comes from the click.
        box->button(QDialogButtonBox::Close)->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(!dialog.isVisible());
    }

    // The two edit rows of a modified component line up.
    void editRowsLineUp()
    {
        PvItem item(TLDiffSummaryItem::Modified, true);
        TLDiffPropertiesView view(QStringLiteral("Mine"), QStringLiteral("Theirs"), item, false, nullptr);
        view.show();
        // Showing the view polishes its widgets and activates its layout, so the heights are read
        // in their final state.
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        auto* button = view.findChild<QPushButton*>(QStringLiteral("LeftEditProps"));
        auto* label = view.findChild<QLabel*>(QStringLiteral("RightReadOnlyProps"));
        QVERIFY(button && label);
        // Equal minimum heights keep the button and the label level. The second check stops them
        // from agreeing on a height that would cut the button off.
        QCOMPARE(button->minimumHeight(), label->minimumHeight());
        QVERIFY(button->minimumHeight() >= button->sizeHint().height());
    }
};

// The moc file is included after the class because a class with Q_OBJECT is defined in this source
// file and not in a header.
ZYV_TEST_MAIN(TestPropertiesView)
#include "tst_propertiesview.moc"
