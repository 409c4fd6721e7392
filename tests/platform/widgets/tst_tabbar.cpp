// The coloured tab bar: the colour hooks are asked for every tab when the bar paints, and a tab
// with a fill colour is painted in it while the others keep the style's painting.
#include "zyvtest.h"

#include "widgets/qzyvtabbar.h"
#include "widgets/qzyvtabwidget.h"

#include <QImage>
#include <QSet>

namespace {

// Fills the tabs listed with red and records which tabs it was asked about.
class TabBarRedTabs : public QZYVTabBar
{
public:
    explicit TabBarRedTabs(QSet<int> red) : QZYVTabBar(true), red_(std::move(red)) { }
    std::optional<QColor> getFillColour(int index) const override
    {
        asked.insert(index);
        if (red_.contains(index))
            return QColor(Qt::red);
        return std::nullopt;
    }
    std::optional<QColor> getTabTextColour(int index) const override
    {
        return red_.contains(index) ? std::optional<QColor>(QColor(Qt::white)) : std::nullopt;
    }
    mutable QSet<int> asked;

private:
    QSet<int> red_;
};

int tabBarRedPixels(const QImage& image, const QRect& rect)
{
    int n = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (image.pixelColor(x, y) == QColor(Qt::red))
                ++n;
    return n;
}

} // namespace

class TestTabBar : public QObject
{
    Q_OBJECT

private slots:
    void colourHooksPaintTheirTabs()
    {
        TabBarRedTabs bar({1});
        bar.addTab(QStringLiteral("first"));
        bar.addTab(QStringLiteral("second"));
        bar.addTab(QStringLiteral("third"));
        bar.resize(bar.sizeHint());
        const QImage image = bar.grab().toImage();
        QCOMPARE(bar.asked, (QSet<int>{0, 1, 2}));
        // Most of the coloured tab is red; the others have no red at all.
        const QRect coloured = bar.tabRect(1);
        QVERIFY(tabBarRedPixels(image, coloured) > coloured.width() * coloured.height() / 2);
        QCOMPARE(tabBarRedPixels(image, bar.tabRect(0)), 0);
        QCOMPARE(tabBarRedPixels(image, bar.tabRect(2)), 0);
    }

    void baseHooksAnswerNothing()
    {
        QZYVTabBar bar(false);
        bar.addTab(QStringLiteral("only"));
        QVERIFY(!bar.getFillColour(0));
        QVERIFY(!bar.getTabTextColour(0));
        QVERIFY(!bar.documentMode());
    }

    void tabWidgetTakesTheBar()
    {
        QZYVTabWidget tabs(true);
        auto* bar = new TabBarRedTabs({0});
        tabs.setTabBar(bar);
        tabs.addTab(new QWidget, QStringLiteral("page"));
        QCOMPARE(tabs.tabBar(), static_cast<QTabBar*>(bar));
        QVERIFY(tabs.documentMode());
        QCOMPARE(bar->tabText(0), QStringLiteral("page"));
    }
};

ZYV_TEST_MAIN(TestTabBar)
#include "tst_tabbar.moc"
