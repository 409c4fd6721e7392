#include "zyvtest.h"
#include "zyvtestcatalogue.h"

#include "canvasfixture.h"

#include "canvas/tlbannercomponentitem.h"
#include "canvas/tlcanvas.h"
#include "canvas/tlcanvasscenecontroller.h"
#include "canvas/tlcoveragemask.h"
#include "canvas/tlgraphicsscene.h"
#include "canvas/tlgraphicstextitem.h"
#include "canvas/tlgraphicsview.h"
#include "canvas/tlhighlightitem.h"
#include "canvas/tlnodecollapsebutton.h"
#include "canvas/tltoplevelgraphicsitem.h"
#include "catalogue/transformermgr.h"
#include "widgets/qzyvinteraction.h"
#include "wsmodel/tltransformernode.h"

#include <QGraphicsSceneMouseEvent>
#include <QImage>
#include <QPainter>
#include <QKeyEvent>
#include <QTextCursor>

using namespace canvasfixture;

// Node bodies on a shown canvas: sizing against the minimum, the selection shape, the edit gestures
// and their refusal on a read-only canvas, and the banner's name text.
class TestNodeComponent : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sizeIsClampedAndReportedOnce_data();
    void sizeIsClampedAndReportedOnce();
    void selectionShapeGrowsTheNodeByThePadding();
    void selectedNodeTakesTheDefaultPaddingBack();
    void selectionBandLaidAsThePainterFillsIt();
    void selectionBandFollowsTheNode_data();
    void selectionBandFollowsTheNode();
    void keysAndDoubleClick_data();
    void keysAndDoubleClick();
    void readOnlyCanvasRefusesEdits();
    void longNamesElideInTheBanner();
    void bannerShowsCollapseButtonAndName();
    void bannerPartsAreMadeWhenFirstShownOrAskedFor();
    void bannerPartsFollowNodesIntoADrawnView_data();
    void bannerPartsFollowNodesIntoADrawnView();
    void bannerPartsOfANodeChangedInADoneAreaWaitForItsPlace_data();
    void bannerPartsOfANodeChangedInADoneAreaWaitForItsPlace();
    void areasDoneBeforeStillMakeThePartsOfNodesChangedSince();
};

namespace {

struct NodeCanvas
{
    explicit NodeCanvas(const QString& name = QStringLiteral("Sorter_1")) : canvas(d.main())
    {
        node = d.main()->addTransformer(QStringLiteral("Sorter"), name, QPointF(0, 0));
        canvas.resize(800, 600);
        canvas.show();
        flush(d.notifier());
        top = canvas.sceneController()->topLevelItemForID(node->id());
        body = top ? qobject_cast<TLBannerComponentItem*>(top->primaryItem()) : nullptr;
    }
    void key(int key, Qt::KeyboardModifiers mods = {})
    {
        QKeyEvent press(QEvent::KeyPress, key, mods);
        canvas.scene()->setFocusItem(body);
        QApplication::sendEvent(canvas.scene(), &press);
    }
    void doubleClick()
    {
        QGraphicsSceneMouseEvent event(QEvent::GraphicsSceneMouseDoubleClick);
        event.setButton(Qt::LeftButton);
        event.setButtons(Qt::LeftButton);
        event.setScenePos(body->mapToScene(body->bannerRect().center()));
        event.setPos(body->bannerRect().center());
        QApplication::sendEvent(canvas.scene(), &event);
    }

    CanvasDoc d;
    TLCanvas canvas;
    TLTransformerNode* node = nullptr;
    TLTopLevelGraphicsItem* top = nullptr;
    TLBannerComponentItem* body = nullptr;
};

} // namespace

void TestNodeComponent::initTestCase()
{
    zyvtest::loadCatalogue();
}

void TestNodeComponent::sizeIsClampedAndReportedOnce_data()
{
    QTest::addColumn<QSizeF>("requested");
    QTest::addColumn<bool>("clampWidth");
    QTest::addColumn<bool>("clampHeight");
    QTest::newRow("below the minimum") << QSizeF(5, 5) << true << true;
    QTest::newRow("above the minimum") << QSizeF(300, 60) << false << false;
    QTest::newRow("too low only") << QSizeF(300, 5) << false << true;
    QTest::newRow("too narrow only") << QSizeF(5, 60) << true << false;
}

