#include "zyvtest.h"
#include "zyvtestcatalogue.h"

#include "canvasfixture.h"

#include "canvas/tlcanvas.h"
#include "canvas/tlcanvasscenecontroller.h"
#include "canvas/tlcomponentcontaineritem.h"
#include "canvas/tlfeaturecountitem.h"
#include "canvas/tlgraphicsscene.h"
#include "canvas/tlgraphicsview.h"
#include "canvas/tllinkcomponentgraphicsitem.h"
#include "canvas/tlportcanvasitem.h"
#include "canvas/tltoplevelgraphicsitem.h"
#include "catalogue/transformermgr.h"
#include "log/qzyvlogmanager.h"
#include "log/qzyvlogmessage.h"
#include "uicore/settingsmanager.h"
#include "widgets/tlsettingsmgr.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tltransformernode.h"

#include "canvas/tlguitheme.h"
#include "canvas/tlhighlightitem.h"
#include "canvas/tlcoveragemask.h"
#include "canvas/tlrasterline.h"
#include "resources/qzyvthemesettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsLineItem>
#include <QImage>
#include <QPainterPathStroker>
#include <QPainter>
#include <QScrollBar>
#include <QScopeGuard>
#include <QStyleOptionGraphicsItem>

#include <functional>

using namespace canvasfixture;

namespace {

// `bounds` drawn at `scale` on white, with `margin` pixels around it.
QImage renderScaled(const QRectF& bounds, double scale, int margin, const std::function<void(QPainter&)>& draw)
{
    QImage image((bounds.size() * scale).toSize() + QSize(2 * margin, 2 * margin), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(margin, margin);
    painter.scale(scale, scale);
    painter.translate(-bounds.topLeft());
    draw(painter);
    return image;
}

// Whether a scene area meets the link's hit shape as Qt measures it: the link's path stroked afresh
// (its hit width, round caps) against the area mapped into the link.
bool strokeMeets(const TLLinkComponentGraphicsItem* link, const QRectF& sceneArea)
{
    QPainterPathStroker stroker;
    stroker.setWidth(TLLinkGeometry::kHitWidth);
    stroker.setCapStyle(Qt::RoundCap);
    const QPainterPath stroke = stroker.createStroke(link->path(TLLinkGeometry::kHitWidth));
    QPainterPath area;
    area.addRect(sceneArea);
    return stroke.intersects(link->mapFromScene(area));
}

// The link's answer for a scene area, with Qt's own answer from the same shape alongside.
struct HitAnswers
{
    bool link = false;
    bool qt = false;
};

HitAnswers hitAnswers(const TLLinkComponentGraphicsItem* link, const QRectF& sceneArea)
{
    QPainterPath area;
    area.addRect(sceneArea);
    const QPainterPath local = link->mapFromScene(area);
    return {link->collidesWithPath(local, Qt::IntersectsItemShape),
            link->QGraphicsItem::collidesWithPath(local, Qt::IntersectsItemShape)};
}

} // namespace

// A link between two transformers on a shown canvas: its pens in each state, hidden links, and a
// link whose port has no item.
class TestLinkItem : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void portCountShowsWhereNoLinkTellsIt();
    void pensFollowTheLinkState_data();
    void pensFollowTheLinkState();
    void widthNames_data();
    void widthNames();
    void hiddenLinkDrawsStemsAndMarkersOnly();
    void labelCutsTheBodyOnlyWithText();
    void linkWithoutPortItemIsNotDrawnAndLoggedOnce();
    void linkDrawsThePortStemsItself();
    void partialRepaintMatchesTheWholeLinkInTheRepaintedArea_data();
    void partialRepaintMatchesTheWholeLinkInTheRepaintedArea();
    void partOfALongBandIsTheWholeBandThere();
    void bandDrawnInPartIsTheSameWhateverThePart();
    void bandHoldsThePointsItsShapeHolds();
    void selectedBandOnScreenWhateverPartRepaints_data();
    void selectedBandOnScreenWhateverPartRepaints();
    void maskedPartsFollowEachChange_data();
    void maskedPartsFollowEachChange();
    void selectionShownAgainAsTheFirstTime();
    void bandCountsInTheContainersOuterBoundsOnly();
    void farOutBodyFollowsItsCurve();
    void movedPortsMoveTheirLinkEnds();
    void linksBuiltTogetherReadWhatOneRefreshReads();
    void farOutLinkIsOneLineFromPortToPort_data();
    void farOutLinkIsOneLineFromPortToPort();
    void connectionStyleIsHeldOverAPaint();
    void farOutLinkFollowsItsState_data();
    void farOutLinkFollowsItsState();
    void farOutLinesFollowTheConnectionStyle();
    void hitTestAnswersAsTheStroke_data();
    void hitTestAnswersAsTheStroke();
    void hitTestFollowsTheLinkAfterAChange();
    void connectionStyleChangeMeasuresLinksAgain();
};

void TestLinkItem::initTestCase()
{
    zyvtest::loadCatalogue();
}

void TestLinkItem::pensFollowTheLinkState_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("hit");
    QTest::addColumn<bool>("own");
    QTest::addColumn<QString>("style");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("colour");
    // The bundled theme: FeatureLink PenColor 90,96,104, PenColorDisabled 185,190,195,
    // PenColorBreakpointHit 208,52,44, PenWidth 1.5, PenWidthWithBreakpoint 3.
    QTest::newRow("theme pens") << true << false << false << "SolidLine" << 1 << "90,96,104,255";
    QTest::newRow("own colour, width and style") << true << false << true << "DashLine" << 6 << "10,120,200,255";
    QTest::newRow("breakpoint hit: solid, theme width and colour, own pens ignored")
        << true << true << true << "SolidLine" << 3 << "208,52,44,255";
    QTest::newRow("disabled: theme's disabled colour, own width and style kept")
        << false << false << true << "DashLine" << 6 << "185,190,195,255";
}

void TestLinkItem::pensFollowTheLinkState()
{
    QFETCH(bool, enabled);
    QFETCH(bool, hit);
    QFETCH(bool, own);
    QFETCH(QString, style);
    QFETCH(int, width);
    QFETCH(QString, colour);
    LinkCanvas c;
    if (own) {
        c.link->setColour(QColor(10, 120, 200));
        c.link->setPenWidth(6);
        c.link->setPenStyle(Qt::DashLine);
    }
    c.link->setEnabled(enabled);
    c.link->setBreakpointHit(hit);
    c.settle();
    TLLinkComponentGraphicsItem* l = c.item();
    QVERIFY(l);
    QCOMPARE(l->getPenStyleStr(), style);
    QCOMPARE(l->getPenWidth(), width);
    QCOMPARE(l->getPenColourStr(), colour);
    QCOMPARE(l->getStemPenColourStr(), colour);
    QCOMPARE(l->property("zyv_penColour").toString(), colour);
}

void TestLinkItem::widthNames_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("name");
    QTest::newRow("4") << 4 << "Normal";
    QTest::newRow("5") << 5 << "Thick";
    QTest::newRow("8") << 8 << "Thick";
    QTest::newRow("9") << 9 << "ExtraThick";
}

void TestLinkItem::widthNames()
{
    QFETCH(int, width);
    QFETCH(QString, name);
    LinkCanvas c;
    c.link->setPenWidth(width);
    c.settle();
    QCOMPARE(c.item()->property("zyv_penWidth").toString(), name);
}

void TestLinkItem::hiddenLinkDrawsStemsAndMarkersOnly()
{
    LinkCanvas c;
    TLLinkComponentGraphicsItem* l = c.item();
    const QColor body(90, 96, 104);
    const int shown = c.pixelsOf(body);
    QVERIFY(shown > 0);
    c.link->setHidden(true);
    c.settle();
    QVERIFY(l->isHidden());
    QVERIFY(l->paintPathHidden());
    QVERIFY(!l->isRevealedHiddenPath());
    // Stems of 20 whatever the theme says; the body is transparent.
    const QList<QPointF> p = l->points();
    QCOMPARE(p[1].x() - p[0].x(), 20.0);
    QCOMPARE(l->getPathPenColour().alpha(), 0);
    QCOMPARE(l->getStemPenColourStr(), QStringLiteral("90,96,104,255"));
    QVERIFY(c.pixelsOf(body) < shown);
    // Selected, it is drawn dashed.
    c.canvas.sceneController()->selectableGraphicsItemFromID(c.link->id())->setSelected(true);
    QVERIFY(l->isRevealedHiddenPath());
    QCOMPARE(l->getPenStyleStr(), QStringLiteral("CustomDashLine"));
}

