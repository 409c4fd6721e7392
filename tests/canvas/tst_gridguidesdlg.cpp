/*
 * Tests the grid and guides dialog through its child widgets and the settings store behind it. A
 * test changes a widget and reads the store straight away, without closing or accepting the
 * dialog, or fills the store first and then looks at what a new dialog shows. The store is a
 * single instance shared by all the tests, so init() removes the dialog's keys before each one and
 * they start from the defaults.
 */
#include "zyvtest.h"

#include "canvas/tlgridguidesdlg.h"
#include "canvas/tlgridsettingsvalue.h"
#include "canvas/tlguitheme.h"
#include "uicore/settingsmanager.h"
#include "widgets/qzyvcolorbutton.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QSpinBox>

// The grid-and-guides dialog writes each change at once; defaults are not stored.
class TestGridGuidesDlg : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void defaultsWithNothingStored();
    void aDefaultRemovesItsKey_data();
    void aDefaultRemovesItsKey();
    void gridAndGuidesExclusive();
    void restoreDefaultsRemovesEveryKey();
    void gravityRowsFollowTheirSnap();
    void storedValuesOfTheWrongType();
};

namespace {

// The order counts: defaultsWithNothingStored() compares this list with the keys of the dialog's
// settingsValues() one by one. A new setting belongs here at the same place, or init() would leave
// its stored value behind for the next test.
const QStringList kKeys{"GridShow",  "GuideShow", "GridEnable",  "GridColor",        "GridSizeH",   "GridSizeV",
                        "GridGravity", "GuideEnable", "GuideColor", "GuideSensitivity", "GuideGravity"};

ui::core::SettingsManager* settings()
{
    return ui::core::SettingsManager::instance();
}

// The spin boxes have their settings key as object name, so one string finds both the widget and
// the value it stores.
QSpinBox* spin(const TLGridGuidesDlg& dialog, const QString& key)
{
    return dialog.findChild<QSpinBox*>(key);
}

// The switches have object names that differ from their keys: "SnapToGrid" writes GridEnable, for
// example.
QCheckBox* check(const TLGridGuidesDlg& dialog, const char* name)
{
    return dialog.findChild<QCheckBox*>(QString::fromLatin1(name));
}

// The colour buttons, like the spin boxes, are named by their settings key.
QZYVColorButton* colour(const TLGridGuidesDlg& dialog, const char* name)
{
    return dialog.findChild<QZYVColorButton*>(QString::fromLatin1(name));
}

} // namespace

void TestGridGuidesDlg::init()
{
    for (const QString& key : kKeys)
        settings()->remove(key);
}

void TestGridGuidesDlg::defaultsWithNothingStored()
{
    TLGridGuidesDlg dialog(nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Grid and Guides"));
    QVERIFY(dialog.windowFlags() & Qt::Tool);
    // Collected in the dialog's own order, so that a missing, extra or moved setting fails the
    // comparison.
    QStringList keys;
    for (const TLGridSettingsValue* value : dialog.settingsValues())
        keys << value->key();
    QCOMPARE(keys, kKeys);
    QVERIFY(!dialog.showGridBox()->isChecked());
    QVERIFY(dialog.showGuidesBox()->isChecked());
    QVERIFY(check(dialog, "SnapToGrid")->isChecked());
    QVERIFY(check(dialog, "SnapToGuides")->isChecked());
    QCOMPARE(spin(dialog, "GridSizeH")->value(), 150);
    QCOMPARE(spin(dialog, "GridSizeV")->value(), 150);
    QCOMPARE(spin(dialog, "GridGravity")->value(), 40);
    QCOMPARE(spin(dialog, "GuideSensitivity")->value(), 2000);
    QCOMPARE(spin(dialog, "GuideGravity")->value(), 25);
    const TLGUITheme* theme = TLGUITheme::instance();
    // The default colours come from the theme and not from fixed numbers, so the expected values
    // follow the theme in use.
    QCOMPARE(colour(dialog, "GridColor")->currentColor(), theme->defaultGridGuideSettingColor("GridColor"));
    QCOMPARE(colour(dialog, "GuideColor")->currentColor(), theme->defaultGridGuideSettingColor("GuideColor"));
    // Opening writes nothing.
    for (const QString& key : kKeys)
        QVERIFY2(!settings()->contains(key), qPrintable(key));
    // Ranges and steps of the spin boxes: sizes in multiples of 25.
    QCOMPARE(spin(dialog, "GridSizeH")->minimum(), 25);
    QCOMPARE(spin(dialog, "GridSizeH")->maximum(), 1000);
    QCOMPARE(spin(dialog, "GridSizeH")->singleStep(), 25);
    QCOMPARE(spin(dialog, "GuideSensitivity")->minimum(), 500);
    QCOMPARE(spin(dialog, "GuideSensitivity")->singleStep(), 250);
}

// A changed value has to lie within its spin box's range: setValue() clamps, and the store would
// then hold the clamped number and not the one compared.
void TestGridGuidesDlg::aDefaultRemovesItsKey_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("changed");
    QTest::addColumn<int>("defaultValue");
    QTest::newRow("horizontal size") << "GridSizeH" << 175 << 150;
    QTest::newRow("grid gravity") << "GridGravity" << 60 << 40;
    QTest::newRow("guide sensitivity") << "GuideSensitivity" << 2500 << 2000;
}

