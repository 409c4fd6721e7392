#include "zyvtest.h"

#include "fakeitemdelegate.h"
#include "themefixture.h"

#include "canvas/tlbookmarkgraphicsitem.h"
#include "canvas/tlcomponentcontaineritem.h"
#include "canvas/tlloopgraphicsitem.h"
#include "canvas/tlnodecollapsebutton.h"
#include "canvas/tlparameterbutton.h"
#include "canvas/tltoplevelgraphicsitem.h"

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QImage>
#include <QPainter>

using fakedelegate::FakeItemDelegate;
using themefixture::ThemeFixture;

namespace {

// Banner 30 (40 for loops), margin 10, spacing 20, layout spacers 40 and 20.
const QString kContainerTheme = QStringLiteral("[Object]\nMinimumWidth=120\nMinimumHeight=28\nBorderWidth=2\n"
                                               "[Container]\nBannerHeight=30\nComponentMargin=10\n"
                                               "ComponentHorizontalSpacing=20\nBorderRadius=4\n"
                                               "[Loop]\nBannerHeight=40\n"
                                               "[Layout]\nHorizontalSpace=40\nVerticalSpace=20\n"
                                               "[Bookmark]\nDefaultColor=10,20,30\n"
                                               "[Colors]\nloopHeaderColor=200,0,0\nloopDecorationBackgroundColor=0,200,0\n"
                                               "loopFillColor=0,0,200,40\n");

// A container of the type at doc (x, y) with the size, on its own scene.
struct Frame
{
    Frame(unsigned type, const QPointF& at, const QSizeF& size, bool collapsed = false)
    {
        d.themeUsed = f.theme.get();
        info = &d.add(1, type);
        info->setLocation(at);
        info->setSize(size);
        info->setProperty(TLObjProps::EnabledProperty, true);
        info->setProperty(TLObjProps::CollapsedProperty, collapsed);
    }
    TLTopLevelGraphicsItem* show()
    {
        top = new TLTopLevelGraphicsItem(&d, 1);
        top->prepareForRefresh(TLObjProps::Modifications(0x143f));
        scene.addItem(top);
        return top;
    }
    TLContainerGraphicsItem* body() const { return qobject_cast<TLContainerGraphicsItem*>(top->primaryItem()); }
    // Whether a left press at a point of the body is taken by the container's top-level item.
    bool pressTaken(const QPointF& inBody)
    {
        QGraphicsSceneMouseEvent event(QEvent::GraphicsSceneMousePress);
        event.setButton(Qt::LeftButton);
        event.setButtons(Qt::LeftButton);
        event.setScenePos(body()->mapToScene(inBody));
        event.setPos(top->mapFromScene(event.scenePos()));
        event.setAccepted(true);
        scene.sendEvent(top, &event);
        return event.isAccepted();
    }

    ThemeFixture f{kContainerTheme};
    FakeItemDelegate d;
    TLObjPropsRecord* info = nullptr;
    QGraphicsScene scene;
    TLTopLevelGraphicsItem* top = nullptr;
};

} // namespace

