#include "zyvtest.h"

#include "canvasfixture.h"
#include "fakeitemdelegate.h"

#include "canvas/tlcomponentcontaineritem.h"
#include "canvas/tlcomponentgraphicsitem.h"
#include "canvas/tlcoveragemask.h"
#include "canvas/tlguitheme.h"
#include "canvas/tltoplevelcomponentmanager.h"
#include "canvas/tldragtargetitem.h"
#include "canvas/tlresizeitem.h"
#include "canvas/tltoplevelgraphicsitem.h"

#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QPainterPathStroker>

#include <algorithm>

using fakedelegate::FakeItemDelegate;

namespace {

// A transformer (1) with two columns of entries: 2 and 3 in column 0, 4 in column 1, and an input
// port (5) on entry 3.
void containerDeclareColumns(FakeItemDelegate& d)
{
    TLObjPropsRecord& node = d.add(1, TLObjProps::Transformer, 0, {2, 3, 4, 5});
    node.setName(QStringLiteral("Node"));
    node.setSize(QSizeF(320, 60));
    node.setProperty(TLObjProps::ColumnProperty, 2);
    const QList<std::pair<TLObjectID, int>> entries = {{2, 0}, {3, 0}, {4, 1}};
    for (const auto& [id, column] : entries) {
        TLObjPropsRecord& entry = d.add(id, TLObjProps::InputAttribute, 1);
        entry.setName(QStringLiteral("entry%1").arg(id));
        entry.setProperty(TLObjProps::ColumnProperty, column);
    }
    TLObjPropsRecord& port = d.add(5, TLObjProps::FeaturePort, 3);
    port.setProperty(TLObjProps::PortTypeProperty, int(TLObjProps::InputPort));
}

// The top-level item of object 1, refreshed as the scene controller does and put in the scene.
TLTopLevelGraphicsItem* containerShowNode(FakeItemDelegate& d, QGraphicsScene& scene)
{
    auto* top = new TLTopLevelGraphicsItem(&d, 1);
    top->prepareForRefresh(TLObjProps::Modifications(0x143f));
    scene.addItem(top);
    return top;
}

// The container's bounds measured afresh: the visible children of both layers.
QRectF containerFreshBounds(const TLComponentContainerItem* container)
{
    QList<QGraphicsItem*> parts = container->freeItems();
    if (const GraphicsItemContainer* clip = container->clippingLayer())
        parts += clip->childItems();
    QRectF rect;
    for (const QGraphicsItem* child : std::as_const(parts))
        if (child->isVisible())
            rect |= container->mapRectFromItem(child, child->boundingRect());
    return rect;
}

// Counts the visibility reports that the container helper takes for changes.
class VisibilityProbe : public QGraphicsRectItem
{
public:
    explicit VisibilityProbe(QGraphicsItem* parent = nullptr) : QGraphicsRectItem(0, 0, 10, 10, parent) { }
    int changes = 0;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override
    {
        changes += TLComponentContainerItem::visibilityChanged(this, change, value) ? 1 : 0;
        return QGraphicsRectItem::itemChange(change, value);
    }
};

} // namespace

