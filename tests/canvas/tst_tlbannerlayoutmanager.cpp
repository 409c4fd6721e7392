/*
 * Checks, row by row, that a banner's measured size does not change when its parts come into
 * being. Each row describes one object by type, layout, properties, title and visibility; the test
 * writes these into a fake delegate's record and builds a top-level item on it. It then reads the
 * banner's size and rectangle, asserts that no parts exist yet, makes them and reads both again.
 * The order matters, since after the parts exist the first measurement can no longer be taken.
 */
#include "zyvtest.h"

#include "fakeitemdelegate.h"
#include "themefixture.h"

#include "wsmodel/tlobjpropsrecord.h"
#include "canvas/tlnodecomponentgraphicsitem.h"
#include "canvas/tltoplevelgraphicsitem.h"
#include "uicore/settingsmanager.h"

#include <QTemporaryDir>

using fakedelegate::FakeItemDelegate;
using themefixture::ThemeFixture;

// A banner is sized before its parts are made: what it measures then is what the parts give once they
// are, whatever pictures its buttons and image show for the record and whatever font its name takes.
class TestTLBannerLayoutManager : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Qt Test runs this once before the first row, so every row uses settings kept in the
        // temporary directory and not the user's own.
        ui::core::SettingsManager::instance()->setSettingsFile(settingsDir.filePath(QStringLiteral("user.ini")));
    }

    void measuringMakesNoPartsAndAgreesWithThem_data()
    {
        // QFETCH needs the exact type declared here, which is why the rows cast the object type to
        // unsigned.
        QTest::addColumn<unsigned>("type");
        QTest::addColumn<QVariantList>("layout");
        QTest::addColumn<QVariantMap>("properties");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("visible");
        using P = TLObjProps;
        // QVariantMap keys are strings, so a property's number is stored as decimal text; the test
        // turns it back with toInt().
        const auto key = [](P::Property p) { return QString::number(int(p)); };
        const QVariantList name{int(P::Text)};
        // An empty layout list means that BannerLayoutProperty is not set on the record at all, so
        // the row measures whatever layout applies by default.
        QTest::newRow("transformer: name, parameter button hidden") << unsigned(P::Transformer) << QVariantList()
                                                                     << QVariantMap() << QStringLiteral("Sorter_2") << true;
        QTest::newRow("transformer: parameter error shown")
            << unsigned(P::Transformer) << QVariantList()
            << QVariantMap{{key(P::ParameterStateProperty), int(P::ParametersError)}} << QStringLiteral("Tester") << true;
        QTest::newRow("collapsed, disclosed: the red collapsed picture")
            << unsigned(P::Transformer) << QVariantList{int(P::ExpandButton), int(P::Text)}
            << QVariantMap{{key(P::CollapsedProperty), true}, {key(P::DisclosureStateProperty), int(P::Disclosed)}}
            << QStringLiteral("Group") << true;
        QTest::newRow("cache up to date and viewed, after the name")
            << unsigned(P::Transformer) << QVariantList{int(P::Text), int(P::DataCacheButton)}
            << QVariantMap{{key(P::CacheStateProperty), int(P::CacheUpToDate)}, {key(P::CacheViewingProperty), true}}
            << QStringLiteral("Cached") << true;
        // 99 stands for a state with no picture of its own; the row expects measuring and part
        // making to settle on the same fallback.
        QTest::newRow("cache state out of range: the plain picture")
            << unsigned(P::Transformer) << QVariantList{int(P::DataCacheButton), int(P::Text)}
            << QVariantMap{{key(P::CacheStateProperty), 99}} << QStringLiteral("Odd") << true;
        QTest::newRow("disabled object's image before its name")
            << unsigned(P::Transformer) << QVariantList{int(P::Image), int(P::Text), int(P::InputPorts)}
            << QVariantMap{{key(P::ObjectImageProperty), QStringLiteral("xform")}, {key(P::EnabledProperty), false}}
            << QStringLiteral("Off") << true;
        QTest::newRow("italic name longer than the measured part")
            << unsigned(P::Transformer) << name << QVariantMap{{key(P::ItalicProperty), true}}
            << QString(200, QLatin1Char('W')) << true;
        QTest::newRow("feature type: theme layout, demi-bold name") << unsigned(P::RecordNode) << QVariantList()
                                                                     << QVariantMap() << QStringLiteral("roads") << true;
        QTest::newRow("hidden: margins only") << unsigned(P::Transformer) << QVariantList() << QVariantMap()
                                              << QStringLiteral("Hidden") << false;
    }
    void measuringMakesNoPartsAndAgreesWithThem()
    {
        QFETCH(unsigned, type);
        QFETCH(QVariantList, layout);
        QFETCH(QVariantMap, properties);
        QFETCH(QString, title);
        QFETCH(bool, visible);
        // Pictures of distinct widths, so that a part measured in the wrong state shows.
        ThemeFixture f(QStringLiteral("[Object]\nTextHeight=13\nBannerHeight=20\n"));
        QVERIFY(f.png(QStringLiteral("parameter_button_normal"), 14));
        QVERIFY(f.png(QStringLiteral("parameter_button_red"), 18));
        QVERIFY(f.png(QStringLiteral("disclosure_red_collapsed"), 16));
        QVERIFY(f.png(QStringLiteral("cache_complete_view"), 20));
        QVERIFY(f.png(QStringLiteral("cache"), 22));
        QVERIFY(f.svg(QStringLiteral("xform"), {QStringLiteral("enabled"), QStringLiteral("disabled")}));
        // Declared after the fixture and before the item: destruction runs in reverse, so the
        // theme outlives the delegate that holds a raw pointer to it, and the delegate outlives
        // the item.
        FakeItemDelegate d;
        d.themeUsed = f.theme.get();
        TLObjPropsRecord& record = d.add(7, type);
        record.setTitle(title);
        record.setVisible(visible);
        if (!layout.isEmpty())
            record.setProperty(TLObjProps::BannerLayoutProperty, layout);
        // The record is filled completely before the item is built and refreshed, so the first
        // measurement already sees the row's state.
        for (auto it = properties.cbegin(); it != properties.cend(); ++it)
            record.setProperty(TLObjProps::Property(it.key().toInt()), it.value());
        TLTopLevelGraphicsItem top(&d, 7);
        top.prepareForRefresh(TLObjProps::Modifications(0x143f));
        auto* banner = qobject_cast<TLNodeComponentGraphicsItem*>(top.primaryItem());
        QVERIFY(banner);

        // Sizing the node measured the banner without making its parts.
        const QSizeF measured = banner->preferredBannerSize();
        const QRectF preferred = banner->preferredBannerRect(false, false);
        // Asserted after both measuring calls, so parts made by either of them would fail here
        // too.
        QVERIFY(!banner->hasBannerParts());
        QVERIFY(banner->childItems().isEmpty());
        // A hidden object has only its margins, so the minimum width is asked of visible ones
        // alone.
        if (visible)
            QVERIFY(measured.width() > 16);

        banner->ensureBannerParts();
        QVERIFY(banner->hasBannerParts());
        // A hidden object counts as having its parts made, yet its list of them is empty.
        QCOMPARE(banner->bannerItems().isEmpty(), !visible);
        QCOMPARE(banner->preferredBannerSize(), measured);
        QCOMPARE(banner->preferredBannerRect(false, false), preferred);
    }

private:
    // A member, so that the directory lasts for all rows; QTemporaryDir deletes it on destruction.
    QTemporaryDir settingsDir;
};

ZYV_TEST_MAIN(TestTLBannerLayoutManager)
#include "tst_tlbannerlayoutmanager.moc"