// Bookmarks and loops on the canvas: frames hollow below their banner, sized around their contents or
// their exposed components, drawn in their kind's colours.
class TestContainerItems : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void componentManagerMakesTheFrames()
    {
        for (unsigned type : {0x1u, 0x2u}) {
            Frame frame(type, QPointF(0, 0), QSizeF(300, 200));
            frame.show();
            QVERIFY(frame.body());
            QCOMPARE(qobject_cast<TLBookmarkGraphicsItem*>(frame.body()) != nullptr, type == 0x1u);
            QCOMPARE(qobject_cast<TLLoopGraphicsItem*>(frame.body()) != nullptr, type == 0x2u);
            QCOMPARE(frame.body()->bannerRect(), QRectF(0, 0, 300, type == 0x1u ? 30 : 40));
        }
    }

    // Two nodes whose scene rectangles unite to (100, 100, 300, 120), the bookmark at (80, 40).
    void preferredRectangleWrapsTheContents_data()
    {
        QTest::addColumn<bool>("fit");
        QTest::addColumn<QRectF>("expected");
        QTest::newRow("stretched from its place") << false << QRectF(80, 40, 360, 230);
        QTest::newRow("fitted around the contents") << true << QRectF(60, 50, 380, 220);
    }
    void preferredRectangleWrapsTheContents()
    {
        QFETCH(bool, fit);
        QFETCH(QRectF, expected);
        Frame frame(0x1, QPointF(80, -40), QSizeF(100, 100));
        for (auto [id, at, size] : {std::tuple{TLObjectID(2), QPointF(100, 100), QSizeF(150, 50)},
                                    std::tuple{TLObjectID(3), QPointF(250, 170), QSizeF(150, 50)}}) {
            frame.d.add(id, 0x20).setSize(size);
            auto* node = new TLTopLevelGraphicsItem(&frame.d, id);
            node->prepareForRefresh(TLObjProps::Modifications(0x143f));
            frame.scene.addItem(node);
            // Placed by its scene rectangle, whatever margins its item has.
            node->setPos(node->pos() + at - node->mapToScene(node->boundingRect()).boundingRect().topLeft());
            QCOMPARE(node->mapToScene(node->boundingRect()).boundingRect(), QRectF(at, size));
        }
        // An id without an item adds nothing.
        frame.info->setProperty(TLObjProps::BookmarkContentsProperty,
                                QVariant::fromValue(QList<unsigned long long>{2, 3, 99}));
        frame.show();
        QCOMPARE(frame.top->pos(), QPointF(80, 40));
        QCOMPARE(frame.body()->preferredBannerRect(TLNodeComponentGraphicsItem::PreferredSizingOptions{false, fit}),
                 expected);
    }

    // The layout gives a collapsed container the lower edge of its lowest exposed component: the
    // container reaches that edge plus the margin (and, for a loop, 93 more for its icons); without
    // exposed components a loop is 200 high and a bookmark its banner.
    void collapsedHeightFollowsTheComponents_data()
    {
        QTest::addColumn<unsigned>("type");
        QTest::addColumn<bool>("exposed");
        QTest::addColumn<double>("extra");
        QTest::newRow("loop without components") << 0x2u << false << 200.0;
        QTest::newRow("loop with one exposed entry") << 0x2u << true << 10.0 + 93.0;
        QTest::newRow("bookmark without components") << 0x1u << false << 30.0;
        QTest::newRow("bookmark with one exposed entry") << 0x1u << true << 10.0;
    }
    void collapsedHeightFollowsTheComponents()
    {
        QFETCH(unsigned, type);
        QFETCH(bool, exposed);
        QFETCH(double, extra);
        Frame frame(type, QPointF(0, 0), QSizeF(300, 60), true);
        if (exposed) {
            frame.info = &frame.d.add(1, type, 0, {2});
            frame.info->setSize(QSizeF(300, 60));
            frame.info->setProperty(TLObjProps::EnabledProperty, true);
            frame.info->setProperty(TLObjProps::CollapsedProperty, true);
            TLObjPropsRecord& entry = frame.d.add(2, TLObjProps::FeatureTypeObject, 1);
            entry.setImage(QStringLiteral("ManualDrawOval"));
        }
        frame.show();
        frame.top->resize();
        double bottom = 0;
        for (TLComponentGraphicsItem* component : frame.top->componentItems())
            if (component != frame.body())
                bottom = std::max(bottom, frame.body()->mapRectFromItem(component, component->bannerRect()).bottom());
        QCOMPARE(bottom > 0, exposed);
        QCOMPARE(frame.body()->componentSize().height(), bottom + extra);
        QCOMPARE(frame.body()->boundingRect().height(), bottom + extra);
    }

    // A collapsed container is at least as wide as its columns of exposed components.
    void collapsedMinimumWidthHoldsTheColumns()
    {
        Frame frame(0x1, QPointF(0, 0), QSizeF(300, 60), true);
        QVERIFY(frame.f.png(QStringLiteral("banner_xformfeat_t"), 90));
        frame.info->setProperty(TLObjProps::ColumnProperty, 2);
        frame.show();
        QCOMPARE(frame.body()->minimumSize().width(), 220.0);
        frame.body()->setSize(QSizeF(100, 30));
        QCOMPARE(frame.body()->componentSize().width(), 220.0);
        // Expanded: the theme's minimum width, one banner high.
        Frame open(0x1, QPointF(0, 0), QSizeF(300, 60));
        open.show();
        QCOMPARE(open.body()->minimumSize(), QSizeF(120, 30));
    }

    void pressesInsideTheFrameFallThrough_data()
    {
        QTest::addColumn<bool>("collapsed");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<QPointF>("at");
        QTest::addColumn<bool>("moves");
        QTest::newRow("middle of an expanded loop") << false << false << QPointF(150, 100) << false;
        QTest::newRow("banner of an expanded loop") << false << false << QPointF(150, 20) << true;
        QTest::newRow("frame of an expanded loop") << false << false << QPointF(1, 100) << true;
        QTest::newRow("middle of a collapsed loop") << true << false << QPointF(150, 100) << true;
        QTest::newRow("banner on a read-only canvas") << false << true << QPointF(150, 20) << false;
    }
    void pressesInsideTheFrameFallThrough()
    {
        QFETCH(bool, collapsed);
        QFETCH(bool, readOnly);
        QFETCH(QPointF, at);
        QFETCH(bool, moves);
        Frame frame(0x2, QPointF(0, 0), QSizeF(300, 200), collapsed);
        frame.show();
        if (collapsed)
            frame.body()->setSize(QSizeF(300, 200));
        frame.body()->setEditable(!readOnly);
        QCOMPARE(frame.body()->allowMoveAt(at), moves);
        if (!readOnly)
            QCOMPARE(frame.pressTaken(at), moves);
    }

    // The selection outline of an expanded container is a frame around what it holds; that of a
    // container collapsed to its banner covers it whole.
    void selectionOutlineIsAFrame()
    {
        Frame open(0x1, QPointF(0, 0), QSizeF(300, 200));
        open.show();
        const QPainterPath frame = open.body()->selectionShape(QMarginsF());
        QVERIFY(frame.contains(QPointF(150, 15)));
        QVERIFY(!frame.contains(QPointF(150, 120)));
        QVERIFY(open.body()->hoverShape().contains(QPointF(150, 120)));

        Frame shut(0x1, QPointF(0, 0), QSizeF(300, 30), true);
        shut.show();
        QCOMPARE(shut.body()->boundingRect().height(), 30.0);
        QVERIFY(shut.body()->selectionShape(QMarginsF()).contains(shut.body()->boundingRect().center()));
    }

    void loopShowsItsIterationCount_data()
    {
        QTest::addColumn<QVariant>("count");
        QTest::addColumn<QString>("label");
        QTest::newRow("three") << QVariant(3) << "Iteration: 3";
        QTest::newRow("unknown") << QVariant() << "";
        QTest::newRow("negative") << QVariant(-4) << "Iteration: -4";
        QTest::newRow("huge") << QVariant(2147483647) << "Iteration: 2147483647";
    }
    void loopShowsItsIterationCount()
    {
        QFETCH(QVariant, count);
        QFETCH(QString, label);
        Frame frame(0x2, QPointF(0, 0), QSizeF(300, 200));
        if (count.isValid())
            frame.info->setProperty(TLObjProps::IterationProperty, count);
        frame.show();
        QCOMPARE(frame.body()->property("zyv_iterationCount").toString(), label);
        QCOMPARE(frame.body()->property("zyv_headerColour").toString(), QStringLiteral("200,0,0,255"));
        // Painted whatever its length: the count is elided to the banner.
        QImage image(320, 240, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        frame.body()->paint(&painter, nullptr, nullptr);
        painter.end();
        QCOMPARE(image.pixelColor(150, 10), QColor(200, 0, 0));
    }

    // A collapsed loop shows its loop icons on its edges; without their pictures in the theme each is a
    // plain disc.
    void collapsedLoopIconsWithoutPictures()
    {
        Frame frame(0x2, QPointF(0, 0), QSizeF(300, 200), true);
        frame.show();
        frame.body()->setSize(QSizeF(300, 200));
        const QRectF b = frame.body()->boundingRect();
        QImage image(int(b.width()) + 80, int(b.height()) + 80, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.translate(40, 40);
        frame.body()->paint(&painter, nullptr, nullptr);
        painter.end();
        const int y = int(b.bottom() - 60) + 40;
        QCOMPARE(image.pixelColor(40 - 20, y), QColor(0, 200, 0));
        QCOMPARE(image.pixelColor(40 + int(b.width()) + 20, y), QColor(0, 200, 0));
        // The return arrowhead on the middle of the bottom edge, in the header colour.
        QCOMPARE(image.pixelColor(40 + int(b.center().x()) - 8, 40 + int(b.bottom())), QColor(200, 0, 0));
    }

    // A stored colour that does not read as one draws in the theme's bookmark colour; the stored value
    // stays as it was.
    void unreadableBookmarkColourDrawsTheDefault()
    {
        Frame frame(0x1, QPointF(0, 0), QSizeF(300, 200));
        frame.info->setProperty(TLObjProps::ColourProperty, QStringLiteral("not a colour"));
        frame.show();
        auto* bookmark = qobject_cast<TLBookmarkGraphicsItem*>(frame.body());
        QVERIFY(bookmark);
        QVERIFY(!bookmark->getColour().isValid());
        QCOMPARE(bookmark->getColourStr(), QString());
        QCOMPARE(bookmark->getPaintColors().header, QColor(10, 20, 30));
        QCOMPARE(frame.info->property(TLObjProps::ColourProperty).toString(), QStringLiteral("not a colour"));
        // A readable one is drawn as stored.
        frame.info->setProperty(TLObjProps::ColourProperty, QColor(90, 160, 220));
        frame.body()->prepareForRefresh(TLObjProps::PropertiesModified);
        QCOMPARE(bookmark->getColourStr(), QStringLiteral("90,160,220,255"));
        QCOMPARE(bookmark->getPaintColors().header, QColor(90, 160, 220));
    }

    // The banner buttons of a bookmark whose title must change colour to be readable on the bookmark's
    // colour show their alternate pictures; the parameter button shows only then or for errors.
    void bannerButtonsOnBookmarkColours_data()
    {
        QTest::addColumn<unsigned>("type");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<int>("parameters");
        QTest::addColumn<QString>("parameterState");
        QTest::addColumn<QString>("collapseState");
        QTest::newRow("light bookmark") << 0x1u << QColor(200, 220, 240) << 0 << "normal" << "normal_expanded";
        QTest::newRow("dark bookmark") << 0x1u << QColor(40, 60, 80) << 0 << "normal_alternate"
                                       << "normal_alternate_expanded";
        QTest::newRow("parameters in error") << 0x1u << QColor(200, 220, 240) << 2 << "red" << "normal_expanded";
        QTest::newRow("transformer in error") << 0x40u << QColor(40, 60, 80) << 2 << "red" << "normal_expanded";
        QTest::newRow("loop in the light appearance") << 0x2u << QColor() << 0 << "normal" << "normal_alternate_expanded";
    }
    void bannerButtonsOnBookmarkColours()
    {
        QFETCH(unsigned, type);
        QFETCH(QColor, colour);
        QFETCH(int, parameters);
        QFETCH(QString, parameterState);
        QFETCH(QString, collapseState);
        std::unique_ptr<TLObjPropsRecord> props = themefixture::record(type);
        if (colour.isValid())
            props->setProperty(TLObjProps::ColourProperty, colour);
        props->setProperty(TLObjProps::ParameterStateProperty, parameters);
        QCOMPARE(TLParameterButton::stateFor(*props), parameterState);
        QCOMPARE(TLNodeCollapseButton::stateFor(*props, false), collapseState);
    }
};

ZYV_TEST_MAIN(TestContainerItems)
#include "tst_containeritems.moc"