void TestGridGuidesDlg::aDefaultRemovesItsKey()
{
    QFETCH(QString, key);
    QFETCH(int, changed);
    QFETCH(int, defaultValue);
    TLGridGuidesDlg dialog(nullptr);
    // setValue() is enough to store the value. Going back to the default removes the key instead
    // of writing it: with GridSizeH, 175 is stored, and 150 leaves no key.
    spin(dialog, key)->setValue(changed);
    QCOMPARE(settings()->value(key).toInt(), changed);
    spin(dialog, key)->setValue(defaultValue);
    QVERIFY(!settings()->contains(key));

    // A switch and a colour likewise.
    check(dialog, "SnapToGrid")->setChecked(false);
    QVERIFY(settings()->contains("GridEnable"));
    check(dialog, "SnapToGrid")->setChecked(true);
    QVERIFY(!settings()->contains("GridEnable"));
    // Nothing is stored for this key yet, so the button shows the default colour, which is kept
    // for the way back.
    const QColor theDefault = colour(dialog, "GuideColor")->currentColor();
    colour(dialog, "GuideColor")->changeColor(QColor(10, 20, 30));
    QCOMPARE(settings()->value("GuideColor").value<QColor>(), QColor(10, 20, 30));
    colour(dialog, "GuideColor")->changeColor(theDefault);
    QVERIFY(!settings()->contains("GuideColor"));
}

// Checking one group unchecks the other, in the widgets and in the store. The reverse does not
// hold, so both can be off at once, and the steps go through both directions.
void TestGridGuidesDlg::gridAndGuidesExclusive()
{
    TLGridGuidesDlg dialog(nullptr);
    dialog.showGridBox()->setChecked(true);
    QVERIFY(!dialog.showGuidesBox()->isChecked());
    QVERIFY(settings()->value("GridShow").toBool());
    QCOMPARE(settings()->value("GuideShow").toBool(), false);
    dialog.showGuidesBox()->setChecked(true);
    QVERIFY(!dialog.showGridBox()->isChecked());
    // Unchecking one leaves the other as it is.
    dialog.showGuidesBox()->setChecked(false);
    QVERIFY(!dialog.showGridBox()->isChecked());
    QVERIFY(!dialog.showGuidesBox()->isChecked());
}

void TestGridGuidesDlg::restoreDefaultsRemovesEveryKey()
{
    TLGridGuidesDlg dialog(nullptr);
    // Stores two keys at once: GridShow, and GuideShow because the guides go off while their
    // default is on.
    dialog.showGridBox()->setChecked(true);
    check(dialog, "SnapToGrid")->setChecked(false);
    check(dialog, "SnapToGuides")->setChecked(false);
    colour(dialog, "GridColor")->changeColor(QColor(1, 2, 3));
    colour(dialog, "GuideColor")->changeColor(QColor(4, 5, 6));
    // The maximum serves as a value that differs from the default, such as 1000 against 150 for
    // GridSizeH; setting the default itself would store nothing.
    for (const char* key : {"GridSizeH", "GridSizeV", "GridGravity", "GuideSensitivity", "GuideGravity"})
        spin(dialog, QString::fromLatin1(key))->setValue(spin(dialog, QString::fromLatin1(key))->maximum());
    // Counts the keys present, to prove that there is something to remove: 2 from showing the
    // grid, 2 snaps, 2 colours and 5 numbers make the 11 of kKeys. Without this the check after
    // the reset could pass on keys that were not there.
    int stored = 0;
    for (const QString& key : kKeys)
        stored += settings()->contains(key);
    QCOMPARE(stored, kKeys.size());

    // click() runs the connected slots before it returns. The widgets of the open dialog have to
    // go back to the defaults along with the store.
    dialog.findChild<QPushButton*>(QStringLiteral("RestoreDefaults"))->click();
    for (const QString& key : kKeys)
        QVERIFY2(!settings()->contains(key), qPrintable(key));
    QVERIFY(!dialog.showGridBox()->isChecked());
    QVERIFY(dialog.showGuidesBox()->isChecked());
    QVERIFY(check(dialog, "SnapToGrid")->isChecked());
    QCOMPARE(spin(dialog, "GuideGravity")->value(), 25);
    QCOMPARE(colour(dialog, "GridColor")->currentColor(),
             TLGUITheme::instance()->defaultGridGuideSettingColor("GridColor"));
}