void TestLinkItem::labelCutsTheBodyOnlyWithText()
{
    LinkCanvas c;
    TLLinkComponentGraphicsItem* l = c.item();
    QVERIFY(l->getLabel().isEmpty());
    QCOMPARE(l->textRect().size(), QSizeF(0, 0));
    // Without bends the label sits in the middle of the body.
    const QList<QPointF> v = l->visiblePoints();
    QCOMPARE(v.size(), 2);
    QCOMPARE(l->anchorPoint(-1), (v[0] + v[1]) / 2);
}

void TestLinkItem::linkWithoutPortItemIsNotDrawnAndLoggedOnce()
{
    LinkCanvas c;
    TLLinkComponentGraphicsItem* l = c.item();
    TLPortCanvasItem* from = l->fromPort();
    QVERIFY(from);
    int mentions = 0;
    QObject::connect(QZYVLogManager::instance(), &QZYVLogManager::messageLogged, &c.canvas,
                     [&mentions](const QZYVLogMessage& message) {
                         mentions += message.text.contains(QStringLiteral("is not drawn"));
                     });
    // The port's item goes away (as when its node cannot show it): at its next refreshes the link
    // stops drawing and says so once.
    c.canvas.sceneController()->unmapGraphicsItem(from);
    l->prepareForRefresh(TLObjProps::PropertiesModified);
    zyvtest::drainEvents();
    l->prepareForRefresh(TLObjProps::PropertiesModified);
    zyvtest::drainEvents();
    QVERIFY(l->shape().isEmpty());
    QCOMPARE(c.pixelsOf(QColor(90, 96, 104)), 0);
    zyvtest::drainEvents();
    QCOMPARE(mentions, 1);
}

// Far out the body is drawn through points taken along its curves: every pixel of the curve drawn
// by the painter itself has one of the link's beside it, and the link draws no more than a few.
void TestLinkItem::farOutBodyFollowsItsCurve()
{
    LinkCanvas c;
    TLLinkComponentGraphicsItem* l = c.item();
    const double scale = 0.25;
    const QRectF bounds = l->boundingRect();
    const auto render = [&](const std::function<void(QPainter&)>& draw) { return renderScaled(bounds, scale, 2, draw); };
    const QImage link = render([&](QPainter& painter) {
        QStyleOptionGraphicsItem option;
        option.exposedRect = bounds;
        l->paint(&painter, &option, nullptr);
    });
    const QImage curve = render([&](QPainter& painter) {
        QPen pen(Qt::black, 0);
        pen.setCosmetic(true);
        painter.setPen(pen);
        const QList<QPointF> all = l->points();
        painter.drawPath(TLLinkGeometry::buildPath(all, TLLinkComponentGraphicsItem::connectionStyle(),
                                                                l->getPenWidth(), all.mid(1, all.size() - 2)));
    });
    const auto inked = [](const QImage& image, int x, int y) {
        return image.rect().contains(x, y) && image.pixel(x, y) != qRgb(255, 255, 255);
    };
    int curvePixels = 0, linkPixels = 0;
    for (int y = 0; y < curve.height(); ++y)
        for (int x = 0; x < curve.width(); ++x) {
            linkPixels += inked(link, x, y);
            if (!inked(curve, x, y))
                continue;
            ++curvePixels;
            bool beside = false;
            for (int dy = -1; dy <= 1 && !beside; ++dy)
                for (int dx = -1; dx <= 1 && !beside; ++dx)
                    beside = inked(link, x + dx, y + dy);
            QVERIFY2(beside, qPrintable(QStringLiteral("curve pixel %1,%2 not drawn").arg(x).arg(y)));
        }
    QVERIFY(curvePixels > 20);
    // The link adds its stems to the body: a little more ink, never a wholly other line.
    QVERIFY2(linkPixels < 2 * curvePixels, qPrintable(QStringLiteral("%1 / %2").arg(linkPixels).arg(curvePixels)));
}

void TestLinkItem::connectionStyleIsHeldOverAPaint()
{
    auto* settings = ui::core::SettingsManager::instance();
    const auto defaultStyle = qScopeGuard([settings] { settings->setValue(TLSettingsMgr::kConnectionStyleKey, 1); });
    settings->setValue(TLSettingsMgr::kConnectionStyleKey, 2);
    {
        // A view holds the style over its paint: a change written meanwhile shows from the next paint.
        const TLLinkComponentGraphicsItem::ConnectionStyleHold outer;
        settings->setValue(TLSettingsMgr::kConnectionStyleKey, 0);
        QCOMPARE(TLLinkComponentGraphicsItem::connectionStyle(), 2);
        {
            const TLLinkComponentGraphicsItem::ConnectionStyleHold inner;
            QCOMPARE(TLLinkComponentGraphicsItem::connectionStyle(), 0);
        }
        QCOMPARE(TLLinkComponentGraphicsItem::connectionStyle(), 2);
    }
    QCOMPARE(TLLinkComponentGraphicsItem::connectionStyle(), 0);
    // The view's paint reads the style anew and lets it go when done: a paint after a change draws
    // the new style.
    settings->setValue(TLSettingsMgr::kConnectionStyleKey, 2);
    LinkCanvas c;
    const QImage orthogonal = c.canvas.view()->viewport()->grab().toImage();
    QCOMPARE(TLLinkComponentGraphicsItem::connectionStyle(), 2);
    settings->setValue(TLSettingsMgr::kConnectionStyleKey, 1);
    const QImage curved = c.canvas.view()->viewport()->grab().toImage();
    QCOMPARE(TLLinkComponentGraphicsItem::connectionStyle(), 1);
    QVERIFY(orthogonal != curved);
    settings->setValue(TLSettingsMgr::kConnectionStyleKey, 2);
    QCOMPARE(c.canvas.view()->viewport()->grab().toImage(), orthogonal);
}

void TestLinkItem::farOutLinkIsOneLineFromPortToPort_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("bent");
    QTest::newRow("straight") << 0 << false;
    QTest::newRow("curved") << 1 << false;
    QTest::newRow("orthogonal") << 2 << false;
    QTest::newRow("straight, two bends") << 0 << true;
    QTest::newRow("curved, two bends") << 1 << true;
    QTest::newRow("orthogonal, two bends") << 2 << true;
}

