/*
 * Exercises the two action base classes through small subclasses that record their calls. A
 * triggered action takes its enabled state from updateState() and runs onTriggered(), while a
 * toggled one reports each change to onToggled() unless it is checked silently. The tests also
 * cover tooltip, icon, read-only state and the interface through which a caller updates an action
 * it knows only as a QAction.
 */
#include "zyvtest.h"

#include "resources/qzyvresicon.h"
#include "widgets/qzyvabstracttoggledaction.h"
#include "widgets/qzyvabstracttriggeredaction.h"

#include <QAction>
#include <QIcon>
#include <QKeySequence>
#include <QSignalSpy>

namespace {

// canCut plays the part of the program state the command depends on. Changing it has no effect on
// the action until updateState() runs.
class CutAction : public QZYVAbstractTriggeredAction
{
public:
    explicit CutAction(QObject* parent)
        : QZYVAbstractTriggeredAction(qzyvres::Icon::kZqw, QStringLiteral("Cu&t"), QStringLiteral("EditCut"), parent)
    {
        setShortcut(QKeySequence::Cut);
        setToolTipAndStatusTip(QStringLiteral("Cut"));
        // canCut already has its initial false here, so the action starts disabled. Called from
        // this constructor, the virtual call reaches this class's own updateState().
        updateState();
    }

    void updateState() override { setEnabled(canCut); }
    void onTriggered() override { ++triggered; }

    bool canCut = false;
    int triggered = 0;
};

// Built without text or icon key; toggles keeps the reported states in order.
class InspectAction : public QZYVAbstractToggledAction
{
public:
    explicit InspectAction(QObject* parent)
        : QZYVAbstractToggledAction(QStringLiteral("InspectOnSelection"), parent) { }

    void onToggled(bool checked) override { toggles.append(checked); }

    QList<bool> toggles;
};

} // namespace

class TestActions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void constructorsAndTexts()
    {
        QObject owner;
        CutAction cut(&owner);
        QCOMPARE(cut.objectName(), QStringLiteral("EditCut"));
        QCOMPARE(cut.parent(), &owner);
        // The toolbar text is the menu text without its mnemonic mark: "Cu&t" becomes "Cut".
        QCOMPARE(cut.toolbarText(), QStringLiteral("Cut"));
        QCOMPARE(cut.iconKey(), QString::fromLatin1(qzyvres::Icon::kZqw));
        QVERIFY(!cut.icon().isNull());
        QCOMPARE(cut.statusTip(), QStringLiteral("Cut"));

        cut.addShortcutToTooltip();
        // Built from the key sequence because the native shortcut text differs between platforms.
        const QString expected =
            QStringLiteral("Cut (%1)").arg(QKeySequence(QKeySequence::Cut).toString(QKeySequence::NativeText));
        QCOMPARE(cut.toolTip(), expected);
        cut.addShortcutToTooltip(); // not twice
        QCOMPARE(cut.toolTip(), expected);

        InspectAction inspect(&owner);
        QVERIFY(inspect.isCheckable());
        QCOMPARE(inspect.text(), QString());
    }

    void updatableThroughTheInterface()
    {
        CutAction cut(nullptr);
        QVERIFY(!cut.isEnabled());
        QAction* plain = &cut;
        // qobject_cast finds an interface only if the class registers it with Qt's meta-object
        // system, so the plain QAction further down gives null.
        IZYVUpdatableAction* updatable = qobject_cast<IZYVUpdatableAction*>(plain);
        QVERIFY(updatable);
        QVERIFY(plain->qt_metacast("IZYVUpdatableAction"));
        cut.canCut = true;
        updatable->updateState();
        QVERIFY(cut.isEnabled());

        QAction foreign;
        QVERIFY(!qobject_cast<IZYVUpdatableAction*>(&foreign));
    }

    void enabledChangesOnlyWhenDifferent()
    {
        CutAction cut(nullptr);
        // Created after the action, so the setEnabled(false) made during construction is not
        // counted.
        QSignalSpy changed(&cut, &QAction::changed);
        cut.setEnabled(false); // already disabled
        QCOMPARE(changed.count(), 0);
        cut.setEnabled(true);
        QCOMPARE(changed.count(), 1);
        cut.setEnabled(true);
        QCOMPARE(changed.count(), 1);
    }

    void triggeringRunsTheCommand()
    {
        CutAction cut(nullptr);
        cut.trigger(); // disabled: nothing
        QCOMPARE(cut.triggered, 0);
        cut.canCut = true;
        cut.updateState();
        cut.trigger();
        QCOMPARE(cut.triggered, 1);
        // Calling the handler directly skips the enabled check that trigger() makes, and adds one
        // more to the count.
        cut.onTriggered(); // the direct form
        QCOMPARE(cut.triggered, 2);
    }

    void readOnlyHides()
    {
        CutAction cut(nullptr);
        cut.setReadOnly(true);
        QVERIFY(cut.isReadOnly());
        QVERIFY(!cut.isVisible());
        cut.setReadOnly(false);
        QVERIFY(cut.isVisible());
    }

    void toggledAndSilentlyChecked()
    {
        InspectAction inspect(nullptr);
        // trigger() flips a checkable action from off to on, and setChecked(false) turns it off
        // again, which gives the two entries true and false.
        inspect.trigger();
        inspect.setChecked(false);
        QCOMPARE(inspect.toggles, QList<bool>({true, false}));
        inspect.setCheckedSilently(true);
        QVERIFY(inspect.isChecked());
        // Still 2: the silent change altered the checked state without reaching onToggled().
        QCOMPARE(inspect.toggles.size(), 2);
        QVERIFY(!inspect.isSettingCheckedSilently());
        inspect.setChecked(false);
        QCOMPARE(inspect.toggles.last(), false);
    }

    void iconFollowsItsKey()
    {
        CutAction cut(nullptr);
        // Removes only the icon. The key stays, and refreshIcon() loads the icon from it again.
        cut.setIcon(QIcon());
        cut.refreshIcon();
        QVERIFY(!cut.icon().isNull());
        InspectAction inspect(nullptr);
        inspect.refreshIcon(); // no key: no icon
        QVERIFY(inspect.icon().isNull());
    }
};

ZYV_TEST_MAIN(TestActions)
#include "tst_actions.moc"
