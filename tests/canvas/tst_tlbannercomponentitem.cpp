#include "zyvtest.h"

#include "fakeitemdelegate.h"
#include "themefixture.h"

#include "canvas/tlbannercomponentitem.h"
#include "canvas/tlcanvasobjectinfo.h"
#include "canvas/tlguitheme.h"
#include "canvas/tltoplevelgraphicsitem.h"
#include "uicore/settingsmanager.h"

#include <QTemporaryDir>

using fakedelegate::FakeItemDelegate;
using themefixture::ThemeFixture;

// A banner's minimum size is kept between asks: it follows its record once the record is
// refreshed, and the theme once it changes.
class TestTLBannerComponentItem : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        ui::core::SettingsManager::instance()->setSettingsFile(settingsDir.filePath(QStringLiteral("user.ini")));
    }

    void minimumSizeFollowsItsInputs_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QSizeF>("after");
        QTest::newRow("record: another type") << QStringLiteral("type") << QSizeF(206, 40);
        QTest::newRow("record: drawn as an oval") << QStringLiteral("oval") << QSizeF(50, 8);
        QTest::newRow("theme changed") << QStringLiteral("theme") << QSizeF(96, 33);
    }
    void minimumSizeFollowsItsInputs()
    {
        QFETCH(QString, change);
        QFETCH(QSizeF, after);
        ThemeFixture f(QStringLiteral("[Object]\nMinimumWidth=120\nMinimumHeight=28\nDecorationBarWidth=6\n"
                                      "[Bookmark]\nMinimumWidth=200\nMinimumHeight=40\n"));
        QVERIFY(f.png(QStringLiteral("banner_xformfeat_t"), 50));
        FakeItemDelegate d;
        d.themeUsed = f.theme.get();
        d.add(7, 0x40);
        TLTopLevelGraphicsItem top(&d, 7);
        top.prepareForRefresh(TLObjProps::Modifications(0x143f));
        auto* primary = qobject_cast<TLBannerComponentItem*>(top.primaryItem());
        QVERIFY(primary);
        TLBannerComponentItem& banner = *primary;
        // The node's own decoration bar is part of its banner's minimum width.
        QCOMPARE(banner.minimumSize(), QSizeF(126, 28));
        QCOMPARE(banner.minimumSize(), QSizeF(126, 28));

        if (change == QLatin1String("theme")) {
            QVERIFY(f.write(QStringLiteral("bundled/Default.ini"),
                            QStringLiteral("[Object]\nMinimumWidth=90\nMinimumHeight=33\nDecorationBarWidth=6\n")));
            f.settings->reloadThemeSettings();
        } else {
            TLCanvasObjectInfo& record = d.add(7, change == QLatin1String("type") ? 0x1 : 0x40);
            if (change == QLatin1String("oval"))
                record.setImage(TLBannerComponentItem::kManualOvalImage);
            // Not read again until the record is refreshed.
            QCOMPARE(banner.minimumSize(), QSizeF(126, 28));
            banner.prepareForRefresh(TLObjProps::PropertiesModified);
        }
        QCOMPARE(banner.minimumSize(), after);
        QCOMPARE(banner.minimumSize(), after);
    }

private:
    QTemporaryDir settingsDir;
};

ZYV_TEST_MAIN(TestTLBannerComponentItem)
#include "tst_tlbannercomponentitem.moc"