void TestNodeComponent::sizeIsClampedAndReportedOnce()
{
    QFETCH(QSizeF, requested);
    QFETCH(bool, clampWidth);
    QFETCH(bool, clampHeight);
    NodeCanvas c;
    QVERIFY(c.body);
    const QSizeF minimum = c.body->minimumSize();
    QVERIFY(minimum.width() > 5 && minimum.height() > 5);
    const QSizeF expected(clampWidth ? minimum.width() : requested.width(),
                          clampHeight ? minimum.height() : requested.height());
    QSignalSpy spy(c.canvas.sceneController(), &TLCanvasSceneController::objectUpdated);
    // The rows below the banner follow the body's width and report their own sizes: only the body's count.
    const auto bodyReports = [&spy, &c] {
        QList<QList<QVariant>> result;
        for (const QList<QVariant>& report : std::as_const(spy))
            if (report.at(0).toULongLong() == c.body->id())
                result << report;
        return result;
    };
    c.body->setSize(requested);
    QCOMPARE(c.body->componentSize(), expected);
    QCOMPARE(bodyReports().size(), 1);
    QCOMPARE(bodyReports().first().at(1).value<TLObjProps::Modification>(), TLObjProps::SizeModified);
    QCOMPARE(bodyReports().first().at(2).toRectF().size().height(), expected.height());
    // The same size again, asked for directly or through a size below the minimum: nothing to report.
    c.body->setSize(expected);
    c.body->setSize(QSizeF(clampWidth ? 1 : expected.width(), clampHeight ? 1 : expected.height()));
    QCOMPARE(bodyReports().size(), 1);
}

void TestNodeComponent::selectionShapeGrowsTheNodeByThePadding()
{
    NodeCanvas c;
    const QGraphicsItem* parent = c.body->parentItem();
    QVERIFY(parent);
    const QRectF node = c.body->mapRectFromItem(parent, parent->shape().boundingRect());
    QCOMPARE(c.body->hoverShape().boundingRect(), node.marginsAdded(QMarginsF(10, 12, 10, 12)));
    QCOMPARE(c.body->selectionShape(QMarginsF(1, 2, 3, 4)).boundingRect(),
             node.marginsAdded(QMarginsF(11, 14, 13, 16)));
}

// At each selection change the view gives the selected nodes the default selection padding: a node
// padded otherwise takes it back (the view looks at the selection only while some node is).
void TestNodeComponent::selectedNodeTakesTheDefaultPaddingBack()
{
    NodeCanvas c(QStringLiteral("Node"));
    QVERIFY(c.top && c.body);
    TLTopLevelGraphicsItem* top = c.top;
    TLBannerComponentItem* body = c.body;
    const int padded = TLNodeComponentGraphicsItem::paddedOtherwise();
    body->setSelectionPadding(QMarginsF(1, 2, 3, 4));
    QCOMPARE(TLNodeComponentGraphicsItem::paddedOtherwise(), padded + 1);
    top->setSelected(true);
    flush(c.d.notifier());
    QCOMPARE(body->selectionPadding(), TLNodeComponentGraphicsItem::kDefaultSelectionPadding);
    QCOMPARE(TLNodeComponentGraphicsItem::paddedOtherwise(), padded);
}

