/*
 * Exercises the push button and the tool button that save and apply default values for a panel.
 * Values flow from a receiver into a store keyed by the receiver's context, and from there to a
 * later receiver with the same context. Defaults saved by the user go through the settings file,
 * whereas product defaults are registered in code and shared within the process. The actions are
 * triggered by object name, and their enabled state has to follow what is stored.
 */
#include "zyvtest.h"

#include "params/defaultmanager.h"
#include "uicore/settingsmanager.h"
#include "widgets/qzyvdefaultsbutton.h"
#include "widgets/qzyvdefaultsbuttonimpl.h"
#include "widgets/qzyvdefaultstoolbutton.h"
#include "widgets/qzyvidefaultsreceiver.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QMenu>

namespace {

// A receiver that holds its values in a plain map and counts deliveries, so a test can tell values
// applied from a panel left alone.
class PresetPanel : public QZYVIDefaultsReceiver
{
public:
    explicit PresetPanel(const QString& context) : context_(context) { }

    QHash<QString, QString> getCurrentValuesForPresets() override { return current; }
    void setCurrentValuesFromPresets(const QHash<QString, QString>& values) override
    {
        // Replaces the whole map without merging, so comparing it afterwards shows exactly what
        // the button delivered.
        current = values;
        ++received;
    }
    QString getContext() override { return context_; }

    QHash<QString, QString> current;
    int received = 0;

private:
    QString context_;
};

// Searches by object name, which does not change with the visible text. A name that matches no
// action gives null, so the names used here must stay equal to those set by the widgets.
QAction* defaultsAction(QWidget* button, const char* name)
{
    return button->findChild<QAction*>(QString::fromLatin1(name));
}

} // namespace

class TestDefaultsButton : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // The process id in the file name keeps test runs at the same time apart; removing the
        // group then drops what an earlier test saved.
        ui::core::SettingsManager::instance()->setSettingsFile(QDir::temp().filePath(
            QStringLiteral("widget-defaults-%1.ini").arg(QCoreApplication::applicationPid())));
        ui::core::SettingsManager::instance()->remove(QStringLiteral("ParameterDefaults"));
    }

    void savedDefaultsReachTheNextReceiverOfTheContext()
    {
        PresetPanel first(QStringLiteral("__zyv_metadata__"));
        // The comma and the markup check that values survive the trip through the settings
        // unchanged.
        first.current = {{"CATEGORY", "Filters"}, {"DESCRIPTION", "<p>x, y</p>"}};
        QZYVDefaultsButton button(&first);
        QCOMPARE(button.menu(), button.impl()->menu());
        QCOMPARE(button.text(), QStringLiteral("Defaults"));

        // Nothing saved yet: the receiver is left as it is.
        QVERIFY(!defaultsAction(&button, "applyMyDefaults")->isEnabled());
        // With nothing saved the call returns false and does not touch the receiver, not even with
        // an empty map.
        QVERIFY(!button.impl()->setToPrimaryDefaultSet());
        QCOMPARE(first.received, 0);

        defaultsAction(&button, "saveDefaults")->trigger();
        QVERIFY(defaultsAction(&button, "applyMyDefaults")->isEnabled());
        QVERIFY(defaultsAction(&button, "removeDefaults")->isEnabled());
        // Reading through a separate manager shows that the values reached the store and are not
        // just held by the button.
        const ui::param::model::DefaultManager store(QStringLiteral("__zyv_metadata__"));
        QCOMPARE(store.getValuesForPrimaryDefaultSet(), first.current);

        PresetPanel second(QStringLiteral("__zyv_metadata__"));
        QZYVDefaultsToolButton tool(&second);
        QCOMPARE(tool.popupMode(), QToolButton::InstantPopup);
        QVERIFY(tool.impl()->setToPrimaryDefaultSet());
        QCOMPARE(second.current, first.current);

        // Another context sees none of it.
        PresetPanel other(QStringLiteral("CreateTransformer"));
        QZYVDefaultsButton otherButton(&other);
        QVERIFY(!otherButton.impl()->setToPrimaryDefaultSet());

        defaultsAction(&tool, "removeDefaults")->trigger();
        // The manager was created before the removal and still sees it, so it must not answer from
        // a copy taken when it was built.
        QVERIFY(store.getValuesForPrimaryDefaultSet().isEmpty());
        QVERIFY(!tool.impl()->setToPrimaryDefaultSet());
        QVERIFY(!defaultsAction(&tool, "applyMyDefaults")->isEnabled());
    }

    void productDefaultsLastForTheProcessPerContext()
    {
        // init() clears saved defaults but not product defaults, so this test uses context names
        // that no other test here uses.
        PresetPanel panel(QStringLiteral("ProductDefaultsContext"));
        QZYVDefaultsButton first(&panel);
        QVERIFY(!first.impl()->hasZYVDefaults());
        QVERIFY(!first.impl()->setToZYVDefaults());
        QVERIFY(!defaultsAction(&first, "applyProductDefaults")->isEnabled());

        // The empty DESCRIPTION is part of the set: it has to arrive as a key with an empty value
        // and not be dropped.
        const QHash<QString, QString> product{{"USE_MARKDOWN", "NO"}, {"DESCRIPTION", QString()}};
        first.impl()->setZYVDefaults(product);
        QVERIFY(defaultsAction(&first, "applyProductDefaults")->isEnabled());

        // A later button of the same context has them without registering again.
        PresetPanel later(QStringLiteral("ProductDefaultsContext"));
        later.current = {{"USE_MARKDOWN", "YES"}};
        QZYVDefaultsToolButton second(&later);
        QVERIFY(second.impl()->hasZYVDefaults());
        defaultsAction(&second, "applyProductDefaults")->trigger();
        // USE_MARKDOWN goes from YES to NO and DESCRIPTION is added, in a single delivery.
        QCOMPARE(later.current, product);
        QCOMPARE(later.received, 1);

        PresetPanel stranger(QStringLiteral("AnotherProductContext"));
        QZYVDefaultsButton third(&stranger);
        QVERIFY(!third.impl()->hasZYVDefaults());
    }
};

ZYV_TEST_MAIN(TestDefaultsButton)
#include "tst_defaultsbutton.moc"
