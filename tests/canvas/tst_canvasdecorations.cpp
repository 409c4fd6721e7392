/*
 * Builds a small node from property records held by a fake delegate, shows it in a graphics scene,
 * and checks what the canvas items make of those records. A typical test declares the node and its
 * port, shows them, changes a record, then calls prepareForRefresh with the kind of change, since
 * the items read the records again only when refreshed. Results are read from item geometry and
 * state, from painted pixels, and from the lists in which the delegate notes edit and inspect
 * requests. Delegates and scenes are local to each test, and the delegate is declared before the
 * scene, so the items die with the scene while their delegate still exists.
 */
#include "zyvtest.h"

#include "canvasfixture.h"
#include "fakeitemdelegate.h"

#include "canvas/tlcomponentcontaineritem.h"
#include "canvas/tlcomponentgraphicsitem.h"
#include "canvas/tldatacachebutton.h"
#include "canvas/tldecorationbaritem.h"
#include "canvas/tlfeaturecountitem.h"
#include "canvas/tlguideline.h"
#include "canvas/tlguitheme.h"
#include "canvas/tlhighlightitem.h"
#include "canvas/tlnodecomponentgraphicsitem.h"
#include "canvas/tlparameterbutton.h"
#include "canvas/tlportcanvasitem.h"
#include "canvas/tlthemeimageitem.h"
#include "canvas/tltoplevelgraphicsitem.h"

#include <QFontMetrics>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QImage>
#include <QPainter>

#include <cmath>

using fakedelegate::FakeItemDelegate;

namespace {

// A transformer (1) with an output port (2); the transformer shows a decoration when one is named.
void decorationsDeclareNode(FakeItemDelegate& d, const QString& decoration)
{
    // The parent id 0 puts the node at the top level, and the list {2} names the port declared
    // below as its child; the port in turn names 1 as its parent, so the two declarations must
    // agree.
    TLObjPropsRecord& node = d.add(1, TLObjProps::Transformer, 0, {2});
    node.setName(QStringLiteral("Node"));
    node.setSize(QSizeF(200, 28));
    // An empty name leaves the property unset rather than set to an empty string, so the tests
    // without a decoration see a record that never had one.
    if (!decoration.isEmpty())
        node.setProperty(TLObjProps::DecorationImageProperty, decoration);
    TLObjPropsRecord& port = d.add(2, TLObjProps::FeaturePort, 1);
    port.setProperty(TLObjProps::PortTypeProperty, int(TLObjProps::OutputPort));
}

// Makes the top-level item for object 1 and hands it to the scene, which then owns it; callers
// must not delete it. The records must be declared before this call, because the refresh in it
// builds the container, the node body and the port item from them.
TLTopLevelGraphicsItem* decorationsShowNode(FakeItemDelegate& d, QGraphicsScene& scene)
{
    auto* top = new TLTopLevelGraphicsItem(&d, 1);
    // This first refresh is what fills the item: callers read container() and look up the port by
    // its id right after this function returns.
    top->prepareForRefresh(TLObjProps::Modifications(0x143f));
    scene.addItem(top);
    return top;
}

} // namespace