// A node's selection band is laid from the mask it keeps: the pixels are those of the painter's own fill
// of the band, at any scale and offset within a pixel, the first time and again from the kept mask.
void TestNodeComponent::selectionBandLaidAsThePainterFillsIt()
{
    NodeCanvas c(QStringLiteral("Node"));
    QVERIFY(c.top);
    TLTopLevelGraphicsItem* top = c.top;
    top->setSelected(true);
    auto* band = dynamic_cast<TLSelectionHighlightItem*>(top->highlightItem());
    QVERIFY(band && band->isShown());
    const QPointF corner = band->boundingRect().topLeft();
    const quint64 masks = TLCoverageMask::masksMade();
    for (const auto& [scale, shift] : {std::pair{1.0, 0.0}, {1.0, 0.3}, {0.6, 0.25}, {1.7, 0.5}, {0.6, 0.0}}) {
        const auto paint = [&](bool painter) {
            QImage image(400, 200, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter p(&image);
            p.translate(10 + shift, 10 + shift);
            p.scale(scale, scale);
            p.translate(-corner);
            if (painter) {
                p.setRenderHint(QPainter::Antialiasing);
                p.fillPath(band->shape(), band->highlightColour());
            } else {
                band->paint(&p, nullptr, nullptr);
            }
            return image;
        };
        const QImage filled = paint(true);
        int inked = 0;
        for (int y = 0; y < filled.height(); ++y)
            for (int x = 0; x < filled.width(); ++x)
                inked += filled.pixel(x, y) != qRgb(255, 255, 255);
        QVERIFY(inked > 1000);
        const QImage laid = paint(false);
        QVERIFY2(laid == filled, qPrintable(QStringLiteral("scale %1, shift %2").arg(scale).arg(shift)));
        QVERIFY2(paint(false) == filled, qPrintable(QStringLiteral("again: scale %1, shift %2").arg(scale).arg(shift)));
    }
    // Laid from masks, one per scale and offset, not by the painter.
    QCOMPARE(TLCoverageMask::masksMade() - masks, quint64(5));
}

// The band is kept between askings: a node that grows has its band made again around it, the
// stroked band of a missing transformer too.
void TestNodeComponent::selectionBandFollowsTheNode_data()
{
    QTest::addColumn<QString>("transformer");
    QTest::addColumn<double>("margin");
    // The bounds leave the band's width of room on each side; a missing transformer's band is a
    // stroke half as wide beyond the outline.
    QTest::newRow("catalogued: the outline") << QStringLiteral("Sorter") << 10.0;
    QTest::newRow("missing: a band around the outline") << QStringLiteral("NoSuchTransformer") << 15.0;
}

void TestNodeComponent::selectionBandFollowsTheNode()
{
    QFETCH(QString, transformer);
    QFETCH(double, margin);
    CanvasDoc d;
    TLCanvas canvas(d.main());
    TLTransformerNode* node = d.main()->addTransformer(transformer, QStringLiteral("Node"), QPointF(0, 0));
    canvas.resize(800, 600);
    canvas.show();
    flush(d.notifier());
    TLTopLevelGraphicsItem* top = canvas.sceneController()->topLevelItemForID(node->id());
    QVERIFY(top);
    auto* body = qobject_cast<TLNodeComponentGraphicsItem*>(top->primaryItem());
    QVERIFY(body);
    top->setSelected(true);
    const TLSelectionHighlightItem* band = nullptr;
    for (const QGraphicsItem* child : top->childItems())
        if (auto* selection = dynamic_cast<const TLSelectionHighlightItem*>(child); selection && selection->isShown())
            band = selection;
    QVERIFY(band);
    const auto expected = [body, band, margin] {
        return band->mapRectFromItem(body, body->selectionShape(QMarginsF()).boundingRect())
            .marginsAdded(QMarginsF(margin, margin, margin, margin));
    };
    const auto near = [](const QRectF& a, const QRectF& b) {
        return qAbs(a.left() - b.left()) < 0.5 && qAbs(a.top() - b.top()) < 0.5 && qAbs(a.right() - b.right()) < 0.5
            && qAbs(a.bottom() - b.bottom()) < 0.5;
    };
    QVERIFY(near(band->boundingRect(), expected()));
    const QRectF before = band->boundingRect();
    body->setSize(body->boundingRect().size() + QSizeF(120, 40));
    QVERIFY(near(band->boundingRect(), expected()));
    QVERIFY(band->boundingRect().width() > before.width() + 100);
}

void TestNodeComponent::keysAndDoubleClick_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("edits");
    QTest::addColumn<bool>("opensParameters");
    QTest::newRow("F2 renames") << int(Qt::Key_F2) << 0 << true << false;
    QTest::newRow("Return opens the parameters") << int(Qt::Key_Return) << 0 << false << true;
    QTest::newRow("keypad Enter opens the parameters") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << false
                                                       << true;
    QTest::newRow("Shift+Return does nothing") << int(Qt::Key_Return) << int(Qt::ShiftModifier) << false << false;
    QTest::newRow("another key does nothing") << int(Qt::Key_A) << 0 << false << false;
    QTest::newRow("double click opens the parameters") << 0 << 0 << false << true;
}

