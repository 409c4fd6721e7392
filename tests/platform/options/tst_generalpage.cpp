/*
 * Builds the options dialog without showing it, and checks how a check box maps to a stored key
 * and how a setting's label chooses the page in front. The first test needs settings in which the
 * key is not yet present, and its last apply() removes the key again.
 */
#include "zyvtest.h"

#include "options/tlsettingstrellan.h"
#include "options/zyvoptions.h"
#include "options/zyvoptionsdialog.h"
#include "uicore/settingsmanager.h"
#include "widgets/tlsettingsmgr.h"

#include <QCheckBox>
#include <QTabWidget>

// The general page: the "Quick Actions" setting, and a dialog opened to show one setting.
class TestGeneralPage : public QObject
{
    Q_OBJECT

private slots:
    void quickActionsSettingIsWrittenOnApply();
    void openedOnASettingFocusesIt();
};

void TestGeneralPage::quickActionsSettingIsWrittenOnApply()
{
    ui::core::SettingsManager* settings = ui::core::SettingsManager::instance();
    // A missing key means the setting is on, which is why the box below starts out checked.
    QVERIFY(!settings->contains(TLSettingsMgr::kQuickActionsKey));
    ZYVOptionsDialog dialog(nullptr, ZYVOptions::General, ZYVOptions::General);
    QVERIFY(dialog.quickActions()->isChecked());
    dialog.quickActions()->setChecked(false);
    dialog.apply();
    QVERIFY(!TLSettingsMgr::quickActionsEnabled());
    // On again is the default: the key goes.
    dialog.quickActions()->setChecked(true);
    dialog.apply();
    QVERIFY(!settings->contains(TLSettingsMgr::kQuickActionsKey));
    QVERIFY(TLSettingsMgr::quickActionsEnabled());
}

void TestGeneralPage::openedOnASettingFocusesIt()
{
    const ZYVOptions::OptionsContext context{TLSettingsTrellan::enableQuickActionsLabel()};
    std::unique_ptr<QDialog> dialog =
        ZYVOptions::showOptionsDialog(nullptr, ZYVOptions::Security, ZYVOptions::Security, &context);
    auto* options = qobject_cast<ZYVOptionsDialog*>(dialog.get());
    QVERIFY(options);
    // The label wins over the page asked for: Security was requested, but the control with this
    // label is on the general page.
    QCOMPARE(options->currentPage(), int(ZYVOptions::General));
    // focusWidget() names the child that was given the focus even while the dialog is not active.
    QCOMPARE(options->focusWidget(), options->quickActions());
    // A label no control has: the page asked for stays in front.
    const ZYVOptions::OptionsContext unknown{QStringLiteral("No such setting")};
    // The assignment deletes the first dialog, so the options pointer must not be used from here
    // on.
    dialog = ZYVOptions::showOptionsDialog(nullptr, ZYVOptions::Security, ZYVOptions::Security, &unknown);
    QCOMPARE(qobject_cast<ZYVOptionsDialog*>(dialog.get())->currentPage(), int(ZYVOptions::Security));
}

ZYV_TEST_MAIN(TestGeneralPage)
#include "tst_generalpage.moc"