void TestLinkItem::farOutLinkIsOneLineFromPortToPort()
{
    QFETCH(int, style);
    QFETCH(bool, bent);
    ui::core::SettingsManager::instance()->setValue(TLSettingsMgr::kConnectionStyleKey, style);
    const auto defaultStyle = qScopeGuard(
        [] { ui::core::SettingsManager::instance()->setValue(TLSettingsMgr::kConnectionStyleKey, 1); });
    QCOMPARE(TLLinkComponentGraphicsItem::connectionStyle(), style);
    LinkCanvas c;
    if (bent) {
        TLGraphicsItemDelegate* delegate = c.canvas.sceneController();
        c.link->setPoints({delegate->mapToDoc(QPointF(150, 260)), delegate->mapToDoc(QPointF(300, -200))});
        c.link->notifyOfChange(TLObjProps::LinkPointsModified);
        c.settle();
    }
    TLLinkComponentGraphicsItem* l = c.item();
    TLPortCanvasItem* from = l->fromPort();
    TLPortCanvasItem* to = l->toPort();
    QVERIFY(from && to);
    QCOMPARE(l->bendPoints().size(), bent ? 2 : 0);
    // At 20 % the link is drawn in its own colour, one pixel wide.
    const double scale = 0.2;
    const QRectF bounds = l->boundingRect();
    const auto render = [&](const std::function<void(QPainter&)>& draw) { return renderScaled(bounds, scale, 3, draw); };
    const QImage link = render([&](QPainter& painter) {
        QStyleOptionGraphicsItem option;
        option.exposedRect = bounds;
        l->paint(&painter, &option, nullptr);
    });
    // What it must show: each part drawn on its own, one pixel wide: the stems from the port glyphs,
    // the link's own stems and the body.
    const auto stemInLink = [&](TLPortCanvasItem* port) {
        const QLineF stem = *port->stemFor(l);
        return QLineF(l->mapFromItem(port, stem.p1()), l->mapFromItem(port, stem.p2()));
    };
    const QLineF fromStem = stemInLink(from), toStem = stemInLink(to);
    const QImage parts = render([&](QPainter& painter) {
        QPen pen(Qt::black, 0);
        pen.setCosmetic(true);
        painter.setPen(pen);
        const QList<QPointF> all = l->points();
        painter.drawLine(fromStem);
        painter.drawLine(toStem);
        painter.drawLine(all[0], all[1]);
        painter.drawLine(all[all.size() - 2], all.last());
        painter.drawPath(TLLinkGeometry::buildPath(all, style, l->getPenWidth(), all.mid(1, all.size() - 2)));
    });
    const auto inked = [](const QImage& image, int x, int y) {
        return image.rect().contains(x, y) && image.pixel(x, y) != qRgb(255, 255, 255);
    };
    const auto near = [&](const QImage& image, int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (inked(image, x + dx, y + dy))
                    return true;
        return false;
    };
    int partPixels = 0;
    for (int y = 0; y < link.height(); ++y)
        for (int x = 0; x < link.width(); ++x) {
            if (inked(parts, x, y)) {
                ++partPixels;
                QVERIFY2(near(link, x, y), qPrintable(QStringLiteral("pixel %1,%2 of the link missing").arg(x).arg(y)));
            }
            if (inked(link, x, y)) {
                QVERIFY2(near(parts, x, y), qPrintable(QStringLiteral("pixel %1,%2 off the link").arg(x).arg(y)));
                QCOMPARE(QColor(link.pixel(x, y)), QColor(90, 96, 104));
            }
        }
    QVERIFY(partPixels > 40);
    // Without gaps: the link's ink is no more 8-connected pieces than that of the parts drawn one by one.
    const auto pieces = [&](const QImage& image) {
        QSet<int> seen;
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                if (!inked(image, x, y) || seen.contains(y * image.width() + x))
                    continue;
                ++count;
                QList<QPoint> open{QPoint(x, y)};
                seen.insert(y * image.width() + x);
                while (!open.isEmpty()) {
                    const QPoint p = open.takeLast();
                    for (int dy = -1; dy <= 1; ++dy)
                        for (int dx = -1; dx <= 1; ++dx) {
                            const QPoint q = p + QPoint(dx, dy);
                            if (inked(image, q.x(), q.y()) && !seen.contains(q.y() * image.width() + q.x())) {
                                seen.insert(q.y() * image.width() + q.x());
                                open.append(q);
                            }
                        }
                }
            }
        return count;
    };
    QVERIFY2(pieces(link) <= pieces(parts), qPrintable(QStringLiteral("%1 pieces, the parts %2")
                                                            .arg(pieces(link)).arg(pieces(parts))));
    // It reaches both port glyphs.
    for (const QPointF& end : {fromStem.p1(), toStem.p1()}) {
        const QPointF at = (end - bounds.topLeft()) * scale + QPointF(3, 3);
        QVERIFY2(near(link, int(at.x()), int(at.y())), "the link reaches the port's glyph");
    }
}

// Each port tells its links of its moves: a port moved alone moves its end only, a moved node moves
// the ends at its ports, and a port that is not an end of the link moves nothing of it.
void TestLinkItem::movedPortsMoveTheirLinkEnds()
{
    LinkCanvas c;
    TLLinkComponentGraphicsItem* l = c.item();
    TLPortCanvasItem* from = l->fromPort();
    TLPortCanvasItem* to = l->toPort();
    QVERIFY(from && to);
    const auto attach = [](TLPortCanvasItem* port) { return port->mapToScene(port->linkAttachPoint()); };
    QCOMPARE(l->mapToScene(l->endPoint()), attach(to));
    const QPointF start = l->mapToScene(l->startPoint());

    to->setPos(to->pos() + QPointF(0, 30));
    QCOMPARE(l->mapToScene(l->endPoint()), attach(to));
    QCOMPARE(l->mapToScene(l->startPoint()), start);

    TLGraphicsItem* nodeA = c.canvas.sceneController()->selectableGraphicsItemFromID(c.a->id());
    QVERIFY(nodeA);
    nodeA->moveBy(50, 40);
    QCOMPARE(l->mapToScene(l->startPoint()), attach(from));
    QCOMPARE(l->mapToScene(l->startPoint()), start + QPointF(50, 40));

    // A's input port is no end of the link.
    TLGraphicsItem* otherPort = c.canvas.sceneController()->graphicsItemForID(c.a->inputs().first()->id());
    QVERIFY(otherPort && otherPort != from && otherPort != to);
    const QPointF end = l->mapToScene(l->endPoint());
    otherPort->setPos(otherPort->pos() + QPointF(0, 25));
    QCOMPARE(l->mapToScene(l->startPoint()), attach(from));
    QCOMPARE(l->mapToScene(l->endPoint()), end);
    QCOMPARE(from->stemCount(), 1);
    QCOMPARE(to->stemCount(), 1);
}

namespace {

// Where a link item lies in the scene: both ends, the bends, and its bounds.
QString linkSceneGeometry(TLLinkComponentGraphicsItem* l)
{
    QStringList parts;
    const auto point = [l](const QPointF& p) {
        const QPointF s = l->mapToScene(p);
        return QStringLiteral("%1,%2").arg(s.x(), 0, 'f', 3).arg(s.y(), 0, 'f', 3);
    };
    parts << point(l->startPoint()) << point(l->endPoint());
    for (const QPointF& bend : l->bendPoints())
        parts << point(bend);
    const QRectF r = l->sceneBoundingRect();
    parts << QStringLiteral("[%1 %2 %3 %4]").arg(r.x(), 0, 'f', 3).arg(r.y(), 0, 'f', 3).arg(r.width(), 0, 'f', 3).arg(
        r.height(), 0, 'f', 3);
    return parts.join(QLatin1Char(' '));
}

} // namespace

// A canvas being built reads the geometry of all its links in one pass: each link then lies exactly
// where a refresh of that link alone puts it, its ends on its ports' attach points, and it follows a
// node moved by the model and back. A link whose item goes while it waits is skipped.
void TestLinkItem::linksBuiltTogetherReadWhatOneRefreshReads()
{
    CanvasDoc d;
    QList<TLTransformerNode*> nodes;
    for (int i = 0; i < 6; ++i)
        nodes << d.main()->addTransformer(QStringLiteral("Sorter"), QStringLiteral("N%1").arg(i),
                                          QPointF(300 * (i % 3), 220 * (i / 3) - 40 * i));
    QList<TLFeatLink*> links;
    for (int i = 0; i + 1 < nodes.size(); ++i)
        links << d.main()->addFeatureLink(nodes[i]->outputs().first()->id(), nodes[i + 1]->inputs().first()->id());
    links << d.main()->addFeatureLink(nodes[0]->outputs().first()->id(), nodes[5]->inputs().first()->id());
    links.last()->setPoints({QPointF(150, 400), QPointF(500, 420)});
    links << d.main()->addFeatureLink(nodes[4]->outputs().last()->id(), nodes[1]->inputs().first()->id());
    TLCanvas canvas(d.main());
    canvas.resize(1000, 700);
    canvas.show();
    flush(d.notifier());
    zyvtest::drainEvents();

    TLCanvasSceneController* controller = canvas.sceneController();
    const auto linkItem = [controller](TLFeatLink* link) {
        return qobject_cast<TLLinkComponentGraphicsItem*>(controller->graphicsItemForID(link->id()));
    };
    QStringList built;
    for (TLFeatLink* link : links) {
        TLLinkComponentGraphicsItem* l = linkItem(link);
        QVERIFY(l && l->fromPort() && l->toPort());
        QCOMPARE(l->mapToScene(l->startPoint()), l->fromPort()->mapToScene(l->fromPort()->linkAttachPoint()));
        QCOMPARE(l->mapToScene(l->endPoint()), l->toPort()->mapToScene(l->toPort()->linkAttachPoint()));
        built << linkSceneGeometry(l);
    }
    QCOMPARE(linkItem(links[5])->bendPoints().size(), 2);

    // One link refreshed alone lies where the shared pass put it.
    for (int i = 0; i < links.size(); ++i) {
        TLLinkComponentGraphicsItem* l = linkItem(links[i]);
        l->prepareForRefresh(TLObjProps::PositionModified);
        zyvtest::drainEvents();
        QCOMPARE(linkSceneGeometry(l), built[i]);
    }

    // A node moved by the model takes its link ends along; moved back, everything is as built.
    const QPointF home = nodes[1]->location();
    nodes[1]->setLocation(home + QPointF(35, 60));
    flush(d.notifier());
    zyvtest::drainEvents();
    TLLinkComponentGraphicsItem* moved = linkItem(links[0]);
    QCOMPARE(moved->mapToScene(moved->endPoint()), moved->toPort()->mapToScene(moved->toPort()->linkAttachPoint()));
    QVERIFY(linkSceneGeometry(moved) != built[0]);
    nodes[1]->setLocation(home);
    flush(d.notifier());
    zyvtest::drainEvents();
    for (int i = 0; i < links.size(); ++i)
        QCOMPARE(linkSceneGeometry(linkItem(links[i])), built[i]);

    // Two links wait; the first one's item goes before the pass: the other is still read.
    linkItem(links[2])->prepareForRefresh(TLObjProps::PositionModified);
    linkItem(links[3])->prepareForRefresh(TLObjProps::PositionModified);
    delete linkItem(links[2])->topLevelCanvasItem();
    QVERIFY(!linkItem(links[2]));
    zyvtest::drainEvents();
    QCOMPARE(linkSceneGeometry(linkItem(links[3])), built[3]);
}