class TestTLComponentContainerItem : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void polishIsNoVisibilityChange()
    {
        QGraphicsScene scene;
        auto* parent = new VisibilityProbe;
        auto* child = new VisibilityProbe(parent);
        auto* hidden = new VisibilityProbe;
        hidden->setVisible(false);
        QCOMPARE(hidden->changes, 1);
        scene.addItem(parent);
        scene.addItem(hidden);
        // The scene polishes what it was given on the next turn of the event loop: shown stays shown.
        QCoreApplication::processEvents();
        QCOMPARE(parent->changes, 0);
        QCOMPARE(child->changes, 0);
        QCOMPARE(hidden->changes, 1);

        // Real changes are all reported, also those passed down from the parent.
        parent->setVisible(false);
        QCOMPARE(parent->changes, 1);
        QCOMPARE(child->changes, 1);
        child->setVisible(false); // already hidden with its parent
        QCOMPARE(child->changes, 1);
        parent->setVisible(true);
        QCOMPARE(parent->changes, 2);
        QCOMPARE(child->changes, 1);
        child->setVisible(true);
        QCOMPARE(child->changes, 2);
        hidden->setVisible(true);
        QCOMPARE(hidden->changes, 2);

        // Moved into another scene, polished again: still no change.
        QGraphicsScene other;
        other.addItem(parent);
        QCoreApplication::processEvents();
        QCOMPARE(parent->changes, 2);
        QCOMPARE(child->changes, 2);
    }

    void managerByObjectType_data()
    {
        QTest::addColumn<unsigned>("type");
        QTest::addColumn<int>("manager"); // 0 none, 1 nodes, 2 links
        QTest::newRow("transformer") << 0x40u << 1;
        QTest::newRow("bookmark") << 0x1u << 1;
        QTest::newRow("feature port") << 0x400u << 1;
        QTest::newRow("feature type entry") << 0x40000u << 1;
        QTest::newRow("feature link") << 0x100u << 2;
        QTest::newRow("attribute link") << 0x200u << 2;
        QTest::newRow("breakpoint alone") << 0x10000u << 0;
        QTest::newRow("nothing") << 0x0u << 0;
    }
    void managerByObjectType()
    {
        QFETCH(unsigned, type);
        QFETCH(int, manager);
        TLTopLevelComponentManager* expected = manager == 1 ? static_cast<TLTopLevelComponentManager*>(&kNodeComponentManager)
            : manager == 2                                   ? &kLinkComponentManager
                                                             : nullptr;
        QCOMPARE(TLTopLevelComponentManager::forObjectType(TLObjProps::ObjectType(type)), expected);
    }

    // Sizing the primary component lays the node out; the entries sized after that (to their columns)
    // have it laid out again: the places are those a fresh layout gives.
    void entriesSizedAfterTheLayoutAreLaidOutAgain()
    {
        FakeItemDelegate d;
        containerDeclareColumns(d);
        QGraphicsScene scene;
        TLTopLevelGraphicsItem* top = containerShowNode(d, scene);
        const auto places = [top] {
            QList<std::pair<QPointF, QRectF>> result;
            for (const TLComponentGraphicsItem* c : top->componentItems())
                result.append({top->mapFromItem(c->parentItem(), c->pos()), c->boundingRect()});
            return result;
        };
        const auto built = places();
        QCOMPARE(built.size(), 5);
        top->resize();
        QCOMPARE(places(), built);
    }

    void entriesStackInColumnsAndPortsSitOnTheirEntry()
    {
        FakeItemDelegate d;
        containerDeclareColumns(d);
        QGraphicsScene scene;
        TLTopLevelGraphicsItem* top = containerShowNode(d, scene);
        const QList<TLComponentGraphicsItem*> components = top->componentItems();
        QCOMPARE(components.size(), 5);
        TLComponentGraphicsItem* primary = components[0];
        TLGUITheme* theme = d.theme();
        const TLObjProps::ObjectType type = TLObjProps::Transformer;
        const double margin = theme->componentMargin(type);
        const double vspace = theme->componentVerticalSpacing(type);
        const double hspace = theme->componentHorizontalSpacing(type);
        const bool centred = theme->componentAlignment() & Qt::AlignHCenter;
        const QRectF banner = primary->bannerRect();
        const double columnWidth = (banner.width() - (hspace + 2 * margin)) / 2;
        const auto offset = [&](const TLComponentGraphicsItem* c) {
            const double w = c->bannerRect().width();
            return centred ? (columnWidth - w) / 2 : columnWidth - w;
        };
        const auto at = [top](const TLComponentGraphicsItem* c) { return top->mapFromItem(c->parentItem(), c->pos()); };
        for (int i = 1; i <= 3; ++i)
            QVERIFY2(!components[i]->bannerRect().isEmpty(), "entries have a banner");
        // Column 0: from below the banner, one under the other.
        QCOMPARE(at(components[1]), QPointF(offset(components[1]) + margin, banner.height() + margin));
        const double secondY = banner.height() + margin + components[1]->bannerRect().height() + vspace;
        QCOMPARE(at(components[2]), QPointF(offset(components[2]) + margin, secondY));
        // Column 1: right of column 0's last entry.
        const double column1Left = at(components[2]).x() + components[2]->bannerRect().width() + hspace;
        QCOMPARE(at(components[3]), QPointF(offset(components[3]) + column1Left, banner.height() + margin));
        // The input port sits on the left edge of its entry, half way down.
        const QRectF entry = components[2]->boundingRect();
        const QPointF expectedPort = top->mapFromItem(
            components[2], QPointF(entry.x() + theme->portOverlap(*primary->objectInfo()), entry.center().y()));
        QCOMPARE(at(components[4]), expectedPort);
    }

    void hiddenComponentsAreHidden()
    {
        FakeItemDelegate d;
        containerDeclareColumns(d);
        d.add(4, TLObjProps::InputAttribute, 1).setVisible(false);
        QGraphicsScene scene;
        TLTopLevelGraphicsItem* top = containerShowNode(d, scene);
        QVERIFY(top->componentItems().at(1)->isVisible());
        QVERIFY(!top->componentItems().at(3)->isVisible());
    }

    void layersFollowTheKind()
    {
        FakeItemDelegate d;
        containerDeclareColumns(d);
        QGraphicsScene scene;
        TLTopLevelGraphicsItem* top = containerShowNode(d, scene);
        const QList<TLComponentGraphicsItem*> components = top->componentItems();
        GraphicsItemContainer* clip = top->container()->clippingLayer();
        // Bodies and entries are clipped to the rounded outline; ports are not.
        QCOMPARE(components[0]->parentItem(), clip);
        QCOMPARE(components[1]->parentItem(), clip);
        QCOMPARE(components[4]->parentItem(), top->container());
        // Each is made in its layer, in the order of the components.
        QList<QGraphicsItem*> clipped;
        for (TLComponentGraphicsItem* component : components)
            if (component->parentItem() == clip)
                clipped.append(component);
        QList<QGraphicsItem*> inClip;
        for (QGraphicsItem* child : clip->childItems())
            if (qobject_cast<TLComponentGraphicsItem*>(child->toGraphicsObject()))
                inClip.append(child);
        QCOMPARE(inClip, clipped);
        QVERIFY(clip->flags() & QGraphicsItem::ItemClipsChildrenToShape);
        QCOMPARE(clip->cornerRadius(), d.theme()->borderRadius(TLObjProps::Transformer));
        // Only the container is taken for one, whatever item of the object is asked.
        for (QGraphicsItem* item : scene.items())
            QCOMPARE(TLComponentContainerItem::fromItem(item),
                     item == top->container() ? top->container() : nullptr);
        QCOMPARE(TLComponentContainerItem::fromItem(static_cast<QGraphicsItem*>(nullptr)), nullptr);
    }

    // The clipping layer is made only for what it clips: a link or a bookmark has none (and so
    // one scene item less), a node's body has one; a loop gets one with its first clipped entry and
    // loses it with its last.
    void clippingLayerOnlyWhileSomethingIsClipped_data()
    {
        QTest::addColumn<unsigned>("type");
        QTest::addColumn<bool>("clipped");
        QTest::addColumn<int>("parts");
        QTest::newRow("feature link") << 0x100u << false << 0;
        QTest::newRow("bookmark") << 0x1u << false << 0;
        // An annotation's component holds its bubble (its text comes when it is first shown up close).
        QTest::newRow("annotation") << 0x8u << false << 1;
        QTest::newRow("transformer") << 0x40u << true << 0;
        QTest::newRow("feature type") << 0x20u << true << 0;
    }
    void clippingLayerOnlyWhileSomethingIsClipped()
    {
        QFETCH(unsigned, type);
        QFETCH(bool, clipped);
        QFETCH(int, parts);
        FakeItemDelegate d;
        d.add(1, type).setSize(QSizeF(200, 60));
        QGraphicsScene scene;
        TLTopLevelGraphicsItem* top = containerShowNode(d, scene);
        TLComponentContainerItem* container = top->container();
        QVERIFY(top->primaryItem());
        QCOMPARE(container->clippingLayer() != nullptr, clipped);
        QCOMPARE(top->primaryItem()->parentItem(),
                 clipped ? static_cast<QGraphicsItem*>(container->clippingLayer()) : container);
        // The top-level item, the container, its clipping layer if any and the one component with its parts
        // (a node's resize grips and drag-to-connect handle apart).
        const auto items = scene.items();
        const qsizetype grips = std::count_if(items.begin(), items.end(), [](QGraphicsItem* item) {
            QGraphicsObject* object = item->toGraphicsObject();
            return qobject_cast<TLResizeItem*>(object) != nullptr || qobject_cast<TLDragTargetItem*>(object) != nullptr;
        });
        QCOMPARE(items.size() - grips, (clipped ? 4 : 3) + parts);
        QCOMPARE(container->boundingRect(), container->componentsRect());
    }

    void clippingLayerComesAndGoesWithItsEntries()
    {
        FakeItemDelegate d;
        d.add(1, TLObjProps::Loop, 0, {2}).setSize(QSizeF(400, 200));
        d.add(2, TLObjProps::InputAttribute, 1).setName(QStringLiteral("entry"));
        QGraphicsScene scene;
        TLTopLevelGraphicsItem* top = containerShowNode(d, scene);
        TLComponentContainerItem* container = top->container();
        QVERIFY(container->clippingLayer());
        QCOMPARE(top->componentItems().at(1)->parentItem(), container->clippingLayer());
        const qsizetype withEntry = scene.items().size();

        d.add(1, TLObjProps::Loop, 0, {}).setSize(QSizeF(400, 200));
        top->prepareForRefresh(TLObjProps::ComponentsModified);
        QCOMPARE(top->componentItems().size(), 1);
        QVERIFY(!container->clippingLayer());
        QCOMPARE(scene.items().size(), withEntry - 2); // the entry and its layer
        QVERIFY(container->contains(container->mapFromItem(top->primaryItem(), top->primaryItem()->boundingRect().center())));

        d.add(1, TLObjProps::Loop, 0, {2}).setSize(QSizeF(400, 200));
        top->prepareForRefresh(TLObjProps::ComponentsModified);
        QVERIFY(container->clippingLayer());
        QCOMPARE(top->componentItems().at(1)->parentItem(), container->clippingLayer());
        QVERIFY(container->clippingLayer()->flags() & QGraphicsItem::ItemClipsChildrenToShape);
        QCOMPARE(container->clippingLayer()->cornerRadius(), d.theme()->borderRadius(TLObjProps::Loop));
        QCOMPARE(scene.items().size(), withEntry);
    }

    // A transformer missing from the catalogue has a dashed border in the missing colour; the
    // dashes drawn are those of the border's current outline, also after the node grows.
    void missingTransformerBorderIsDashedAndFollowsTheSize()
    {
        FakeItemDelegate d;
        containerDeclareColumns(d);
        d.add(1, TLObjProps::Transformer, 0, {2, 3, 4, 5}).setMissing(true);
        QGraphicsScene scene;
        TLTopLevelGraphicsItem* top = containerShowNode(d, scene);
        TLComponentContainerItem* container = top->container();
        const TLComponentContainerItem::BorderAnswers& border = container->borderAnswers();
        QVERIFY(border.missing);
        QVERIFY(border.missingWidth > 0 && !border.missingDashes.isEmpty());
        const int drawn = canvasfixture::paintedPixels(container, border.missingColour);
        QVERIFY(drawn > 0);
        // Dashed: along the top edge the colour comes and goes.
        QImage image(container->boundingRect().size().toSize() + QSize(2, 2), QImage::Format_ARGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            painter.translate(-container->boundingRect().topLeft() + QPointF(1, 1));
            container->paint(&painter, nullptr, nullptr);
        }
        const QPointF topEdge = container->outlineShape().controlPointRect().topLeft() - container->boundingRect().topLeft()
            + QPointF(1, 1);
        const int row = int(topEdge.y() + border.missingWidth / 2);
        int changes = 0;
        for (int x = int(topEdge.x()) + 20; x + 1 < image.width() - 20; ++x)
            changes += (image.pixel(x, row) == border.missingColour.rgb()) != (image.pixel(x + 1, row) == border.missingColour.rgb());
        QVERIFY2(changes >= 4, qPrintable(QString::number(changes)));
        // Painted again: the same; grown: more border.
        QCOMPARE(canvasfixture::paintedPixels(container, border.missingColour), drawn);
        container->setSize(container->primaryItem()->bannerRect().size() + QSizeF(200, 0));
        top->resize();
        QVERIFY(canvasfixture::paintedPixels(container, border.missingColour) > drawn);
    }

    void borderLaidAsThePainterDrawsIt_data()
    {
        QTest::addColumn<bool>("missing");
        QTest::newRow("catalogued: a solid border") << false;
        QTest::newRow("missing: a dashed border") << true;
    }

    // The border is laid from the mask it keeps: its pixels are those of the painter's own stroke, at
    // any scale and offset within a pixel, the first time and again from the kept mask, also once the
    // node has shrunk back after the masks of its grown border were made.
    void borderLaidAsThePainterDrawsIt()
    {
        QFETCH(bool, missing);
        FakeItemDelegate d;
        containerDeclareColumns(d);
        d.add(1, TLObjProps::Transformer, 0, {2, 3, 4, 5}).setMissing(missing);
        QGraphicsScene scene;
        TLTopLevelGraphicsItem* top = containerShowNode(d, scene);
        TLComponentContainerItem* container = top->container();
        const TLComponentContainerItem::BorderAnswers& border = container->borderAnswers();
        QCOMPARE(border.missing, missing);
        const QColor colour = missing ? border.missingColour : border.colour;
        const auto stroked = [&] {
            QPen pen;
            pen.setWidthF(missing ? border.missingWidth : border.width);
            pen.setColor(colour);
            if (missing)
                pen.setDashPattern(border.missingDashes);
            return pen;
        };
        const auto paint = [&](double scale, double shift, bool painter) {
            QImage image(900, 300, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            p.translate(10 + shift, 10 + shift);
            p.scale(scale, scale);
            p.translate(-container->boundingRect().topLeft());
            if (!painter) {
                container->paint(&p, nullptr, nullptr);
            } else if (missing) {
                p.fillPath(QPainterPathStroker(stroked()).createStroke(container->outlineShape()), colour);
            } else {
                p.setPen(stroked());
                p.drawPath(container->outlineShape());
            }
            return image;
        };
        const QSizeF size = container->primaryItem()->bannerRect().size();
        for (const auto& [scale, shift] : {std::pair{1.0, 0.0}, {1.0, 0.3}, {0.8, 0.25}, {1.7, 0.5}}) {
            const quint64 masks = TLCoverageMask::masksMade();
            // As it is, grown, then back to its first size, each time after the mask was made.
            for (const double grown : {0.0, 140.0, 0.0}) {
                container->setSize(size + QSizeF(grown, 0));
                top->resize();
                const QString where = QStringLiteral("scale %1, shift %2, grown by %3").arg(scale).arg(shift).arg(grown);
                const QImage drawn = paint(scale, shift, true);
                int inked = 0;
                for (int y = 0; y < drawn.height(); ++y)
                    for (int x = 0; x < drawn.width(); ++x)
                        inked += drawn.pixel(x, y) != qRgb(255, 255, 255);
                QVERIFY2(inked > 200, qPrintable(where));
                QVERIFY2(paint(scale, shift, false) == drawn, qPrintable(where));
                QVERIFY2(paint(scale, shift, false) == drawn, qPrintable(QStringLiteral("again: ") + where));
            }
            // Laid from masks, one for each outline, not by the painter.
            QCOMPARE(TLCoverageMask::masksMade() - masks, quint64(3));
        }
    }

    // The bounds of the layers, the container and the node are kept between frames; every change
    // of a component's place, visibility, size or presence is in the next answer.
    void keptBoundsFollowEveryChange()
    {
        FakeItemDelegate d;
        containerDeclareColumns(d);
        QGraphicsScene scene;
        TLTopLevelGraphicsItem* top = containerShowNode(d, scene);
        TLComponentContainerItem* container = top->container();
        const QList<TLComponentGraphicsItem*> components = top->componentItems();
        TLComponentGraphicsItem* port = components[4];
        const auto check = [&](const char* step) {
            const QRectF fresh = containerFreshBounds(container);
            QVERIFY2(!fresh.isEmpty(), step);
            QVERIFY2(container->boundingRect() == fresh, step);
            QVERIFY2(top->boundingRect() == top->mapRectFromItem(container, fresh), step);
        };
        check("shown");
        const QRectF first = container->boundingRect();
        port->setPos(port->pos() + QPointF(400, 0));
        check("a port moved");
        const double movedWidth = container->boundingRect().width();
        QVERIFY(movedWidth > first.width());
        port->hide();
        check("a port hidden");
        QVERIFY(container->boundingRect().width() < movedWidth);
        port->show();
        check("a port shown");
        container->setSize(components[0]->bannerRect().size() + QSizeF(250, 40));
        top->resize();
        check("the node grown");
        // The entry in column 1 goes: it leaves the layer.
        d.add(1, TLObjProps::Transformer, 0, {2, 3, 5});
        top->prepareForRefresh(TLObjProps::ComponentsModified);
        QCOMPARE(top->componentItems().size(), 4);
        check("an entry removed");
        // And comes back, made anew.
        d.add(1, TLObjProps::Transformer, 0, {2, 3, 4, 5});
        top->prepareForRefresh(TLObjProps::ComponentsModified);
        QCOMPARE(top->componentItems().size(), 5);
        check("an entry added");
    }

    void lookUpsMeetThePartsNotTheBox()
    {
        // The scene narrows its look-ups by the container's shape, a box around the parts; what a point
        // or an area meets is still each part's own outline.
        FakeItemDelegate d;
        containerDeclareColumns(d);
        QGraphicsScene scene;
        TLTopLevelGraphicsItem* top = containerShowNode(d, scene);
        TLComponentContainerItem* container = top->container();
        TLComponentGraphicsItem* port = top->componentItems()[4];
        port->setPos(port->pos() + QPointF(400, 0)); // far from the body: a gap inside the box
        QCOMPARE(container->shape().boundingRect(), container->boundingRect());
        const QRectF box = container->mapRectToScene(container->boundingRect());
        QList<QRectF> parts;
        QList<QGraphicsItem*> walk = container->childItems();
        while (!walk.isEmpty()) {
            QGraphicsItem* item = walk.takeLast();
            if (item->isVisible())
                parts.append(item->sceneBoundingRect());
            walk += item->childItems();
        }
        QPointF gap;
        bool found = false;
        for (double x = box.left() + 2; x < box.right() && !found; x += 4)
            for (double y = box.top() + 2; y < box.bottom() && !found; y += 4)
                if (std::none_of(parts.cbegin(), parts.cend(),
                                 [&](const QRectF& r) { return r.adjusted(-1, -1, 1, 1).contains(QPointF(x, y)); })) {
                    gap = QPointF(x, y);
                    found = true;
                }
        QVERIFY(found);
        const auto inTree = [top](const QList<QGraphicsItem*>& items) {
            return std::count_if(items.cbegin(), items.cend(),
                                 [top](QGraphicsItem* item) { return item->topLevelItem() == top; });
        };
        QCOMPARE(inTree(scene.items(gap)), 0);
        QCOMPARE(inTree(scene.items(QRectF(gap, QSizeF(1, 1)))), 0);
        QVERIFY(scene.items(port->sceneBoundingRect().center()).contains(port));
        QVERIFY(scene.items(QRectF(port->sceneBoundingRect().center(), QSizeF(1, 1))).contains(port));
        // A band holding the whole object holds its parts; one holding all but the moved port holds
        // nothing of it.
        QVERIFY(scene.items(box.adjusted(-5, -5, 5, 5), Qt::ContainsItemShape).contains(port));
        QRectF withoutPort = box.adjusted(-5, -5, 5, 5);
        withoutPort.setRight(port->sceneBoundingRect().left() - 1);
        QCOMPARE(inTree(scene.items(withoutPort, Qt::ContainsItemShape)), 0);
    }

    void rectanglesMeetThePartsAsTheirPathsDo_data()
    {
        QTest::addColumn<QPointF>("place");
        QTest::addColumn<double>("turn");
        QTest::newRow("shifted") << QPointF(130.5, -70.25) << 0.0;
        QTest::newRow("turned") << QPointF(-40, 20) << 30.0;
    }

    void rectanglesMeetThePartsAsTheirPathsDo()
    {
        // The layout asks whether rectangles meet an object; the answer without paths must be the
        // one the parts' paths give, at the rounded corners, in gaps between parts and along edges.
        QFETCH(QPointF, place);
        QFETCH(double, turn);
        FakeItemDelegate d;
        containerDeclareColumns(d);
        QGraphicsScene scene;
        TLTopLevelGraphicsItem* top = containerShowNode(d, scene);
        TLComponentContainerItem* container = top->container();
        QVERIFY(container->clippingLayer());
        QVERIFY(container->clippingLayer()->cornerRadius() >= 2); // rounded at this scale
        TLComponentGraphicsItem* port = top->componentItems()[4];
        port->setPos(port->pos() + QPointF(60, 0));
        top->setPos(place);
        top->setRotation(turn);
        const QRectF box = top->sceneBoundingRect().adjusted(-12, -12, 12, 12);
        int met = 0;
        int missed = 0;
        for (const QSizeF size : {QSizeF(1, 1), QSizeF(5, 7), QSizeF(30, 3)})
            for (double x = box.left(); x < box.right(); x += 2.5)
                for (double y = box.top(); y < box.bottom(); y += 2.5) {
                    const QRectF rect(QPointF(x, y), size);
                    QPainterPath area;
                    area.addRect(rect);
                    const bool expected = top->collidesWithPath(top->mapFromScene(area), Qt::IntersectsItemShape);
                    if (top->shapeMeetsSceneRect(rect) != expected)
                        QFAIL(qPrintable(QStringLiteral("%1 x %2 at (%3, %4): the paths say %5")
                                             .arg(size.width()).arg(size.height()).arg(x).arg(y)
                                             .arg(expected ? QStringLiteral("met") : QStringLiteral("missed"))));
                    (expected ? met : missed)++;
                }
        QVERIFY(met > 100);
        QVERIFY(missed > 100);
    }

    void unknownObjectMakesNoComponent()
    {
        FakeItemDelegate d;
        TLTopLevelGraphicsItem top(&d, 42);
        QVERIFY(!top.primaryItem());
        QCOMPARE(top.id(), TLObjectID(0));
        QVERIFY(!top.objectInfo());
        top.prepareForRefresh(TLObjProps::Modifications(0x143f)); // must not crash
        QCOMPARE(top.topLeftInDocument(), QPointF());
        QCOMPARE(top.getZYVType(), QString());
    }
};

ZYV_TEST_MAIN(TestTLComponentContainerItem)
#include "tst_tlcomponentcontaineritem.moc"