void TestNodeComponent::keysAndDoubleClick()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, edits);
    QFETCH(bool, opensParameters);
    QZYVInteraction::clear();
    QZYVInteraction::pushAnswer(QStringLiteral("Parameters"), QStringLiteral("Cancel"));
    NodeCanvas c;
    c.top->setSelected(true);
    if (key)
        c.key(key, Qt::KeyboardModifiers(modifiers));
    else
        c.doubleClick();
    QCOMPARE(c.body->isEditing(), edits);
    // A transformer's edit is its parameter dialog (here cancelled); F2 renames instead.
    QCOMPARE(QZYVInteraction::records().size(), opensParameters ? 1 : 0);
    if (opensParameters)
        QCOMPARE(QZYVInteraction::records().first().title, QStringLiteral("Edit 'Sorter_1' Parameters"));
    if (edits) {
        // A name edit starts with the whole name selected.
        QCOMPARE(c.body->textItem()->textCursor().selectedText(), QStringLiteral("Sorter_1"));
        c.body->endEdit();
        QVERIFY(!c.body->isEditing());
    }
}

void TestNodeComponent::readOnlyCanvasRefusesEdits()
{
    NodeCanvas c;
    c.canvas.toggleReadOnly();
    QVERIFY(c.canvas.isReadOnly());
    c.top->setSelected(true);
    QVERIFY(!c.body->edit());
    QVERIFY(!c.body->rename(true, false, nullptr));
    c.key(Qt::Key_F2);
    c.key(Qt::Key_Return);
    c.doubleClick();
    QVERIFY(!c.body->isEditing());
    // Back to read-write: the same gesture starts the edit.
    c.canvas.toggleReadOnly();
    QVERIFY(c.body->rename(true, false, nullptr));
    QVERIFY(c.body->isEditing());
    c.body->endEdit();
}

void TestNodeComponent::longNamesElideInTheBanner()
{
    const QString name = QStringLiteral("A_transformer_name_far_too_long_for_any_banner_to_show_whole");
    NodeCanvas c(name);
    TLGraphicsTextItem* text = c.body->textItem();
    QVERIFY(text);
    QCOMPARE(text->text(), name);
    QVERIFY(text->toPlainText() != name);
    QVERIFY(text->toPlainText().endsWith(QChar(0x2026)));
    QVERIFY(c.body->mapRectFromItem(text, text->boundingRect()).right() <= c.body->bannerRect().right() + 1);
    // The full name is what an edit starts from.
    QVERIFY(c.body->rename(true, false, nullptr));
    QCOMPARE(text->toPlainText(), name);
    c.body->endEdit();
    QCOMPARE(c.node->name(), name);
}

void TestNodeComponent::bannerShowsCollapseButtonAndName()
{
    NodeCanvas c;
    // The feature-type rows of the node show a collapse button left of their name.
    int buttons = 0;
    for (TLComponentGraphicsItem* component : c.top->componentItems()) {
        auto* node = qobject_cast<TLNodeComponentGraphicsItem*>(component);
        if (!node)
            continue;
        auto* button = dynamic_cast<TLNodeCollapseButton*>(node->bannerItems().value(TLObjProps::ExpandButton));
        if (!button)
            continue;
        ++buttons;
        QCOMPARE(button->imageState(), QStringLiteral("normal_expanded"));
        QVERIFY(node->textItem());
        QVERIFY(button->x() + button->boundingRect().width() <= node->textItem()->x());
    }
    QVERIFY(buttons > 0);
}

void TestNodeComponent::bannerPartsAreMadeWhenFirstShownOrAskedFor()
{
    NodeCanvas c;
    TLTransformerNode* far =
        c.d.main()->addTransformer(QStringLiteral("Sorter"), QStringLiteral("Far_away"), QPointF(40000, 40000));
    flush(c.d.notifier());
    TLTopLevelGraphicsItem* farTop = c.canvas.sceneController()->topLevelItemForID(far->id());
    auto* farBody = farTop ? qobject_cast<TLBannerComponentItem*>(farTop->primaryItem()) : nullptr;
    QVERIFY(farBody);
    // Drawing the view makes the parts of what it shows, and of nothing else.
    c.canvas.view()->viewport()->repaint();
    QVERIFY(c.body->hasBannerParts());
    QVERIFY(!farBody->hasBannerParts());
    QVERIFY(farBody->childItems().isEmpty());
    // A resize before the parts exist is honoured when they are made: the name fits the new width.
    const QSizeF wide(farBody->minimumSize().width() + 120, farBody->minimumSize().height());
    farBody->setSize(wide);
    TLGraphicsTextItem* text = farBody->textItem();
    QVERIFY(text);
    QVERIFY(farBody->hasBannerParts());
    QCOMPARE(text->text(), QStringLiteral("Far_away"));
    QVERIFY(text->x() > 0);
    QVERIFY(text->x() + text->size().width() <= wide.width());
    // Laid out at the minimum width, the name would end left of it.
    QVERIFY(text->x() + text->size().width() > farBody->minimumSize().width());
    // Scrolled into view, the rows below the far node's banner get theirs too.
    c.canvas.view()->centerOn(farTop);
    c.canvas.view()->viewport()->repaint();
    for (TLComponentGraphicsItem* component : farTop->componentItems())
        if (auto* node = qobject_cast<TLNodeComponentGraphicsItem*>(component); node && node->isVisible())
            QVERIFY(node->hasBannerParts());
}