ZYV_TEST_MAIN(TestLinkItem)
#include "tst_linkitem.moc"

// After a run the link's label tells the count of its port: the port's own label, which would sit on the
// link's stem, stays hidden. Without a link the port's label shows, after the port's arrow.
void TestLinkItem::portCountShowsWhereNoLinkTellsIt()
{
    LinkCanvas c;
    TLLinkComponentGraphicsItem* l = c.item();
    TLPortCanvasItem* from = l->fromPort();
    QVERIFY(from);
    c.d.superDoc->updateFeatureCount({{-1, {{c.a->outputs().first()->id(), 7}, {c.link->id(), 7}}}});
    c.settle();
    TLPortFeatureCountItem* label = from->countLabel();
    QCOMPARE(label->getLabel(), QStringLiteral("7"));
    QVERIFY(!label->isVisible());
    QVERIFY(l->countLabel()->isVisible());
    QCOMPARE(l->countLabel()->getLabel(), QStringLiteral("7"));

    c.d.main()->deleteObject(c.link->id());
    c.settle();
    QVERIFY(label->isVisible());
    const QRectF box = label->mapRectToScene(label->textRect());
    QVERIFY2(box.left() >= from->sceneBoundingRect().right(), "the count starts after the port's arrow");
    QVERIFY(box.left() >= from->topLevelItem()->sceneBoundingRect().right());
    QCOMPARE(box.center().y(), from->mapToScene(from->boundingRect().center()).y());

    // A new link takes the count over again.
    c.d.main()->addFeatureLink(c.a->outputs().first()->id(), c.b->inputs().first()->id());
    c.settle();
    QVERIFY(!label->isVisible());
}

void TestLinkItem::linkDrawsThePortStemsItself()
{
    LinkCanvas c;
    TLLinkComponentGraphicsItem* l = c.item();
    TLPortCanvasItem* from = l->fromPort();
    TLPortCanvasItem* to = l->toPort();
    QVERIFY(from && to);
    // Selected, the node's outline moves the attach point out: the stem spans the gap to it once
    // the link re-reads its geometry.
    c.canvas.sceneController()->selectableGraphicsItemFromID(c.a->id())->setSelected(true);
    l->prepareForRefresh(TLObjProps::PropertiesModified);
    c.settle();
    // No scene item per stem: the ports only know their links.
    for (QGraphicsItem* item : c.canvas.scene()->items())
        QVERIFY(!dynamic_cast<QGraphicsLineItem*>(item));
    QCOMPARE(from->stemCount(), 1);
    const std::optional<QLineF> stem = from->stemFor(l);
    QVERIFY(stem);
    QVERIFY(!to->stemFor(nullptr));
    // From the glyph's outer edge to the point where the link starts.
    QCOMPARE(stem->p1().x(), from->imageRect().right());
    QCOMPARE(from->mapToScene(stem->p2()), l->mapToScene(l->startPoint()));
    QVERIFY2(stem->length() > 1, "the selected node's outline leaves a gap for the stem");
    const QLineF inLink(l->mapFromItem(from, stem->p1()), l->mapFromItem(from, stem->p2()));
    QVERIFY(l->boundingRect().contains(inLink.center()));
    // The link paints it in the stem colour, at its middle.
    const QRectF bounds = l->boundingRect();
    QImage image(bounds.size().toSize() + QSize(2, 2), QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.translate(-bounds.topLeft() + QPointF(1, 1));
        l->paint(&painter, nullptr, nullptr);
    }
    const QPointF middle = inLink.center() - bounds.topLeft() + QPointF(1, 1);
    bool stemPainted = false;
    for (int dy = -2; dy <= 2; ++dy)
        stemPainted = stemPainted
            || QColor(image.pixel(int(middle.x()), int(middle.y()) + dy)).rgb() == QColor(90, 96, 104).rgb();
    QVERIFY(stemPainted);
    // The link gone, the port forgets it.
    c.d.main()->deleteObject(c.link->id());
    c.settle();
    QCOMPARE(from->stemCount(), 0);
}

void TestLinkItem::partialRepaintMatchesTheWholeLinkInTheRepaintedArea_data()
{
    QTest::addColumn<double>("scale");
    // Whether a repaint of a small area leaves out the body away from it.
    QTest::addColumn<bool>("cut");
    // At 100 % the one-pixel line goes to the cosmetic stroker whole; closer, the stroked outline is
    // made only of the pieces near the area.
    QTest::newRow("one-pixel line") << 1.0 << false;
    QTest::newRow("zoomed in") << 2.0 << true;
}