void TestGridGuidesDlg::gravityRowsFollowTheirSnap()
{
    TLGridGuidesDlg dialog(nullptr);
    // A group that is off disables all its rows.
    QVERIFY(!spin(dialog, "GridSizeH")->parentWidget()->isEnabled());
    dialog.showGridBox()->setChecked(true);
    // The parent widget is the row that holds the spin box, and the row is what gets disabled.
    // isEnabled() is also false when a parent is disabled, so a row can be off because of its snap
    // or because of its whole group.
    QWidget* gridGravity = spin(dialog, "GridGravity")->parentWidget();
    QWidget* guideGravity = spin(dialog, "GuideGravity")->parentWidget();
    QWidget* sensitivity = spin(dialog, "GuideSensitivity")->parentWidget();
    QVERIFY(gridGravity->isEnabled());
    check(dialog, "SnapToGrid")->setChecked(false);
    QVERIFY(!gridGravity->isEnabled());
    // Switching the snap off takes the gravity row alone; the size row of the same group stays
    // usable.
    QVERIFY(spin(dialog, "GridSizeH")->parentWidget()->isEnabled());
    // The guides' group now on (the grid's went off with it).
    dialog.showGuidesBox()->setChecked(true);
    check(dialog, "SnapToGuides")->setChecked(false);
    QVERIFY(!guideGravity->isEnabled());
    QVERIFY(sensitivity->isEnabled());
    // The grid snap is switched back on while the grid group is off, and the row has to be enabled
    // once the group is shown again.
    check(dialog, "SnapToGrid")->setChecked(true);
    dialog.showGridBox()->setChecked(true);
    QVERIFY(gridGravity->isEnabled());

    // Opened with a snap off, its row starts disabled.
    TLGridGuidesDlg again(nullptr);
    // The guides have to be shown first, since the grid was the last group switched on. Otherwise
    // the gravity row would be disabled by its group and would say nothing about the snap stored
    // as off.
    again.showGuidesBox()->setChecked(true);
    QVERIFY(!spin(again, "GuideGravity")->parentWidget()->isEnabled());
    QVERIFY(spin(again, "GuideSensitivity")->parentWidget()->isEnabled());
}

void TestGridGuidesDlg::storedValuesOfTheWrongType()
{
    // Stored before the dialog is built, because the dialog takes its values from the store when
    // it opens.
    settings()->setValue("GridSizeH", QStringLiteral("abc"));
    settings()->setValue("GridColor", QStringLiteral("not a colour"));
    settings()->setValue("GuideShow", QStringLiteral("maybe"));
    TLGridGuidesDlg dialog(nullptr);
    // A text that is no number converts to 0, which the spin box raises to its minimum of 25; the
    // default of 150 is not used here. The colour likewise becomes an invalid one and not the
    // theme's default.
    QCOMPARE(spin(dialog, "GridSizeH")->value(), 25);
    QVERIFY(!colour(dialog, "GridColor")->currentColor().isValid());
    // A text reads as a switch the way variants convert it.
    QCOMPARE(dialog.showGuidesBox()->isChecked(), QVariant(QStringLiteral("maybe")).toBool());
    // Reading them wrote nothing back.
    QCOMPARE(settings()->value("GridSizeH").toString(), QStringLiteral("abc"));
    QCOMPARE(settings()->value("GridColor").toString(), QStringLiteral("not a colour"));
}

ZYV_TEST_MAIN(TestGridGuidesDlg)
#include "tst_gridguidesdlg.moc"