void TestNodeComponent::bannerPartsFollowNodesIntoADrawnView_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("moved in by the model") << "moved";
    QTest::newRow("shown in place") << "shown";
    QTest::newRow("added in place") << "added";
}

void TestNodeComponent::bannerPartsFollowNodesIntoADrawnView()
{
    QFETCH(QString, how);
    NodeCanvas c;
    QWidget* viewport = c.canvas.view()->viewport();
    const QPointF inView = c.canvas.view()->mapToScene(viewport->rect().center()) + QPointF(0, 120);
    const QPointF inViewDoc = c.canvas.sceneController()->mapToDoc(inView);
    TLTransformerNode* other = nullptr;
    if (how == QLatin1String("moved"))
        other = c.d.main()->addTransformer(QStringLiteral("Sorter"), QStringLiteral("Other"), QPointF(40000, 40000));
    else if (how == QLatin1String("shown"))
        other = c.d.main()->addTransformer(QStringLiteral("Sorter"), QStringLiteral("Other"), inViewDoc);
    if (other) {
        if (how == QLatin1String("shown"))
            other->setVisible(false);
        flush(c.d.notifier());
    }
    // The view is drawn, then drawn again in part: what it showed has its parts.
    viewport->repaint();
    viewport->repaint(QRect(0, 0, 40, 40));
    QVERIFY(c.body->hasBannerParts());
    if (how == QLatin1String("moved"))
        other->setLocation(inViewDoc);
    else if (how == QLatin1String("shown"))
        other->setVisible(true);
    else
        other = c.d.main()->addTransformer(QStringLiteral("Sorter"), QStringLiteral("Other"), inViewDoc);
    flush(c.d.notifier());
    TLTopLevelGraphicsItem* top = c.canvas.sceneController()->topLevelItemForID(other->id());
    QVERIFY(top && top->isVisible());
    QVERIFY(c.canvas.visibleScene().intersects(top->sceneBoundingRect()));
    // Drawing only the part of the view where it now stands makes its parts.
    const QRect where = c.canvas.view()->mapFromScene(top->sceneBoundingRect()).boundingRect() & viewport->rect();
    QVERIFY(!where.isEmpty());
    viewport->repaint(where);
    int nodes = 0;
    for (TLComponentGraphicsItem* component : top->componentItems())
        if (auto* node = qobject_cast<TLNodeComponentGraphicsItem*>(component)) {
            ++nodes;
            QVERIFY(node->hasBannerParts());
        }
    QVERIFY(nodes > 0);
    QVERIFY(!top->lacksComponentDetail());
}

void TestNodeComponent::bannerPartsOfANodeChangedInADoneAreaWaitForItsPlace_data()
{
    bannerPartsFollowNodesIntoADrawnView_data();
}

