/*
 * Verifies that the clear-settings action wipes the stored settings after a Yes and leaves them
 * alone after a No. A probe key is written first, each answer is queued before the action is
 * triggered, and the key is then read back.
 */
#include "zyvtest.h"

#include "uicore/settingsmanager.h"
#include "widgets/qzyvinteraction.h"
#include "widgets/testenv_qzyvtoolsclearsettingsaction.h"

#include <QSettings>

#include <memory>

class TestClearSettingsAction : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void clearsOnlyWhenTheUserAgrees();
};

void TestClearSettingsAction::clearsOnlyWhenTheUserAgrees()
{
    const QString key = QStringLiteral("ClearSettingsProbe");
    // The caller owns the returned settings object, hence the unique_ptr. A fresh one is opened
    // for each read, and a missing key reads as an empty string.
    const auto stored = [&key] {
        const std::unique_ptr<QSettings> store(ui::core::SettingsManager::getTrellanSettings());
        return store->value(key).toString();
    };
    {
        const std::unique_ptr<QSettings> store(ui::core::SettingsManager::getTrellanSettings());
        store->setValue(key, QStringLiteral("kept"));
    }
    TESTENV_QZYVToolsClearSettingsAction action(nullptr);
    QZYVInteraction::clear();
    QZYVInteraction::pushAnswer(QStringLiteral("Clear every stored setting"), QStringLiteral("No"));
    action.trigger();
    // Shows that the queued No was used; an unscripted question would be rejected and would keep
    // the probe value as well.
    QCOMPARE(QZYVInteraction::unexpected().size(), 0);
    QCOMPARE(stored(), QStringLiteral("kept"));

    QZYVInteraction::pushAnswer(QStringLiteral("Clear every stored setting"), QStringLiteral("Yes"));
    action.trigger();
    QCOMPARE(QZYVInteraction::unexpected().size(), 0);
    QCOMPARE(stored(), QString());
}

ZYV_TEST_MAIN(TestClearSettingsAction)
#include "tst_clearsettingsaction.moc"