// The passive decorations of canvas objects: the decoration bar of a node, feature-count labels,
// highlight bands and guide lines.
class TestCanvasDecorations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Follows one bar through its life: made by the first refresh, deleted when the name goes,
    // made anew when a name returns. After the deletion the old bar pointer is dangling, so the
    // later checks ask the container again.
    void decorationBarFollowsTheDecorationName()
    {
        FakeItemDelegate d;
        decorationsDeclareNode(d, QStringLiteral("no_such_image"));
        QGraphicsScene scene;
        TLTopLevelGraphicsItem* top = decorationsShowNode(d, scene);
        TLComponentContainerItem* container = top->container();
        TLDecorationBarItem* bar = container->decoration();
        QVERIFY(bar);
        // The bar is a child of the clipping layer, so its position and rectangle are in that
        // layer's coordinates. Stacking behind the parent keeps it under what the layer itself
        // paints.
        QCOMPARE(bar->parentItem(), container->clippingLayer());
        QVERIFY(bar->flags() & QGraphicsItem::ItemStacksBehindParent);
        // The bundled theme: bar width 6, the full height of the components.
        const double width = d.theme()->decorationBarWidth(TLObjProps::Transformer);
        QCOMPARE(bar->boundingRect(), QRectF(0, 0, width, container->componentsRect().height()));
        QCOMPARE(container->decorationWidth(), width);
        // At the right of the body, the primary's width reduced by the bar.
        TLComponentGraphicsItem* primary = container->primaryItem();
        // The body is mapped into the clipping layer because bar->pos() is relative to that
        // parent; comparing with the body's own coordinates would hold only if the two origins
        // happened to meet.
        const QRectF body = container->clippingLayer()->mapRectFromItem(primary, primary->boundingRect());
        QCOMPARE(bar->pos(), body.topRight());
        // An unknown image leaves the bar painted in the decoration colour.
        const QColor colour = d.theme()->decorationColour(*primary->objectInfo());
        // A fully transparent colour would leave nothing to find in the image, so the pixel count
        // below would say nothing about the bar.
        QVERIFY(colour.alpha() > 0);
        QVERIFY(canvasfixture::paintedPixels(bar, colour) > 0);

        // Removing the name deletes the bar; naming one again makes a new one.
        TLObjPropsRecord& node = d.add(1, TLObjProps::Transformer, 0, {2});
        // Declaring object 1 again gives a record without the earlier decoration name, which is
        // the removal being tested. Everything else the node needs has to be set again for the
        // same reason.
        node.setName(QStringLiteral("Node"));
        node.setSize(QSizeF(200, 28));
        top->prepareForRefresh(TLObjProps::DecorationModified);
        QVERIFY(!container->decoration());
        node.setProperty(TLObjProps::DecorationImageProperty, QStringLiteral("other"));
        node.setProperty(TLObjProps::DecorationOnLeftProperty, true);
        top->prepareForRefresh(TLObjProps::DecorationModified);
        QVERIFY(container->decoration());
        QCOMPARE(container->decoration()->image()->image(), QStringLiteral("other"));
    }

    // Checks that the two refresh kinds stay apart. The new record holds both a new name and a new
    // status before either refresh, so the first one could pick up both, yet must take the status
    // alone.
    void decorationBarRefreshKeepsItsImageUnlessTheNameChanged()
    {
        FakeItemDelegate d;
        decorationsDeclareNode(d, QStringLiteral("first"));
        QGraphicsScene scene;
        TLTopLevelGraphicsItem* top = decorationsShowNode(d, scene);
        TLDecorationBarItem* bar = top->container()->decoration();
        QVERIFY(bar);
        TLObjPropsRecord& node = d.add(1, TLObjProps::Transformer, 0, {2});
        node.setSize(QSizeF(200, 28));
        node.setProperty(TLObjProps::DecorationImageProperty, QStringLiteral("second"));
        node.setProperty(TLObjProps::StatusProperty, QStringLiteral("warning"));
        // A property refresh changes the state only; the name waits for a decoration refresh.
        top->prepareForRefresh(TLObjProps::PropertiesModified);
        // The same pointer shows that the bar is updated in place; a bar that was deleted and made
        // again would also make the reads through the old pointer below invalid.
        QCOMPARE(top->container()->decoration(), bar);
        QCOMPARE(bar->image()->image(), QStringLiteral("first"));
        QCOMPARE(bar->image()->imageState(), QStringLiteral("warning"));
        top->prepareForRefresh(TLObjProps::DecorationModified);
        QCOMPARE(top->container()->decoration(), bar);
        QCOMPARE(bar->image()->image(), QStringLiteral("second"));
    }

    // Without a bar the reserved width has to be exactly 0, otherwise the body would be narrowed
    // for a decoration that is not there.
    void nodeWithoutDecorationHasNoBar()
    {
        FakeItemDelegate d;
        decorationsDeclareNode(d, QString());
        QGraphicsScene scene;
        TLTopLevelGraphicsItem* top = decorationsShowNode(d, scene);
        QVERIFY(!top->container()->decoration());
        QCOMPARE(top->container()->decorationWidth(), 0.0);
    }

    // Qt Test runs a slot ending in _data first, then the slot of the same name once for each row.
    // The parameters and cache columns are the raw numbers put in the record; the remaining
    // columns give the viewing flag, the record count and the expected results.
    void bannerButtonsFollowTheObject_data()
    {
        QTest::addColumn<int>("parameters");
        QTest::addColumn<int>("cache");
        QTest::addColumn<QString>("parameterState");
        QTest::addColumn<QString>("cacheState");
        QTest::addColumn<QString>("cacheTip");
        QTest::addColumn<bool>("viewing");
        QTest::addColumn<QString>("recordCount");
        // An empty cacheState stands for a hidden cache button. The test stops after checking
        // that, so the tool tip and viewing columns of this row are not compared.
        QTest::newRow("fresh") << 0 << 0 << "normal"
                               << ""
                               << "" << false << "";
        // A parameter state of 1 still gives "normal" and so a hidden parameter button; of the
        // values used here only 2 gives "red". The count "12" adds the last line of the tool tip.
        QTest::newRow("unedited, complete cache") << 1 << 3 << "normal"
                                                  << "complete"
                                                  << "Click to inspect cached data<br>Cache is up-to-date<br>Record Count: 12"
                                                  << false << "12";
        // Viewing adds "_view" to the state name and leaves the tool tip as it is: cache value 4
        // is "stale", and "stale_view" when viewed. With no record count, the tool tip has no
        // count line.
        QTest::newRow("in error, stale cache, viewed") << 2 << 4 << "red"
                                                       << "stale_view"
                                                       << "Click to inspect cached data<br>Cache is stale" << true << "";
        // The text "0" is a count like any other and gets its line in the tool tip; only a missing
        // count leaves the line out.
        QTest::newRow("updating, a count of 0") << 0 << 1 << "normal"
                                                << "updating"
                                                << "Click to inspect cached data<br>Cache is updating<br>Record Count: 0"
                                                << false << "0";
        QTest::newRow("stale while updating, viewed") << 0 << 2 << "normal"
                                                      << "stale_updating_view"
                                                      << "Click to inspect cached data<br>Cache is updating but data is stale"
                                                      << true << "";
        QTest::newRow("incomplete, viewed") << 0 << 5 << "normal"
                                            << "incomplete_view"
                                            << "Click to inspect cached data<br>Cache is incomplete" << true << "";
    }
    void bannerButtonsFollowTheObject()
    {
        QFETCH(int, parameters);
        QFETCH(int, cache);
        QFETCH(QString, parameterState);
        QFETCH(QString, cacheState);
        QFETCH(QString, cacheTip);
        FakeItemDelegate d;
        decorationsDeclareNode(d, QString());
        TLObjPropsRecord& node = d.add(1, TLObjProps::Transformer, 0, {2});
        node.setSize(QSizeF(200, 28));
        node.setProperty(TLObjProps::ParameterStateProperty, parameters);
        node.setProperty(TLObjProps::CacheStateProperty, cache);
        QFETCH(bool, viewing);
        QFETCH(QString, recordCount);
        node.setProperty(TLObjProps::CacheViewingProperty, viewing);
        // An empty column means the property is not set at all, which is how a cache without a
        // known count is represented here.
        if (!recordCount.isEmpty())
            node.setProperty(TLObjProps::CacheRecordCountProperty, recordCount);
        // The buttons exist only as entries of the banner layout. The values listed here are also
        // the keys by which bannerItems() is asked for them below.
        node.setProperty(
            TLObjProps::BannerLayoutProperty,
            QVariantList{int(TLObjProps::ParamButton), int(TLObjProps::Text), int(TLObjProps::DataCacheButton)});
        QGraphicsScene scene;
        TLTopLevelGraphicsItem* top = decorationsShowNode(d, scene);
        auto* body = qobject_cast<TLNodeComponentGraphicsItem*>(top->container()->primaryItem());
        QVERIFY(body);
        // bannerItems() gives plain graphics items, which are not QObjects, so dynamic_cast is
        // needed here. A key without an item gives null, which the checks below catch before the
        // pointers are used.
        auto* parameterButton = dynamic_cast<TLParameterButton*>(body->bannerItems().value(TLObjProps::ParamButton));
        auto* cacheButton = dynamic_cast<TLDataCacheButton*>(body->bannerItems().value(TLObjProps::DataCacheButton));
        QVERIFY(parameterButton);
        QVERIFY(cacheButton);
        QCOMPARE(parameterButton->imageState(), parameterState);
        // The button shows only for parameters in error.
        QCOMPARE(parameterButton->isVisible(), parameterState != QLatin1String("normal"));
        QCOMPARE(cacheButton->isVisible(), !cacheState.isEmpty());
        if (cacheState.isEmpty())
            return;
        QCOMPARE(cacheButton->imageState(), cacheState);
        QCOMPARE(cacheButton->toolTip(), cacheTip);
        QCOMPARE(cacheButton->property("isViewing").toBool(), viewing);
    }

    // Both buttons hand the click on to the delegate: the parameter button asks it to edit the
    // node's body, the cache button asks it to inspect object 1. The fake delegate's lists show
    // which request came and how often.
    void bannerButtonClicksGoToTheDelegate()
    {
        FakeItemDelegate d;
        decorationsDeclareNode(d, QString());
        TLObjPropsRecord& node = d.add(1, TLObjProps::Transformer, 0, {2});
        node.setSize(QSizeF(200, 28));
        node.setProperty(TLObjProps::CacheStateProperty, int(TLObjProps::CacheUpToDate));
        // Parameters in error: the parameter button shows.
        node.setProperty(TLObjProps::ParameterStateProperty, int(TLObjProps::ParametersError));
        node.setProperty(
            TLObjProps::BannerLayoutProperty,
            QVariantList{int(TLObjProps::ParamButton), int(TLObjProps::Text), int(TLObjProps::DataCacheButton)});
        QGraphicsScene scene;
        TLTopLevelGraphicsItem* top = decorationsShowNode(d, scene);
        auto* body = qobject_cast<TLNodeComponentGraphicsItem*>(top->container()->primaryItem());
        QGraphicsItem* parameterButton = body->bannerItems().value(TLObjProps::ParamButton);
        QGraphicsItem* cacheButton = body->bannerItems().value(TLObjProps::DataCacheButton);
        // Sends a press and a release straight to the given item, so no view is needed and nothing
        // lying above the button can take the click. The position is in the button's own
        // coordinates; the scene and screen positions of the event are left unset.
        const auto click = [&scene](QGraphicsItem* button) {
            const QPointF at = button->boundingRect().center();
            for (QEvent::Type type : {QEvent::GraphicsSceneMousePress, QEvent::GraphicsSceneMouseRelease}) {
                QGraphicsSceneMouseEvent event(type);
                event.setButton(Qt::LeftButton);
                event.setPos(at);
                scene.sendEvent(button, &event);
            }
        };
        click(parameterButton);
        QCOMPARE(d.edited, QList<TLGraphicsItem*>{body});
        // The parameter button selects its node; the cache button leaves the selection alone.
        QVERIFY(top->isSelected());
        // The first click left the node selected. Clearing that is necessary, or the check after
        // the cache click could not tell whether that button selects.
        top->setSelected(false);
        click(cacheButton);
        QCOMPARE(d.visualized, QList<TLObjectID>{1});
        QVERIFY(!top->isSelected());
        // The second click of a double click is swallowed.
        click(cacheButton);
        QCOMPARE(d.visualized.size(), 1);
    }

    void countLabelBox_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("square");
        QTest::newRow("no count takes no room") << QString() << true;
        QTest::newRow("a narrow count is square") << QStringLiteral("0") << true;
        QTest::newRow("a wide count is wider than high") << QStringLiteral("1234567890") << false;
    }
    // Checks the size of the label box from the font and text alone; labelBox is static, so
    // neither an item nor a scene is needed.
    void countLabelBox()
    {
        QFETCH(QString, text);
        QFETCH(bool, square);
        const QFont font = TLGUITheme::instance()->canvasFont(TLObjProps::NoType);
        const QRectF box = TLFeatureCountItem::labelBox(font, text);
        // Without text the box is empty in both directions. The formulas below do not apply here,
        // as their fixed margins would give an empty text a visible size.
        if (text.isEmpty()) {
            QCOMPARE(box.size(), QSizeF(0, 0));
            return;
        }
        const QRect metrics = QFontMetrics(font).boundingRect(text);
        // With text metrics 14 high and 70 wide, the height is 14 + 10 = 24 and the width 12 + 70
        // + 2 = 84. A text only 7 wide would come to 12 + 7 + 2 = 21, less than the height, and
        // gets a square of 24 instead.
        QCOMPARE(box.height(), double(metrics.height() + 10));
        QCOMPARE(box.width() == box.height(), square);
        QVERIFY(box.width() >= box.height());
        if (!square)
            QCOMPARE(box.width(), std::ceil(box.height() / 2) + metrics.width() + 2);
    }

    void portCountLabelShowsTheRunCount()
    {
        FakeItemDelegate d;
        decorationsDeclareNode(d, QString());
        QGraphicsScene scene;
        TLTopLevelGraphicsItem* top = decorationsShowNode(d, scene);
        auto* port = qobject_cast<TLPortCanvasItem*>(d.graphicsItemForID(2));
        QVERIFY(port);
        // Asking for the label makes it if the port has none yet, so this is not null even though
        // no count has been set; it just stays hidden.
        TLPortFeatureCountItem* label = port->countLabel();
        QVERIFY(label);
        QCOMPARE(label->objectName(), QStringLiteral("featurecount_2"));
        QCOMPARE(label->zValue(), 10.5);
        QVERIFY(!label->isVisible());

        // The port is declared again, so its type has to be given again along with the count. The
        // reference is kept to change the same record at the end of the test.
        TLObjPropsRecord& record = d.add(2, TLObjProps::FeaturePort, 1);
        record.setProperty(TLObjProps::PortTypeProperty, int(TLObjProps::OutputPort));
        // The text "0" is deliberate: a label hides for an empty text, not for a count of zero.
        record.setProperty(TLObjProps::FeatureCountLabelProperty, QStringLiteral("0"));
        record.setProperty(TLObjProps::FeatureCountModeProperty, int(TLObjProps::CountRejected));
        port->prepareForRefresh(TLObjProps::PropertiesModified);
        QVERIFY(label->isVisible());
        QCOMPARE(label->getLabel(), QStringLiteral("0"));
        QCOMPARE(label->property("state").toString(), QStringLiteral("rejected"));
        // Just right of the whole node, level with the port.
        const QRectF box = label->mapRectToScene(label->textRect());
        QCOMPARE(box.left(), top->sceneBoundingRect().right());
        QCOMPARE(box.center().y(), port->mapToScene(port->boundingRect().center()).y());
        // A rejected count is a pill whether or not the port is hovered.
        QVERIFY(canvasfixture::paintedPixels(label,
                                             d.theme()->featureCountFillColour(TLObjProps::CountRejected, false, false))
                > 0);

        // A double click opens the data of the port.
        QGraphicsSceneMouseEvent click(QEvent::GraphicsSceneMouseDoubleClick);
        click.setButton(Qt::LeftButton);
        scene.sendEvent(label, &click);
        QCOMPARE(d.visualized, QList<TLObjectID>{2});

        // Without a workspace to ask, hovering leaves no tool tip.
        QCOMPARE(label->toolTip(), QStringLiteral("Double-click to inspect data"));
        QGraphicsSceneHoverEvent hover(QEvent::GraphicsSceneHoverEnter);
        scene.sendEvent(label, &hover);
        QVERIFY(label->isLabelHovered());
        QVERIFY(label->toolTip().isEmpty());

        // Clearing the text hides the label without deleting it, so the pointer taken at the start
        // can still be used.
        record.setProperty(TLObjProps::FeatureCountLabelProperty, QString());
        port->prepareForRefresh(TLObjProps::PropertiesModified);
        QVERIFY(!label->isVisible());
    }

    // A count label stands out of its node: the scene still finds it there (a click on it reaches
    // it) and draws it when only its own area is drawn (scrolled into view alone); so does a port's
    // highlight band; hidden, the label is neither found nor drawn.
    void partsStandingOutOfTheNodeAreFoundAndDrawn()
    {
        FakeItemDelegate d;
        decorationsDeclareNode(d, QString());
        TLObjPropsRecord& record = d.add(2, TLObjProps::FeaturePort, 1);
        record.setProperty(TLObjProps::PortTypeProperty, int(TLObjProps::OutputPort));
        record.setProperty(TLObjProps::FeatureCountLabelProperty, QStringLiteral("1234"));
        record.setProperty(TLObjProps::FeatureCountModeProperty, int(TLObjProps::CountRejected));
        QGraphicsScene scene;
        TLTopLevelGraphicsItem* top = decorationsShowNode(d, scene);
        // Away from the origin, local and scene coordinates differ clearly, so an area computed in
        // the wrong system would miss the label.
        top->setPos(3000, 2000);
        auto* port = qobject_cast<TLPortCanvasItem*>(d.graphicsItemForID(2));
        QVERIFY(port);
        TLPortFeatureCountItem* label = port->countLabel();
        QVERIFY(label && label->isVisible());
        // The box is kept from the time when the label has text, as the checks at the end look at
        // this same place after the text has gone.
        const QRectF box = label->mapRectToScene(label->textRect());
        // The label begins right at the node's edge, so the box is shrunk by 1 on each side to
        // keep rounding at that edge from counting as an overlap.
        QVERIFY(!top->sceneBoundingRect().intersects(box.adjusted(1, 1, -1, -1)));
        const QColor fill = d.theme()->featureCountFillColour(TLObjProps::CountRejected, false, false);
        // Renders just the given scene area, at about one pixel per unit, on white and counts the
        // pixels of exactly the given colour. Blended pixels at smooth edges do not match, so
        // callers ask for more than 0 or for exactly 0, not for a certain number.
        const auto drawnIn = [&scene](const QRectF& area, const QColor& colour) {
            QImage image(area.size().toSize(), QImage::Format_ARGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            scene.render(&painter, QRectF(QPointF(0, 0), area.size()), area);
            painter.end();
            int n = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    n += QColor(image.pixel(x, y)).rgb() == colour.rgb();
            return n;
        };
        QVERIFY(scene.items(box.center()).contains(label));
        QVERIFY(drawnIn(box, fill) > 0);
        // A highlighted port's band stands out of the port: its container covers it too.
        port->pushHighlight(TLObjProps::NormalSelect);
        // The port's children may include other items and highlights that are not shown, so the
        // search takes a highlight only if it is shown; if several were, the last would be taken.
        TLHighlightItem* band = nullptr;
        for (QGraphicsItem* child : port->childItems())
            if (auto* highlight = dynamic_cast<TLHighlightItem*>(child); highlight && highlight->isShown())
                band = highlight;
        QVERIFY(band);
        TLComponentContainerItem* container = top->container();
        // The container grows to cover what stands out, while the rectangle of the top-level item
        // stays that of the node. Code that places things beside the node, as the count label is
        // placed, relies on the second.
        QVERIFY(container->sceneBoundingRect().contains(band->sceneBoundingRect()));
        QVERIFY(!top->sceneBoundingRect().contains(band->sceneBoundingRect()));
        port->popHighlight();
        QVERIFY(!band->isShown());
        // Popping the highlight hides the band but keeps the item, so the pointer stays valid. Its
        // rectangle becomes null, so a hidden band claims no area.
        QVERIFY(band->boundingRect().isNull());

        record.setProperty(TLObjProps::FeatureCountLabelProperty, QString());
        port->prepareForRefresh(TLObjProps::PropertiesModified);
        QVERIFY(!label->isVisible());
        QVERIFY(!scene.items(box.center()).contains(label));
        QCOMPARE(drawnIn(box, fill), 0);
    }

    // A port without a count carries no label item; the first count makes one, shown.
    void portCountLabelIsMadeWhenACountArrives()
    {
        FakeItemDelegate d;
        decorationsDeclareNode(d, QString());
        QGraphicsScene scene;
        decorationsShowNode(d, scene);
        auto* port = qobject_cast<TLPortCanvasItem*>(d.graphicsItemForID(2));
        QVERIFY(port);
        // Counts the label items among the port's children instead of calling countLabel(),
        // because that call would itself make the label whose absence is being checked.
        const auto labels = [port] {
            int n = 0;
            for (QGraphicsItem* child : port->childItems())
                n += dynamic_cast<TLPortFeatureCountItem*>(child) != nullptr;
            return n;
        };
        QCOMPARE(labels(), 0);
        TLObjPropsRecord& record = d.add(2, TLObjProps::FeaturePort, 1);
        record.setProperty(TLObjProps::PortTypeProperty, int(TLObjProps::OutputPort));
        record.setProperty(TLObjProps::FeatureCountLabelProperty, QStringLiteral("12"));
        port->prepareForRefresh(TLObjProps::PropertiesModified);
        QCOMPARE(labels(), 1);
        QVERIFY(port->countLabel()->isVisible());
        QCOMPARE(port->countLabel()->getLabel(), QStringLiteral("12"));
    }

    // The mode column is a QVariant so that a row can carry a text as well as a number, just as
    // the property itself can.
    void countStateNames_data()
    {
        QTest::addColumn<QVariant>("mode");
        QTest::addColumn<QString>("state");
        QTest::newRow("normal") << QVariant(0) << "normal";
        QTest::newRow("rejected") << QVariant(1) << "rejected";
        QTest::newRow("unavailable") << QVariant(2) << "unavailable";
        QTest::newRow("old") << QVariant(3) << "old";
        // A number outside the known modes gives an empty state name; it is not taken as "normal".
        QTest::newRow("out of range") << QVariant(7) << "";
        // A QVariant holding a text that is not a number converts to the integer 0, and 0 is the
        // mode named "normal".
        QTest::newRow("not a number counts as normal") << QVariant(QStringLiteral("x")) << "normal";
    }
    void countStateNames()
    {
        QFETCH(QVariant, mode);
        QFETCH(QString, state);
        FakeItemDelegate d;
        decorationsDeclareNode(d, QString());
        // Only the mode is set, with no count text. The state name does not depend on a count
        // being there to show.
        d.add(2, TLObjProps::FeaturePort, 1).setProperty(TLObjProps::FeatureCountModeProperty, mode);
        QGraphicsScene scene;
        decorationsShowNode(d, scene);
        auto* port = qobject_cast<TLPortCanvasItem*>(d.graphicsItemForID(2));
        QVERIFY(port);
        QCOMPARE(port->countLabel()->getState(), state);
    }

    void guideLinesOfARectangle_data()
    {
        QTest::addColumn<int>("edge");
        QTest::addColumn<QLineF>("line");
        QTest::addColumn<int>("alignment");
        // Lines are in the item's coordinates and run 100 past the rectangle at both ends: for a
        // width of 50 from -100 to 150, for a height of 30 from -100 to 130.
        QTest::newRow("top") << int(Qt::TopEdge) << QLineF(-100, 0, 150, 0) << int(Qt::Horizontal);
        QTest::newRow("left") << int(Qt::LeftEdge) << QLineF(0, -100, 0, 130) << int(Qt::Vertical);
        QTest::newRow("right") << int(Qt::RightEdge) << QLineF(50, -100, 50, 130) << int(Qt::Vertical);
        QTest::newRow("bottom") << int(Qt::BottomEdge) << QLineF(-100, 30, 150, 30) << int(Qt::Horizontal);
    }
    void guideLinesOfARectangle()
    {
        QFETCH(int, edge);
        QFETCH(QLineF, line);
        QFETCH(int, alignment);
        QGraphicsRectItem item(0, 0, 50, 30);
        // boundingRect of a rect item includes half its pen: draw without one.
        item.setPen(Qt::NoPen);
        // Different offsets in x and y reveal a mix-up of the axes. The item is in no scene;
        // without a parent, its position alone sets its scene coordinates.
        item.setPos(1000, 2000);
        const TLGuideLine guide(Qt::Edge(edge), &item);
        QCOMPARE(guide.line(), line);
        QCOMPARE(int(guide.alignment()), alignment);
        // In the scene the line is where the item stands.
        const bool vertical = alignment == Qt::Vertical;
        // The value is the coordinate that stays the same along the line: for the right edge x =
        // 50 + 1000 = 1050. The ends are the other coordinate, here y from -100 + 2000 = 1900 to
        // 130 + 2000 = 2130.
        QCOMPARE(guide.value(), vertical ? line.x1() + 1000 : line.y1() + 2000);
        const auto ends = guide.ends();
        QCOMPARE(ends.first, vertical ? -100 + 2000.0 : -100 + 1000.0);
        QCOMPARE(ends.second, vertical ? 130 + 2000.0 : 150 + 1000.0);
    }

    void highlightColoursAndOutline()
    {
        FakeItemDelegate d;
        decorationsDeclareNode(d, QString());
        QGraphicsScene scene;
        TLTopLevelGraphicsItem* top = decorationsShowNode(d, scene);
        TLGUITheme* theme = d.theme();
        TLComponentGraphicsItem* body = top->container()->primaryItem();

        // The highlights in this test live on the stack though they have parents. They are
        // declared after the scene and so destroyed first, each leaving its parent, which
        // therefore does not delete them a second time.
        TLHighlightItem band(body);
        QVERIFY(!band.isVisible());
        QVERIFY(band.flags() & QGraphicsItem::ItemStacksBehindParent);
        QCOMPARE(band.highlightWidth(), 18.0);
        // An invalid colour means "use the theme's", so a caller can go back to the default
        // without knowing it.
        band.setHighlightColour(QColor());
        QCOMPARE(band.highlightColour(), theme->highlightColour());
        // An outline counts only under a top-level parent.
        band.setHighlightColour(Qt::red, QColor(Qt::blue));
        QVERIFY(!band.hasOutline());
        TLHighlightItem topBand(top);
        topBand.setHighlightColour(Qt::red, QColor(Qt::blue));
        QVERIFY(topBand.hasOutline());
        // The band is centred on the node's outline: it reaches half its width outside.
        const QRectF outline = body->mapRectToItem(&band, body->boundingRect());
        // A width of 18 centred on the outline reaches 9 outside it; asking for 8 leaves 1 for
        // rounding.
        QVERIFY(band.shape().boundingRect().contains(outline.adjusted(-8, -8, 8, 8)));

        // A node's selection: the selection shape filled, in the theme's selection colour.
        TLSelectionHighlightItem selection(top);
        QCOMPARE(selection.zValue(), -100.0);
        QCOMPARE(selection.highlightWidth(), 10.0);
        QCOMPARE(selection.highlightColour(), theme->selectionColour(TLObjProps::NormalSelect));
        // The middle of the node belongs to the shape because the selection is filled; a band
        // along the outline would leave it out.
        QVERIFY(selection.shape().contains(top->mapFromScene(top->sceneBoundingRect().center())));
    }

    // A highlight adds its width around its parent's shape, so an empty parent is the case where a
    // band could appear around nothing.
    void highlightOfAnEmptyShapeHasNoRoom()
    {
        QGraphicsScene scene;
        auto* empty = new QGraphicsRectItem(0, 0, 0, 0);
        // A pen would give the rectangle item a shape with some extent, and the parent would no
        // longer be empty.
        empty->setPen(Qt::NoPen);
        scene.addItem(empty);
        TLHighlightItem band(empty);
        QVERIFY(band.boundingRect().isEmpty());
        // isEmpty() already holds when one side is zero, so the size is compared as well to make
        // sure that neither direction keeps the band's width.
        QCOMPARE(band.boundingRect().size(), QSizeF(0, 0));
        QVERIFY(TLHighlightItem::isDiffHighlight(TLObjProps::DiffAddition));
        QVERIFY(!TLHighlightItem::isDiffHighlight(TLObjProps::NormalSelect));
    }
};

ZYV_TEST_MAIN(TestCanvasDecorations)
#include "tst_canvasdecorations.moc"