void TestNodeComponent::bannerPartsOfANodeChangedInADoneAreaWaitForItsPlace()
{
    // The scene asked for the parts of areas directly (no view drawing in between): an area already
    // done is asked again for a corner away from the node, then for the node's place.
    QFETCH(QString, how);
    NodeCanvas c;
    c.canvas.hide();
    auto* scene = qobject_cast<TLGraphicsScene*>(c.canvas.scene());
    QVERIFY(scene);
    const QRectF done(-2000, -2000, 4000, 4000);
    const QPointF place = c.top->sceneBoundingRect().center() + QPointF(600, 600);
    const QPointF placeDoc = c.canvas.sceneController()->mapToDoc(place);
    // A node far away still lacks its parts when the area is done.
    c.d.main()->addTransformer(QStringLiteral("Sorter"), QStringLiteral("Far"), QPointF(-40000, -40000));
    flush(c.d.notifier());
    TLTransformerNode* other = nullptr;
    if (how == QLatin1String("moved"))
        other = c.d.main()->addTransformer(QStringLiteral("Sorter"), QStringLiteral("Other"), QPointF(40000, 40000));
    else if (how == QLatin1String("shown"))
        other = c.d.main()->addTransformer(QStringLiteral("Sorter"), QStringLiteral("Other"), placeDoc);
    if (other) {
        if (how == QLatin1String("shown"))
            other->setVisible(false);
        flush(c.d.notifier());
    }
    scene->makeDetailIn(done);
    QVERIFY(c.body->hasBannerParts());
    if (how == QLatin1String("moved"))
        other->setLocation(placeDoc);
    else if (how == QLatin1String("shown"))
        other->setVisible(true);
    else
        other = c.d.main()->addTransformer(QStringLiteral("Sorter"), QStringLiteral("Other"), placeDoc);
    flush(c.d.notifier());
    TLTopLevelGraphicsItem* top = c.canvas.sceneController()->topLevelItemForID(other->id());
    QVERIFY(top && top->isVisible());
    QVERIFY(done.contains(top->sceneBoundingRect()));
    QVERIFY(top->lacksComponentDetail());
    const QRectF corner(done.topLeft(), QSizeF(40, 40));
    scene->makeDetailIn(corner);
    QVERIFY(top->lacksComponentDetail());
    scene->makeDetailIn(top->sceneBoundingRect());
    QVERIFY(!top->lacksComponentDetail());
}

void TestNodeComponent::areasDoneBeforeStillMakeThePartsOfNodesChangedSince()
{
    // A wide area is done, then a small one away from it (a view that zoomed into another part of
    // the workspace), then the wide one's again: nodes added to either since still get their parts
    // there, and nowhere else.
    NodeCanvas c;
    c.canvas.hide();
    auto* scene = qobject_cast<TLGraphicsScene*>(c.canvas.scene());
    QVERIFY(scene);
    const QRectF wide(-2000, -2000, 4000, 4000);
    const QRectF small(10000, 10000, 400, 400);
    const auto addAt = [&c](const QString& name, const QPointF& scenePlace) {
        TLTransformerNode* node = c.d.main()->addTransformer(QStringLiteral("Sorter"), name,
                                                             c.canvas.sceneController()->mapToDoc(scenePlace));
        flush(c.d.notifier());
        return c.canvas.sceneController()->topLevelItemForID(node->id());
    };
    TLTopLevelGraphicsItem* farAway = addAt(QStringLiteral("FarAway"), QPointF(-40000, -40000));
    TLTopLevelGraphicsItem* inSmall = addAt(QStringLiteral("InSmall"), small.center() - QPointF(40, 20));
    QVERIFY(farAway && inSmall);
    scene->makeDetailIn(wide);
    QVERIFY(c.body->hasBannerParts());
    QVERIFY(inSmall->lacksComponentDetail());
    TLTopLevelGraphicsItem* beforeSmall = addAt(QStringLiteral("BeforeSmall"), QPointF(-600, -600));
    scene->makeDetailIn(small);
    QVERIFY(!inSmall->lacksComponentDetail());
    QVERIFY(beforeSmall->lacksComponentDetail());

    TLTopLevelGraphicsItem* laterWide = addAt(QStringLiteral("LaterWide"), QPointF(600, 600));
    TLTopLevelGraphicsItem* laterSmall = addAt(QStringLiteral("LaterSmall"), small.center() + QPointF(40, 20));
    QVERIFY(laterWide && laterSmall && laterWide->lacksComponentDetail() && laterSmall->lacksComponentDetail());
    scene->makeDetailIn(small);
    QVERIFY(!laterSmall->lacksComponentDetail());
    QVERIFY(laterWide->lacksComponentDetail());
    scene->makeDetailIn(QRectF(wide.topLeft(), QSizeF(40, 40)));
    QVERIFY(laterWide->lacksComponentDetail());
    scene->makeDetailIn(wide);
    QVERIFY(!laterWide->lacksComponentDetail());
    QVERIFY(!beforeSmall->lacksComponentDetail());
    QVERIFY(farAway->lacksComponentDetail());
}

ZYV_TEST_MAIN(TestNodeComponent)
#include "tst_nodecomponent.moc"
