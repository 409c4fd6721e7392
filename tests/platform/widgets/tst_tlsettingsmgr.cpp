/*
 * Checks how two settings are read back through static getters: a connection style from 0 to 2 and
 * an on/off switch for a bookmark. Each data row is stored under the setting's key as a QVariant,
 * or not stored if it is invalid, and the getter's result is then compared. All of it goes through
 * the one shared SettingsManager, so init() gives it a fresh temporary folder before every row and
 * cleanup() changes the directory again afterwards.
 */
#include "zyvtest.h"

#include "uicore/settingsmanager.h"
#include "widgets/tlsettingsmgr.h"

#include <QTemporaryDir>

using ui::core::SettingsManager;

class TestTLSettingsMgr : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> folder_;

private slots:
    void init()
    {
        folder_ = std::make_unique<QTemporaryDir>();
        SettingsManager::instance()->setSettingsDirectory(folder_->path());
        SettingsManager::instance()->setApplicationName(QStringLiteral("ZYV Trellan"));
    }

    // The directory is changed while folder_ still exists; the folder is deleted later, when the
    // next init() replaces folder_ or the test object is destroyed.
    void cleanup() { SettingsManager::instance()->setSettingsDirectory(QString()); }

    void connectionStyle_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("style");
        QTest::newRow("missing: curved") << QVariant() << 1;
        QTest::newRow("straight") << QVariant(0) << 0;
        QTest::newRow("curved") << QVariant(1) << 1;
        QTest::newRow("right-angled") << QVariant(2) << 2;
        // Text is read as a number with the blanks around it ignored, while 3, -1 and a word give
        // 1, the same result as a missing value.
        QTest::newRow("text number") << QVariant(QStringLiteral(" 2 ")) << 2;
        QTest::newRow("out of range") << QVariant(3) << 1;
        QTest::newRow("negative") << QVariant(-1) << 1;
        QTest::newRow("garbage") << QVariant(QStringLiteral("orthogonal")) << 1;
    }

    void connectionStyle()
    {
        QFETCH(QVariant, stored);
        QFETCH(int, style);
        // An invalid QVariant stands for a missing key: nothing is written, so the getter has to
        // supply its default.
        if (stored.isValid())
            SettingsManager::instance()->setValue(TLSettingsMgr::kConnectionStyleKey, stored);
        QCOMPARE(TLSettingsMgr::getConnectionStyle(), style);
    }

    void addBookmarkToGenerate_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("on");
        QTest::newRow("missing: on") << QVariant() << true;
        QTest::newRow("off") << QVariant(false) << false;
        QTest::newRow("on") << QVariant(true) << true;
        QTest::newRow("text no") << QVariant(QStringLiteral("no")) << false;
        // Text that is not understood as yes or no gives the default, true, although "no" reads as
        // false.
        QTest::newRow("garbage: on") << QVariant(QStringLiteral("maybe")) << true;
    }

    void addBookmarkToGenerate()
    {
        QFETCH(QVariant, stored);
        QFETCH(bool, on);
        if (stored.isValid())
            SettingsManager::instance()->setValue(TLSettingsMgr::kAddBookmarkToGenerateKey, stored);
        QCOMPARE(TLSettingsMgr::getAddBookmarkToGenerate(), on);
    }
};

ZYV_TEST_MAIN(TestTLSettingsMgr)
#include "tst_tlsettingsmgr.moc"