void TestLinkItem::partialRepaintMatchesTheWholeLinkInTheRepaintedArea()
{
    QFETCH(double, scale);
    QFETCH(bool, cut);
    LinkCanvas c;
    TLLinkComponentGraphicsItem* l = c.item();
    QVERIFY(l->flags() & QGraphicsItem::ItemUsesExtendedStyleOption);
    const QRectF bounds = l->boundingRect();
    const QPointF offset = -bounds.topLeft() + QPointF(1, 1);
    const auto render = [&](const QRectF& exposed) {
        QImage image(((bounds.size() + QSizeF(2, 2)) * scale).toSize(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(scale, scale);
        painter.translate(offset);
        QStyleOptionGraphicsItem option;
        option.exposedRect = exposed;
        l->paint(&painter, &option, nullptr);
        return image;
    };
    // A small repainted area on the middle of the body (the body runs through the middle of its ends).
    const QList<QPointF> v = l->visiblePoints();
    QRectF area(0, 0, 24, 24);
    area.moveCenter((v.first() + v.last()) / 2);
    const QImage whole = render(bounds);
    const QImage part = render(area);
    const auto inImage = [&](const QRectF& r) {
        return QRectF((r.topLeft() + offset) * scale, r.size() * scale).toAlignedRect();
    };
    const QRect inArea = inImage(area) & whole.rect();
    const QRect nearArea = inImage(area.adjusted(-10, -10, 10, 10));
    int inked = 0, outsideWhole = 0, outsidePart = 0;
    for (int y = 0; y < whole.height(); ++y)
        for (int x = 0; x < whole.width(); ++x) {
            const bool wholeInk = whole.pixel(x, y) != qRgb(255, 255, 255);
            if (inArea.contains(x, y)) {
                // Within the repainted area the picture is the whole link's.
                QCOMPARE(part.pixel(x, y), whole.pixel(x, y));
                inked += wholeInk;
            } else if (!nearArea.contains(x, y)) {
                outsideWhole += wholeInk;
                outsidePart += part.pixel(x, y) != qRgb(255, 255, 255);
            }
        }
    QVERIFY(inked > 0);
    QVERIFY(outsideWhole > 0);
    // Away from it, the body was left out, or drawn as a whole.
    if (cut)
        QVERIFY2(outsidePart < outsideWhole, qPrintable(QStringLiteral("%1 / %2").arg(outsidePart).arg(outsideWhole)));
    else
        QCOMPARE(outsidePart, outsideWhole);
}

// A selection band much longer than the painted area draws only its near part: where it is painted,
// the picture is the whole band's (up to the smoothing of its edges), on a level stretch and a curve.
void TestLinkItem::partOfALongBandIsTheWholeBandThere()
{
    LinkCanvas c;
    c.b->setLocation(QPointF(2400, 300));
    c.settle();
    TLLinkComponentGraphicsItem* l = c.item();
    auto* band = dynamic_cast<TLLinkHighlightItem*>(l->highlightItem(true));
    QVERIFY(band);
    band->setShown(true); // as a selected link's
    const QRectF bounds = band->boundingRect();
    QVERIFY(bounds.width() > 2000);
    QVERIFY(bounds.contains(band->shape().boundingRect()));
    const auto render = [&](const QRect& area) {
        QImage image(area.size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.translate(-area.topLeft());
        band->paint(&painter, nullptr, nullptr);
        return image;
    };
    const QRect all = bounds.toAlignedRect().adjusted(-100, -100, 100, 100);
    const QImage whole = render(all);
    const QPainterPath body = l->selectionShape(band->highlightWidth());
    for (const double along : {0.1, 0.3, 0.5}) {
        QRect area(0, 0, 160, 100);
        area.moveCenter(body.pointAtPercent(along).toPoint());
        QVERIFY(all.contains(area));
        const QImage part = render(area);
        int inked = 0, differing = 0;
        for (int y = 0; y < area.height(); ++y)
            for (int x = 0; x < area.width(); ++x) {
                const QPoint there = area.topLeft() + QPoint(x, y) - all.topLeft();
                const QRgb p = part.pixel(x, y), w = whole.pixel(there);
                inked += w != qRgb(255, 255, 255);
                const int diff = std::max({std::abs(qRed(p) - qRed(w)), std::abs(qGreen(p) - qGreen(w)),
                                           std::abs(qBlue(p) - qBlue(w))});
                differing += diff > 24;
            }
        QVERIFY2(inked > 500, qPrintable(QString::number(inked)));
        QVERIFY2(differing * 50 < inked, qPrintable(QStringLiteral("%1 of %2").arg(differing).arg(inked)));
    }
}

// Two paints of a long band that each draw only their part of it (a whole view and a strip of it
// repainted) lay the same pixels where both paint, at the strip's edges too.
void TestLinkItem::bandDrawnInPartIsTheSameWhateverThePart()
{
    LinkCanvas c;
    c.b->setLocation(QPointF(2400, 300));
    c.settle();
    auto* band = dynamic_cast<TLLinkHighlightItem*>(c.item()->highlightItem(true));
    QVERIFY(band);
    band->setShown(true); // as a selected link's
    const QRect bounds = band->boundingRect().toAlignedRect();
    const auto render = [&](const QRect& area) {
        QImage image(area.size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.translate(-area.topLeft());
        band->paint(&painter, nullptr, nullptr);
        return image;
    };
    // The "view": the middle of the band, its ends outside.
    const QRect view = bounds.adjusted(bounds.width() / 4, -50, -bounds.width() / 4, 50);
    const QImage whole = render(view);
    const int third = view.width() / 3;
    for (const QRect& strip : {QRect(view.left(), view.top(), 3, view.height()),
                               QRect(view.left() + third, view.top(), 7, view.height()),
                               QRect(view.left() + 2 * third, view.top(), 160, view.height())}) {
        const QImage part = render(strip);
        int inked = 0, differing = 0;
        for (int y = 0; y < strip.height(); ++y)
            for (int x = 0; x < strip.width(); ++x) {
                const QRgb w = whole.pixel(strip.topLeft() + QPoint(x, y) - view.topLeft());
                inked += w != qRgb(255, 255, 255);
                differing += part.pixel(x, y) != w;
            }
        QVERIFY2(inked > 0, qPrintable(QStringLiteral("strip at %1").arg(strip.left())));
        QVERIFY2(differing == 0,
                 qPrintable(QStringLiteral("strip at %1: %2 of %3 pixels differ").arg(strip.left()).arg(differing).arg(inked)));
    }
}

// Whether a band holds a point is answered without its stroked shape where the shape's answer is
// plain: the same answer as the shape's everywhere but within a pixel or two of its edge.
void TestLinkItem::bandHoldsThePointsItsShapeHolds()
{
    LinkCanvas c;
    c.b->setLocation(QPointF(900, 400));
    c.settle();
    auto* band = dynamic_cast<TLLinkHighlightItem*>(c.item()->highlightItem(true));
    QVERIFY(band);
    band->setShown(true); // as a selected link's
    const QRectF bounds = band->boundingRect().adjusted(-10, -10, 10, 10);
    int inside = 0, outside = 0;
    const QPainterPath shape = band->shape();
    for (double y = bounds.top(); y < bounds.bottom(); y += 5)
        for (double x = bounds.left(); x < bounds.right(); x += 5) {
            const QPointF p(x, y);
            const bool held = shape.contains(p);
            bool plain = true;
            for (const QPointF& d : {QPointF(2, 0), QPointF(-2, 0), QPointF(0, 2), QPointF(0, -2)})
                plain = plain && shape.contains(p + d) == held;
            if (!plain)
                continue;
            QVERIFY2(band->contains(p) == held, qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
            (held ? inside : outside) += 1;
        }
    QVERIFY(inside > 100);
    QVERIFY(outside > 100);
    // Off the band's bounds, nothing.
    QVERIFY(!band->contains(bounds.topLeft() - QPointF(50, 50)));
}

void TestLinkItem::selectedBandOnScreenWhateverPartRepaints_data()
{
    QTest::addColumn<QPointF>("to");
    QTest::newRow("link wholly in view") << QPointF(420, 160);
    QTest::newRow("long link past the view's edges") << QPointF(2400, 300);
}

// What the window shows of a selected link after repaints of parts of the view (strips across the
// band, at the view's edges and through its middle, a box on it) is what a repaint of the whole view
// showed: the band is laid with the same pixels whichever part of it the repainted area holds.
void TestLinkItem::selectedBandOnScreenWhateverPartRepaints()
{
    QFETCH(QPointF, to);
    LinkCanvas c;
    c.b->setLocation(to);
    c.settle();
    TLLinkComponentGraphicsItem* l = c.item();
    QVERIFY(l);
    l->setSelected(true);
    c.settle();
    QGraphicsView* view = c.canvas.view();
    const QList<QPointF> v = l->visiblePoints();
    view->centerOn(l->mapToScene((v.first() + v.last()) / 2));
    QWidget* viewport = view->viewport();
    viewport->repaint();
    QWidget* window = viewport->window();
    const QPoint origin = viewport->mapTo(window, QPoint(0, 0));
    const auto shown = [&] {
        return window->screen()
            ->grabWindow(window->winId(), origin.x(), origin.y(), viewport->width(), viewport->height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    const QImage whole = shown();
    const QColor band = TLGUITheme::instance()->selectionColour(TLObjProps::NormalSelect);
    const QRect bandOnScreen = view->mapFromScene(l->highlightItem(true)->sceneBoundingRect()).boundingRect();
    const QRect across(0, bandOnScreen.center().y() - 40, viewport->width(), 80);
    const int w = viewport->width();
    for (const QRect& part : {QRect(0, 0, 3, viewport->height()), QRect(w - 5, 0, 5, viewport->height()),
                              QRect(w / 2 - 1, 0, 7, viewport->height()), across.adjusted(w / 3, 10, -w / 3, -10)}) {
        viewport->repaint(part);
        const QImage now = shown();
        int differing = 0;
        for (int y = 0; y < now.height(); ++y)
            for (int x = 0; x < now.width(); ++x)
                differing += now.pixel(x, y) != whole.pixel(x, y);
        QVERIFY2(differing == 0, qPrintable(QStringLiteral("after a repaint of %1,%2 %3x%4: %5 pixels differ")
                                                .arg(part.x()).arg(part.y()).arg(part.width()).arg(part.height())
                                                .arg(differing)));
    }
    // The band shows in the view, at its edges too where it reaches them.
    int inBand = 0, atEdge = 0;
    for (int y = 0; y < whole.height(); ++y)
        for (int x = 0; x < whole.width(); ++x)
            if (whole.pixel(x, y) == band.rgb()) {
                ++inBand;
                atEdge += x == 0 || x == whole.width() - 1;
            }
    QVERIFY(inBand > 500);
    QCOMPARE(atEdge > 0, bandOnScreen.left() < 0 && bandOnScreen.right() >= whole.width());
}

void TestLinkItem::maskedPartsFollowEachChange_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("node moved nearer") << "move";
    QTest::newRow("own colour, thinner, dashed") << "pen";
    QTest::newRow("link selected") << "select";
    QTest::newRow("selected link deselected") << "deselect";
    QTest::newRow("selected link's node moved nearer") << "move selected";
    QTest::newRow("band colour changed") << "band colour";
    QTest::newRow("zoomed in") << "zoom";
    QTest::newRow("scrolled") << "scroll";
}

// Up close the link's body and band and the nodes' banners are laid from masks of what they drew
// before: after each change of shape, colour, selection, scale or place, the window shows what the
// painter itself draws of the view afresh (a picture the masks do not serve), never what a mask kept.
void TestLinkItem::maskedPartsFollowEachChange()
{
    QFETCH(QString, change);
    LinkCanvas c;
    TLLinkComponentGraphicsItem* l = c.item();
    QVERIFY(l);
    // (Changes that leave the parts within the areas they covered: a mask made for those would still
    // fit them.)
    if (change == "pen") {
        c.link->setPenWidth(8);
        c.settle();
    }
    if (change == "deselect" || change == "move selected" || change == "band colour") {
        l->setSelected(true);
        c.settle();
    }
    QGraphicsView* view = c.canvas.view();
    view->centerOn(l->mapToScene(l->boundingRect().center()));
    QWidget* viewport = view->viewport();
    QWidget* window = viewport->window();
    const auto shown = [&] {
        viewport->repaint();
        const QPoint origin = viewport->mapTo(window, QPoint(0, 0));
        return window->screen()
            ->grabWindow(window->winId(), origin.x(), origin.y(), viewport->width(), viewport->height())
            .toImage()
            .convertToFormat(QImage::Format_ARGB32);
    };
    const QImage before = shown();
    QVERIFY(TLCoverageMask::bytesKept() > 0); // the view lays its parts from masks

    if (change == "move" || change == "move selected")
        c.b->setLocation(QPointF(330, -50));
    if (change == "pen") {
        c.link->setColour(QColor(10, 120, 200));
        c.link->setPenWidth(5);
        c.link->setPenStyle(Qt::DashLine);
    }
    if (change == "select")
        l->setSelected(true);
    if (change == "deselect")
        l->setSelected(false);
    if (change == "band colour")
        l->highlightItem(true)->setHighlightColour(QColor(220, 60, 40));
    if (change == "zoom")
        c.canvas.setZoomLevel(150);
    if (change == "scroll")
        view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->value() + 37);
    c.settle();
    const QImage now = shown();
    // Painted afresh into an image the masks are not laid in.
    QImage fresh(viewport->size(), QImage::Format_ARGB32);
    fresh.fill(Qt::transparent);
    viewport->render(&fresh);
    // (A mask of a one-pixel line is a level or two apart from the painter's where its pieces meet.)
    const auto apart = [](const QImage& a, const QImage& b) {
        int n = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
                n += std::abs(qRed(p) - qRed(q)) > 3 || std::abs(qGreen(p) - qGreen(q)) > 3
                    || std::abs(qBlue(p) - qBlue(q)) > 3;
            }
        return n;
    };
    QVERIFY2(apart(before, now) > 50, "the change shows");
    const int stale = apart(now, fresh);
    QVERIFY2(stale == 0, qPrintable(QStringLiteral("%1 pixels apart from a fresh paint").arg(stale)));
}

// Select All, clearing it and selecting again: the window shows what it showed the first time, the
// bands of the link and the nodes gone without a trace and back where they were; a hidden band has no
// bounds and holds no point.
// A link's band stands around the link, inside its container: shown, hidden or moved with the link it
// changes what the container bounds with everything below its parts (the area the scene looks into for
// them), never the parts' own extent, which the link's top-level item reports and the scene files.
void TestLinkItem::bandCountsInTheContainersOuterBoundsOnly()
{
    LinkCanvas c;
    c.link->setPenWidth(24); // a band wider than the link's own bounds reach
    c.settle();
    TLLinkComponentGraphicsItem* l = c.item();
    QVERIFY(l);
    TLTopLevelGraphicsItem* top = l->topLevelCanvasItem();
    TLComponentContainerItem* container = top->container();
    // Measured afresh: the container's shown parts, alone or with everything shown below them.
    const auto fresh = [container](bool below) {
        QRectF rect;
        std::function<void(const QGraphicsItem*)> add = [&](const QGraphicsItem* part) {
            if (!part->isVisible())
                return;
            rect |= container->mapRectFromItem(part, part->boundingRect());
            if (below)
                for (const QGraphicsItem* child : part->childItems())
                    add(child);
        };
        for (const QGraphicsItem* part : container->childItems())
            add(part);
        return rect;
    };
    const auto check = [&](const char* step) {
        QVERIFY2(container->partsRect() == fresh(false), step);
        QVERIFY2(container->boundingRect() == fresh(true), step);
        QVERIFY2(top->boundingRect() == top->mapRectFromItem(container, fresh(false)), step);
    };
    check("shown");
    const QRectF own = top->boundingRect();

    l->setSelected(true);
    c.settle();
    TLHighlightItem* band = l->highlightItem(true);
    QVERIFY(band && band->isShown() && !band->boundingRect().isEmpty());
    check("selected");
    QCOMPARE(top->boundingRect(), own);
    QVERIFY(!own.contains(top->mapRectFromItem(band, band->boundingRect())));
    QVERIFY(container->boundingRect().contains(container->mapRectFromItem(band, band->boundingRect())));

    // Its end node moved while it is selected: the link and its band follow.
    c.b->setLocation(QPointF(330, -50));
    c.settle();
    check("its node moved");
    QVERIFY(top->boundingRect() != own);
    QVERIFY(container->boundingRect().contains(container->mapRectFromItem(band, band->boundingRect())));
    const QRectF moved = top->boundingRect();

    l->setSelected(false);
    c.settle();
    QVERIFY(!band->isShown());
    check("cleared");
    QCOMPARE(top->boundingRect(), moved);
}

void TestLinkItem::selectionShownAgainAsTheFirstTime()
{
    LinkCanvas c;
    c.settle();
    QWidget* viewport = c.canvas.view()->viewport();
    viewport->repaint();
    QWidget* window = viewport->window();
    const QPoint origin = viewport->mapTo(window, QPoint(0, 0));
    const auto shown = [&] {
        c.settle();
        return window->screen()
            ->grabWindow(window->winId(), origin.x(), origin.y(), viewport->width(), viewport->height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    const QImage plain = shown();
    TLHighlightItem* linkBand = c.item()->highlightItem(true);
    TLTopLevelGraphicsItem* node = c.canvas.sceneController()->topLevelItemForID(c.a->id());
    QVERIFY(linkBand && node);
    c.canvas.selectAll();
    const QImage selected = shown();
    QVERIFY(selected != plain);
    auto* nodeBand = dynamic_cast<TLHighlightItem*>(node->highlightItem());
    QVERIFY(nodeBand);
    for (TLHighlightItem* band : {linkBand, nodeBand}) {
        QVERIFY(band->isShown());
        QVERIFY(!band->boundingRect().isEmpty());
    }
    const QRectF linkBounds = linkBand->sceneBoundingRect(), nodeBounds = nodeBand->sceneBoundingRect();
    // The node's band stands out of the node: a point of it only.
    const QRectF nodeShape = nodeBand->mapRectToScene(nodeBand->shape().boundingRect());
    const QPointF onNodeBand(nodeShape.left() + 2, nodeShape.center().y());
    QVERIFY(!node->container()->sceneBoundingRect().contains(onNodeBand));
    QVERIFY(nodeBand->contains(nodeBand->mapFromScene(onNodeBand)));

    c.canvas.scene()->clearSelection();
    QVERIFY(shown() == plain);
    for (TLHighlightItem* band : {linkBand, nodeBand}) {
        QVERIFY(!band->isShown());
        QVERIFY(band->boundingRect().isNull());
    }
    QVERIFY(!nodeBand->contains(nodeBand->mapFromScene(onNodeBand)));
    QVERIFY(!c.canvas.scene()->items(onNodeBand).contains(nodeBand));
    QVERIFY(!c.canvas.scene()->items(linkBounds.center()).contains(linkBand));

    c.canvas.selectAll();
    QVERIFY(shown() == selected);
    QCOMPARE(linkBand->sceneBoundingRect(), linkBounds);
    QCOMPARE(nodeBand->sceneBoundingRect(), nodeBounds);
}

void TestLinkItem::farOutLinkFollowsItsState_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("link hidden") << QStringLiteral("hide");
    QTest::newRow("hidden link shown again") << QStringLiteral("unhide");
    QTest::newRow("breakpoint set") << QStringLiteral("breakpoint");
    QTest::newRow("breakpoint hit") << QStringLiteral("hit");
    QTest::newRow("count label arrives") << QStringLiteral("count");
    QTest::newRow("link selected") << QStringLiteral("select");
    QTest::newRow("selected link deselected") << QStringLiteral("deselect");
    QTest::newRow("own colour") << QStringLiteral("colour");
    QTest::newRow("disabled") << QStringLiteral("disable");
    QTest::newRow("theme's link colour") << QStringLiteral("theme");
    QTest::newRow("port hidden in the model") << QStringLiteral("port");
    QTest::newRow("port's item hidden") << QStringLiteral("port item");
    QTest::newRow("port's node item hidden") << QStringLiteral("port node item");
    QTest::newRow("port's node hidden in the model") << QStringLiteral("port node");
    QTest::newRow("bends moved") << QStringLiteral("bends");
    QTest::newRow("port's node moved") << QStringLiteral("node moved");
    QTest::newRow("refreshed in place, then its bends moved") << QStringLiteral("refresh bends");
    QTest::newRow("refreshed in place, then its port's node moved") << QStringLiteral("refresh node moved");
}

// Far out a link draws from what it kept of its record, the theme and its ports: after each change,
// painted far out again, it draws what a canvas made after the change draws (which kept nothing),
// and the change shows.
void TestLinkItem::farOutLinkFollowsItsState()
{
    QFETCH(QString, change);
    // Orthogonal: long straight pieces, which the view draws straight into its image.
    ui::core::SettingsManager::instance()->setValue(TLSettingsMgr::kConnectionStyleKey, 2);
    const auto defaultStyle = qScopeGuard(
        [] { ui::core::SettingsManager::instance()->setValue(TLSettingsMgr::kConnectionStyleKey, 1); });
    QZYVThemeSettings* themeSettings = QZYVThemeSettings::instance();
    const QString userTheme = themeSettings->userThemeFile();
    QVERIFY(!QFileInfo::exists(userTheme));
    const auto themeBack = qScopeGuard([&] {
        if (QFile::remove(userTheme))
            themeSettings->reloadThemeSettings();
    });
    // The frame a view paints far out (its own walk, its lines straight into its image), centred
    // on the link.
    const auto farFrame = [](LinkCanvas& lc) {
        lc.canvas.setZoomLevel(20);
        // The view's own scene rectangle: a grown scene (a breakpoint's marker grows it) moves nothing.
        lc.canvas.view()->setSceneRect(QRectF(-5000, -5000, 10000, 10000));
        lc.canvas.view()->centerOn(lc.item()->topLevelCanvasItem());
        return lc.canvas.view()->viewport()->grab().toImage();
    };
    const auto prepare = [&](LinkCanvas& lc) {
        // Two bends: a selected link marks them.
        TLGraphicsItemDelegate* delegate = lc.canvas.sceneController();
        lc.link->setPoints({delegate->mapToDoc(QPointF(150, 260)), delegate->mapToDoc(QPointF(300, -200))});
        lc.link->notifyOfChange(TLObjProps::LinkPointsModified);
        if (change == QLatin1String("unhide"))
            lc.link->setHidden(true);
        lc.settle();
        if (change == QLatin1String("deselect"))
            lc.item()->setSelected(true);
        if (change.startsWith(QLatin1String("port"))) {
            // The selected node's outline leaves a gap between the port's glyph and the link: the
            // port's stem.
            lc.canvas.sceneController()->selectableGraphicsItemFromID(lc.b->id())->setSelected(true);
            lc.item()->prepareForRefresh(TLObjProps::PropertiesModified);
            lc.settle();
        }
    };
    const auto apply = [&](LinkCanvas& lc) {
        TLLinkComponentGraphicsItem* l = lc.item();
        if (change == QLatin1String("hide")) {
            lc.link->setHidden(true);
        } else if (change == QLatin1String("unhide")) {
            lc.link->setHidden(false);
        } else if (change == QLatin1String("breakpoint")) {
            lc.link->addBreakpoint();
        } else if (change == QLatin1String("hit")) {
            lc.link->setBreakpointHit(true);
        } else if (change == QLatin1String("count")) {
            lc.d.superDoc->updateFeatureCount({{-1, {{lc.link->id(), 1234}}}});
        } else if (change == QLatin1String("select")) {
            l->setSelected(true);
        } else if (change == QLatin1String("deselect")) {
            l->setSelected(false);
        } else if (change == QLatin1String("colour")) {
            lc.link->setColour(QColor(10, 120, 200));
        } else if (change == QLatin1String("disable")) {
            lc.link->setEnabled(false);
        } else if (change == QLatin1String("theme")) {
            if (!QFileInfo::exists(userTheme)) {
                QDir().mkpath(QFileInfo(userTheme).path());
                QFile file(userTheme);
                QVERIFY(file.open(QIODevice::WriteOnly));
                file.write("[FeatureLink]\nPenColor=200,30,160\n");
                file.close();
                themeSettings->reloadThemeSettings();
            }
        } else if (change == QLatin1String("port")) {
            lc.b->inputs().first()->setVisible(false);
        } else if (change == QLatin1String("port item")) {
            l->toPort()->setVisible(false);
        } else if (change == QLatin1String("port node item")) {
            l->toPort()->topLevelCanvasItem()->setVisible(false);
        } else if (change == QLatin1String("port node")) {
            lc.b->setVisible(false);
        } else if (change.startsWith(QLatin1String("refresh"))) {
            // What an undo that restores it or a neighbour's refresh does: nothing moves, the link
            // keeps what it made, and is painted far out from it before the move.
            l->prepareForRefresh(TLObjProps::AllModifications);
            lc.settle();
            farFrame(lc);
        }
        if (change.endsWith(QLatin1String("bends"))) {
            TLGraphicsItemDelegate* delegate = lc.canvas.sceneController();
            lc.link->setPoints({delegate->mapToDoc(QPointF(180, 300)), delegate->mapToDoc(QPointF(330, -160))});
            lc.link->notifyOfChange(TLObjProps::LinkPointsModified);
        } else if (change.endsWith(QLatin1String("node moved"))) {
            lc.b->setLocation(lc.b->location() + QPointF(70, 45));
        }
        lc.settle();
    };

    LinkCanvas c;
    prepare(c);
    const QImage before = farFrame(c);
    QVERIFY(c.item()->fromPort() && c.item()->toPort());
    const quint64 linesBefore = TLRasterLine::frameLinesDrawn();
    // Again, from what the link kept: the same frame.
    QCOMPARE(farFrame(c), before);
    if (change != QLatin1String("unhide") && change != QLatin1String("deselect"))
        QVERIFY2(TLRasterLine::frameLinesDrawn() > linesBefore, "the plain link went straight into the frame");
    apply(c);
    const QImage after = farFrame(c);

    LinkCanvas made;
    prepare(made);
    apply(made);
    const QImage reference = farFrame(made);
    QCOMPARE(after, reference);
    QVERIFY2(after != before, "the change shows far out");
}

// Far out a link keeps the lines it drew for the connection style until its path changes: a frame
// after the style changed draws the new style's, and a frame after it changed back the first again.
void TestLinkItem::farOutLinesFollowTheConnectionStyle()
{
    auto* settings = ui::core::SettingsManager::instance();
    const auto defaultStyle = qScopeGuard([settings] { settings->setValue(TLSettingsMgr::kConnectionStyleKey, 1); });
    settings->setValue(TLSettingsMgr::kConnectionStyleKey, 2);
    LinkCanvas c;
    TLGraphicsItemDelegate* delegate = c.canvas.sceneController();
    c.link->setPoints({delegate->mapToDoc(QPointF(150, 260)), delegate->mapToDoc(QPointF(300, -200))});
    c.link->notifyOfChange(TLObjProps::LinkPointsModified);
    c.settle();
    c.canvas.setZoomLevel(20);
    c.canvas.view()->setSceneRect(QRectF(-5000, -5000, 10000, 10000));
    c.canvas.view()->centerOn(c.item()->topLevelCanvasItem());
    const auto frame = [&] { return c.canvas.view()->viewport()->grab().toImage(); };
    const quint64 linesBefore = TLRasterLine::frameLinesDrawn();
    const QImage orthogonal = frame();
    QVERIFY2(TLRasterLine::frameLinesDrawn() > linesBefore, "the link was drawn from its far-out lines");
    for (const int style : {1, 0}) {
        settings->setValue(TLSettingsMgr::kConnectionStyleKey, style);
        QVERIFY2(frame() != orthogonal, qPrintable(QStringLiteral("style %1").arg(style)));
        settings->setValue(TLSettingsMgr::kConnectionStyleKey, 2);
        QCOMPARE(frame(), orthogonal);
    }
}

void TestLinkItem::hitTestAnswersAsTheStroke_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<double>("scale");
    for (const auto& [name, style] : {std::pair{"straight", 0}, {"curved", 1}, {"orthogonal", 2}}) {
        QTest::addRow("%s, 100 %%", name) << style << 1.0;
        QTest::addRow("%s, far out", name) << style << 0.05;
    }
}

// A press looks up what lies under one device pixel: at 100 % a unit square, far out a square of
// many units. Spots on and around a link (and a second one leaving the same port close beside it)
// get the same answer from the link as from its stroke.
void TestLinkItem::hitTestAnswersAsTheStroke()
{
    QFETCH(int, style);
    QFETCH(double, scale);
    auto* settings = ui::core::SettingsManager::instance();
    const auto defaultStyle = qScopeGuard([settings] { settings->setValue(TLSettingsMgr::kConnectionStyleKey, 1); });
    settings->setValue(TLSettingsMgr::kConnectionStyleKey, style);
    LinkCanvas c;
    TLTransformerNode* other = c.d.main()->addTransformer(QStringLiteral("Sorter"), QStringLiteral("C"), QPointF(400, 10));
    TLFeatLink* second = c.d.main()->addFeatureLink(c.a->outputs().first()->id(), other->inputs().first()->id());
    c.settle();
    TLLinkComponentGraphicsItem* l = c.item();
    auto* beside = qobject_cast<TLLinkComponentGraphicsItem*>(c.canvas.sceneController()->graphicsItemForID(second->id()));
    QVERIFY(l && beside);
    const double pixel = 1 / scale;
    const auto spotAt = [pixel](const QPointF& centre) {
        return QRectF(centre - QPointF(pixel / 2, pixel / 2), QSizeF(pixel, pixel));
    };

    // Named spots (scene points); at 100 % the answer is known as well.
    const QList<QPointF> points = l->points();
    const QPointF stemMiddle = l->mapToScene((points[0] + points[1]) / 2);
    const QPainterPath line = l->mapToScene(l->path(TLLinkGeometry::kHitWidth));
    // The line's left end, on the begin stem (the link runs to the right).
    const QPointF start(line.boundingRect().left(), l->mapToScene(points.first()).y());
    const QPointF bodyMiddle = line.pointAtPercent(0.5);
    const double half = TLLinkGeometry::kHitWidth / 2;
    TLPortCanvasItem* from = l->fromPort();
    QVERIFY(from);
    struct Spot
    {
        const char* name;
        QPointF at;
        int known; // 1 hit, 0 missed, -1 not known
    };
    const QList<Spot> spots = {
        {"on the stem", stemMiddle, 1},
        {"in the round cap", start - QPointF(half - 1.5, 0), 1},
        {"just beyond the round cap", start - QPointF(half + 1.5, 0), 0},
        {"on the port the link ends at", from->mapToScene(from->boundingRect().center()), -1},
        {"on the body", bodyMiddle, 1},
        {"a little above the body", bodyMiddle - QPointF(0, half + 6), -1},
        {"between the two links", (bodyMiddle + beside->mapToScene(beside->path(
                                                    TLLinkGeometry::kHitWidth)).pointAtPercent(0.5)) / 2, -1},
        {"far from both", bodyMiddle + QPointF(0, 400), 0},
    };
    for (const Spot& spot : spots) {
        const HitAnswers answers = hitAnswers(l, spotAt(spot.at));
        QVERIFY2(answers.link == answers.qt, spot.name);
        QVERIFY2(answers.link == strokeMeets(l, spotAt(spot.at)), spot.name);
        if (scale == 1 && spot.known >= 0)
            QVERIFY2(answers.link == (spot.known == 1), spot.name);
    }

    // Every spot of a grid over both links' bounds and around them, a few units apart (closer than the
    // hit width, so that each edge of the shape is crossed many times).
    const QRectF around = (l->sceneBoundingRect() | beside->sceneBoundingRect()).adjusted(-60, -60, 60, 60);
    const double step = std::max(pixel, 2.5);
    int hits = 0, misses = 0;
    for (double y = around.top(); y < around.bottom(); y += step)
        for (double x = around.left(); x < around.right(); x += step)
            for (const TLLinkComponentGraphicsItem* link : {l, beside}) {
                const QRectF spot = spotAt(QPointF(x, y));
                const HitAnswers answers = hitAnswers(link, spot);
                if (answers.link != answers.qt || answers.link != strokeMeets(link, spot))
                    QFAIL(qPrintable(QStringLiteral("at %1, %2: the link answers %3").arg(x).arg(y).arg(answers.link)));
                ++(answers.link ? hits : misses);
            }
    QVERIFY(hits > 0 && misses > 0);
}

// The hit test is kept between changes of the link: after its node moved, its bends changed or the
// connection style changed, it answers where the link is now.
void TestLinkItem::hitTestFollowsTheLinkAfterAChange()
{
    auto* settings = ui::core::SettingsManager::instance();
    const auto defaultStyle = qScopeGuard([settings] { settings->setValue(TLSettingsMgr::kConnectionStyleKey, 1); });
    settings->setValue(TLSettingsMgr::kConnectionStyleKey, 1);
    LinkCanvas c;
    TLLinkComponentGraphicsItem* l = c.item();
    QVERIFY(l);
    const auto unit = [](const QPointF& at) { return QRectF(at, QSizeF(1, 1)); };
    const auto middle = [l] {
        return l->mapToScene(l->path(TLLinkGeometry::kHitWidth)).pointAtPercent(0.5);
    };
    // Answers the same as the stroke over a sweep across the link's bounds.
    const auto sameAsStroke = [&](const char* step) {
        const QRectF around = l->sceneBoundingRect().adjusted(-40, -40, 40, 40);
        for (double y = around.top(); y < around.bottom(); y += 3)
            for (double x = around.left(); x < around.right(); x += 7) {
                const HitAnswers answers = hitAnswers(l, unit(QPointF(x, y)));
                if (answers.link != strokeMeets(l, unit(QPointF(x, y))) || answers.link != answers.qt)
                    QFAIL(qPrintable(QStringLiteral("%1: at %2, %3").arg(step).arg(x).arg(y)));
            }
    };
    const QPointF before = middle();
    QVERIFY(hitAnswers(l, unit(before)).link);

    c.b->setLocation(QPointF(400, 220));
    c.settle();
    const QPointF moved = middle();
    QVERIFY(QLineF(before, moved).length() > 100);
    QVERIFY(!hitAnswers(l, unit(before)).link);
    QVERIFY(hitAnswers(l, unit(moved)).link);
    sameAsStroke("its node moved");

    TLGraphicsItemDelegate* delegate = c.canvas.sceneController();
    const QPointF bend = l->mapToScene(l->startPoint()) + QPointF(150, -250);
    c.link->setPoints({delegate->mapToDoc(bend)});
    c.link->notifyOfChange(TLObjProps::LinkPointsModified);
    c.settle();
    QVERIFY(hitAnswers(l, unit(bend)).link);
    sameAsStroke("a bend added");

    // The connection style is read when the link is measured: after a change of it, the next
    // re-measure.
    for (const int style : {2, 0}) {
        settings->setValue(TLSettingsMgr::kConnectionStyleKey, style);
        c.link->notifyOfChange(TLObjProps::LinkPointsModified);
        c.settle();
        sameAsStroke(style == 2 ? "orthogonal" : "straight");
    }
}

void TestLinkItem::connectionStyleChangeMeasuresLinksAgain()
{
    auto* settings = ui::core::SettingsManager::instance();
    const auto defaultStyle = qScopeGuard([settings] { settings->setValue(TLSettingsMgr::kConnectionStyleKey, 1); });
    settings->setValue(TLSettingsMgr::kConnectionStyleKey, 0);
    LinkCanvas c;
    TLLinkComponentGraphicsItem* l = c.item();
    QVERIFY(l);
    // A link running back to the left: its curve swings out beyond its ends.
    c.b->setLocation(QPointF(-300, 200));
    c.settle();
    c.canvas.view()->viewport()->grab();
    c.settle();
    const QRectF straight = l->sceneBoundingRect();
    const auto unit = [](const QPointF& at) { return QRectF(at, QSizeF(1, 1)); };
    // Nothing about the link changes but the style it is drawn in: after the next frame its bounds
    // and its hit outline are those of the new style, as a link measured afresh has them.
    for (const int style : {1, 2, 0}) {
        settings->setValue(TLSettingsMgr::kConnectionStyleKey, style);
        c.canvas.view()->viewport()->grab();
        c.settle();
        const QRectF bounds = l->sceneBoundingRect();
        const QPointF quarter = l->mapToScene(l->path(TLLinkGeometry::kHitWidth)).pointAtPercent(0.25);
        const bool hit = hitAnswers(l, unit(quarter)).link;
        l->resize();
        QCOMPARE(bounds, l->sceneBoundingRect());
        QVERIFY2(hit, qPrintable(QStringLiteral("style %1").arg(style)));
        if (style == 1)
            QVERIFY(!straight.contains(bounds));
        if (style == 0)
            QCOMPARE(bounds, straight);
    }
}
