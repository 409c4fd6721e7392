#include "zyvtest.h"

#include "canvasfixture.h"
#include "fakeitemdelegate.h"
#include "themefixture.h"

#include "canvas/tlbubbleitem.h"
#include "canvas/tlcanvas.h"
#include "canvas/tlcanvasscenecontroller.h"
#include "canvas/tlcanvastextdocument.h"
#include "canvas/tllinkcomponentgraphicsitem.h"
#include "canvas/tlcommentgraphicsitem.h"
#include "canvas/tlcontainergraphicsitem.h"
#include "canvas/tlgraphicstextitem.h"
#include "canvas/tlgraphicsview.h"
#include "canvas/tltoplevelgraphicsitem.h"

#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QGraphicsSceneMouseEvent>
#include <QStyleOptionGraphicsItem>
#include <QTextDocument>

#include "wsmodel/tlannotationnode.h"
#include "wsmodel/tlmaindoc.h"

#include <cstdlib>

using fakedelegate::FakeItemDelegate;
using themefixture::ThemeFixture;

namespace {

const QString kAnnotationTheme = QStringLiteral("[Object]\nMinimumWidth=100\nMinimumHeight=28\nBorderWidth=1\n"
                                                "[Container]\nBannerHeight=30\nBorderRadius=4\n"
                                                "[Layout]\nHorizontalSpace=40\nVerticalSpace=20\n"
                                                "[Annotation]\nFoldSize=10\nFoldBorderRadius=2\nDrawFold=true\n");

// Objects placed by their scene rectangle on one scene: the annotation is id 1.
struct Canvas
{
    Canvas() { d.themeUsed = f.theme.get(); }
    TLObjPropsRecord& declare(TLObjectID id, unsigned type, const QRectF& scene)
    {
        TLObjPropsRecord& info = d.add(id, type);
        info.setLocation(QPointF(scene.x(), -scene.y()));
        info.setSize(scene.size());
        info.setProperty(TLObjProps::EnabledProperty, true);
        info.setName(QStringLiteral("object %1").arg(id));
        return info;
    }
    TLTopLevelGraphicsItem* show(TLObjectID id)
    {
        auto* top = new TLTopLevelGraphicsItem(&d, id);
        top->prepareForRefresh(TLObjProps::Modifications(0x143f));
        scene.addItem(top);
        return top;
    }
    TLCommentGraphicsItem* annotation(TLTopLevelGraphicsItem* top) const
    {
        return qobject_cast<TLCommentGraphicsItem*>(top->primaryItem());
    }
    // A mouse move at a scene point, as the annotation's owner passes it on while it is dragged.
    void moveTo(TLCommentGraphicsItem* note, const QPointF& at)
    {
        QGraphicsSceneMouseEvent event(QEvent::GraphicsSceneMouseMove);
        event.setButtons(Qt::LeftButton);
        event.setScenePos(at);
        note->dragMoved(&event);
    }

    ThemeFixture f{kAnnotationTheme};
    FakeItemDelegate d;
    QGraphicsScene scene;
};

} // namespace

// The annotation on the canvas: sized around its text, a bubble with a fold while loose and a tail to
// what it explains once attached, and the drop targets a loose one finds while it is dragged.
class TestAnnotationItem : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sizedAroundItsText_data()
    {
        QTest::addColumn<double>("wrap");
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<QSizeF>("textBox");
        QTest::newRow("word wrap") << 300.0 << QSizeF(300, 100) << QSizeF(250, 70);
        QTest::newRow("word wrap, smaller than the margins") << 40.0 << QSizeF(40, 20) << QSizeF(-1, -1);
        QTest::newRow("sized to its text") << -1.0 << QSizeF(300, 100) << QSizeF(-1, -1);
    }
    void sizedAroundItsText()
    {
        QFETCH(double, wrap);
        QFETCH(QSizeF, size);
        QFETCH(QSizeF, textBox);
        Canvas c;
        TLObjPropsRecord& info = c.declare(1, TLObjProps::Annotation, QRectF(QPointF(0, 0), size));
        info.setProperty(TLObjProps::WordWrapWidthProperty, wrap);
        info.setTitle(QStringLiteral("A note about the roads"));
        TLCommentGraphicsItem* note = c.annotation(c.show(1));
        QVERIFY(note);
        note->setSize(size);
        note->resize();
        TLGraphicsTextItem* text = note->textItem();
        // The box is handed to the text in its own (scaled) coordinates.
        const QSizeF expected = textBox.width() < 0 ? textBox : text->mapRectFromParent(QRectF(text->pos(), textBox)).size();
        QCOMPARE(text->size(), expected);
        // The annotation is its text with margins of 25 and 15 around it.
        const QRectF mapped = note->mapFromItem(text, text->boundingRect()).boundingRect();
        QCOMPARE(note->boundingRect().size(), mapped.size() + QSizeF(50, 30));
        QCOMPARE(note->plainText(), QStringLiteral("A note about the roads"));
    }

    // An annotation not yet shown estimates its text's box without laying the text out. Measured, it lays
    // the text out without a document of its own, which is made only when the text is drawn or reached;
    // the box measured before is the box its document gives.
    void measuredBeforeItsDocument_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("wrap");
        QTest::newRow("plain") << QStringLiteral("A note about the roads") << -1.0;
        QTest::newRow("rich, two paragraphs")
            << QStringLiteral("<p><b>Roads</b> with three lanes</p><p style='font-size:20pt'>count as major</p>") << -1.0;
        QTest::newRow("a web address") << QStringLiteral("see https://example.org/roads for the rules") << -1.0;
        QTest::newRow("wrapped") << QStringLiteral("Roads with three lanes or more count as major; the others are "
                                                   "only logged, each with its lane count")
                                 << 200.0;
        QTest::newRow("tabs and a list") << QStringLiteral("<ul><li>one\ttwo</li><li>three</li></ul>") << -1.0;
    }
    void measuredBeforeItsDocument()
    {
        QFETCH(QString, text);
        QFETCH(double, wrap);
        Canvas c;
        TLObjPropsRecord& info = c.declare(1, TLObjProps::Annotation, QRectF(0, 0, 250, 120));
        info.setProperty(TLObjProps::WordWrapWidthProperty, wrap);
        info.setTitle(text);
        TLCommentGraphicsItem* note = c.annotation(c.show(1));
        QVERIFY(note);
        note->resize();
        TLGraphicsTextItem* item = note->textItem();
        QVERIFY(!item->isMeasured());
        QVERIFY(item->boundingRect().width() > 8 && item->boundingRect().height() > 8);
        item->measure();
        QVERIFY(item->isMeasured());
        QVERIFY(!item->hasRichDocument());
        const QRectF before = item->boundingRect();
        const QRectF noteBefore = note->boundingRect();
        QVERIFY(before.width() > 8 && before.height() > 8);
        // Reaching the document makes it, with the text, font and width given so far.
        QVERIFY(item->document());
        QVERIFY(item->hasRichDocument());
        QCOMPARE(item->boundingRect(), before);
        QCOMPARE(item->font(), item->document()->defaultFont());
        QCOMPARE(item->textWidth(), item->document()->textWidth());
        note->resize();
        QCOMPARE(note->boundingRect(), noteBefore);
        QTextDocument given;
        given.setHtml(text);
        QCOMPARE(note->plainText(), given.toPlainText());
    }

    // Drawing an annotation makes its document; a refresh with the same text parses nothing again,
    // another text shows at once.
    void documentMadeWhenDrawn()
    {
        Canvas c;
        TLObjPropsRecord& info = c.declare(1, TLObjProps::Annotation, QRectF(0, 0, 250, 120));
        info.setTitle(QStringLiteral("<b>first</b> text"));
        TLCommentGraphicsItem* note = c.annotation(c.show(1));
        TLGraphicsTextItem* item = note->textItem();
        QImage image(400, 300, QImage::Format_ARGB32);
        QPainter painter(&image);
        // At its own size (below a third of it the text is not drawn, and needs no document).
        c.scene.render(&painter, QRectF(0, 0, 400, 300), QRectF(-50, -50, 400, 300));
        painter.end();
        QVERIFY(item->hasRichDocument());
        QCOMPARE(note->plainText(), QStringLiteral("first text"));
        QTextDocument* doc = item->document();
        const int revision = doc->revision();
        item->updateProperties(&info);
        QCOMPARE(doc->revision(), revision);
        info.setTitle(QStringLiteral("second"));
        item->updateProperties(&info);
        QCOMPARE(note->plainText(), QStringLiteral("second"));
    }

    // Loose, the bubble's bottom-right corner is folded; attached it is not, and a tail leaves it.
    void foldOnlyWhileLoose()
    {
        Canvas c;
        c.declare(2, TLObjProps::Transformer, QRectF(0, 0, 100, 30));
        c.show(2);
        c.declare(1, TLObjProps::Annotation, QRectF(300, 0, 120, 60));
        TLCommentGraphicsItem* loose = c.annotation(c.show(1));
        const QRectF r = loose->boundingRect();
        const QPointF corner(r.right() - 2, r.bottom() - 2);
        QVERIFY(!loose->bubble()->bubblePath().contains(corner));
        QCOMPARE(loose->getAnchorId(), QString());
        QCOMPARE(loose->bubble()->tailOrientation(), int(TLBubbleItem::NoSide));

        c.declare(1, TLObjProps::Annotation, QRectF(300, 0, 120, 60)).setProperty(TLObjProps::AnchorIDProperty, 2ull);
        loose->prepareForRefresh(TLObjProps::PropertiesModified);
        QCOMPARE(loose->getAnchorId(), QStringLiteral("2"));
        QVERIFY(loose->bubble()->bubblePath().contains(QPointF(r.right() - 2, r.bottom() - 2)));
    }

    // A bubble keeps what it was last drawn as and draws it again while its look stays; moved by whole
    // pixels, within a pixel, at another scale or in another colour it shows what drawing it afresh shows.
    void drawnAgainOnlyWhileItsLookStays()
    {
        Canvas c;
        c.declare(1, TLObjProps::Annotation, QRectF(0, 0, 120, 60)).setProperty(TLObjProps::ColourProperty, QColor(Qt::yellow));
        TLCommentGraphicsItem* note = c.annotation(c.show(1));
        QVERIFY(note);
        // Refreshed as it will be after the change of colour, so that the colour is all that changes.
        note->prepareForRefresh(TLObjProps::PropertiesModified);
        const auto drawn = [](TLBubbleItem* bubble, const QTransform& transform, bool afresh = false) {
            QImage image(200, 120, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setWorldTransform(transform);
            QStyleOptionGraphicsItem option;
            if (afresh)
                bubble->paintAfresh(&painter, &option);
            else
                bubble->paint(&painter, &option, nullptr);
            return image;
        };
        const auto fresh = [&note, &drawn](const QTransform& transform) { return drawn(note->bubble(), transform, true); };
        // The kept drawing is laid over the canvas as an image, so its antialiased edges may round apart
        // from a fill made in place by a step or two of a channel, never more.
        const auto alike = [](const QImage& a, const QImage& b) {
            if (a.size() != b.size())
                return false;
            for (int y = 0; y < a.height(); ++y)
                for (int x = 0; x < a.width(); ++x) {
                    const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
                    if (std::abs(qRed(p) - qRed(q)) > 2 || std::abs(qGreen(p) - qGreen(q)) > 2
                        || std::abs(qBlue(p) - qBlue(q)) > 2)
                        return false;
                }
            return true;
        };
        const QTransform at(1, 0, 0, 1, 20.25, 10);
        const QImage yellow = drawn(note->bubble(), at);
        QVERIFY2(yellow.pixelColor(80, 40) != QColor(Qt::white), "the bubble is drawn");
        QVERIFY(alike(yellow, fresh(at)));
        QCOMPARE(drawn(note->bubble(), at), yellow);
        // Moved by whole pixels, the same drawing shifted.
        QVERIFY(alike(drawn(note->bubble(), at * QTransform::fromTranslate(3, 2)), fresh(at * QTransform::fromTranslate(3, 2))));
        // Within a pixel, and at another scale.
        for (const QTransform& other : {QTransform(1, 0, 0, 1, 20.75, 10.5), QTransform(0.5, 0, 0, 0.5, 20.25, 10)})
            QVERIFY(alike(drawn(note->bubble(), other), fresh(other)));
        // Another colour.
        c.declare(1, TLObjProps::Annotation, QRectF(0, 0, 120, 60)).setProperty(TLObjProps::ColourProperty, QColor(Qt::cyan));
        note->prepareForRefresh(TLObjProps::PropertiesModified);
        const QImage cyan = drawn(note->bubble(), at);
        QVERIFY(!alike(cyan, yellow));
        QVERIFY(alike(cyan, fresh(at)));
    }

    // Where the tail of an attached annotation meets its object, and the side it leaves by.
    void tailMeetsItsObject_data()
    {
        QTest::addColumn<unsigned>("type");
        QTest::addColumn<QRectF>("object");
        QTest::addColumn<QPointF>("at");
        QTest::addColumn<int>("side");
        QTest::addColumn<QPointF>("end");
        // Level with a transformer and 40 to its right: out through the left edge onto its right edge.
        QTest::newRow("transformer to the left") << 0x40u << QRectF(0, 0, 100, 40) << QPointF(140, 0)
                                                 << int(TLBubbleItem::LeftSide) << QPointF(100, qQNaN());
        // Inside an expanded bookmark, below its banner: up onto the banner's lower edge.
        QTest::newRow("inside an expanded bookmark") << 0x1u << QRectF(0, 0, 600, 400) << QPointF(240, 200)
                                                     << int(TLBubbleItem::TopSide) << QPointF(qQNaN(), 30);
        // Far from the bookmark: onto the bookmark's own edge.
        QTest::newRow("far beside a bookmark") << 0x1u << QRectF(0, 0, 600, 400) << QPointF(800, 180)
                                               << int(TLBubbleItem::LeftSide) << QPointF(600, qQNaN());
    }
    void tailMeetsItsObject()
    {
        QFETCH(unsigned, type);
        QFETCH(QRectF, object);
        QFETCH(QPointF, at);
        QFETCH(int, side);
        QFETCH(QPointF, end);
        Canvas c;
        c.declare(2, type, object);
        c.show(2);
        TLObjPropsRecord& info = c.declare(1, TLObjProps::Annotation, QRectF(at, QSizeF(120, 40)));
        info.setTitle(QStringLiteral("Note"));
        info.setProperty(TLObjProps::AnchorIDProperty, 2ull);
        TLTopLevelGraphicsItem* top = c.show(1);
        TLCommentGraphicsItem* note = c.annotation(top);
        QCOMPARE(note->getAnchorId(), QStringLiteral("2"));
        QCOMPARE(note->bubble()->tailOrientation(), side);
        const QPointF tip = note->bubble()->mapToScene(note->bubble()->tail().p2());
        if (!qIsNaN(end.x()))
            QCOMPARE(tip.x(), end.x());
        if (!qIsNaN(end.y()))
            QCOMPARE(tip.y(), end.y());
        // The tail is part of the bubble's shape.
        QVERIFY(note->bubble()->shape().contains(note->bubble()->tail().pointAt(0.9)));
    }

    // An attached annotation that reaches within a spacer of its object on the side its tail leaves
    // by moves away until it is one spacer clear; a word-wrapped one is not moved sideways.
    // The moves made while the text's box was an estimate are taken back when it is laid out: the
    // annotation ends where its laid-out size puts it, whether the estimate was short or long.
    void attachedAnnotationKeepsOffItsObject_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("wrap");
        QTest::addColumn<bool>("moved");
        QTest::newRow("sized to its text") << QStringLiteral("Close to the transformer") << -1.0 << true;
        QTest::newRow("estimated wider than laid out")
            << QStringLiteral("&lt;&lt;&lt;&lt;&lt;&lt;&lt;&lt;&lt;&lt;&lt;&lt;") << -1.0 << true;
        QTest::newRow("estimated narrower than laid out")
            << QStringLiteral("<span style='font-size:18pt'>Close to it</span>") << -1.0 << true;
        QTest::newRow("word-wrapped") << QStringLiteral("Close to the transformer") << 140.0 << false;
    }
    void attachedAnnotationKeepsOffItsObject()
    {
        QFETCH(QString, text);
        QFETCH(double, wrap);
        QFETCH(bool, moved);
        Canvas c;
        c.declare(2, TLObjProps::Transformer, QRectF(400, 0, 100, 40));
        c.show(2);
        TLObjPropsRecord& info = c.declare(1, TLObjProps::Annotation, QRectF(250, 0, 140, 40));
        info.setTitle(text);
        info.setProperty(TLObjProps::WordWrapWidthProperty, wrap);
        info.setProperty(TLObjProps::AnchorIDProperty, 2ull);
        TLTopLevelGraphicsItem* top = c.show(1);
        TLCommentGraphicsItem* note = c.annotation(top);
        note->resize();
        QVERIFY(!note->textItem()->isMeasured());
        note->makeDetail();
        QVERIFY(note->textItem()->hasRichDocument());
        QCOMPARE(note->bubble()->tailOrientation(), int(TLBubbleItem::RightSide));
        const double right = note->sceneBoundingRect().right();
        if (moved)
            QCOMPARE(right, 400.0 - 40.0);
        else
            QVERIFY(right > 360.0);
        // Laid out from then on: a longer text moves it again, by the laid-out size.
        info.setTitle(text + QStringLiteral(" and more"));
        note->prepareForRefresh(TLObjProps::PropertiesModified);
        if (moved)
            QCOMPARE(note->sceneBoundingRect().right(), 400.0 - 40.0);
    }

    // Opening a workspace lays out the text of the annotations a view is about to paint (and of those
    // near its edge), not of those elsewhere; scrolled to, an annotation is laid out before it is drawn,
    // to the same size however its text was laid out.
    void laidOutWhenFirstPainted()
    {
        canvasfixture::LinkCanvas c;
        const QString text = QStringLiteral("Roads with <b>three</b> lanes<br>count as major");
        TLAnnotationNode* near = c.d.main()->addAnnotation(text);
        near->setLocation(QPointF(100, 150));
        TLAnnotationNode* far = c.d.main()->addAnnotation(text);
        far->setLocation(QPointF(60000, 60000));
        TLAnnotationNode* measured = c.d.main()->addAnnotation(text);
        measured->setLocation(QPointF(-60000, -60000));
        c.settle();
        const auto noteOf = [&c](const TLAnnotationNode* model) {
            return qobject_cast<TLCommentGraphicsItem*>(c.canvas.sceneController()->graphicsItemForID(model->id()));
        };
        TLCommentGraphicsItem* nearNote = noteOf(near);
        TLCommentGraphicsItem* farNote = noteOf(far);
        TLCommentGraphicsItem* measuredNote = noteOf(measured);
        QVERIFY(nearNote && farNote && measuredNote);
        c.canvas.view()->viewport()->repaint();
        QVERIFY(nearNote->hasTextItem() && nearNote->textItem()->hasRichDocument());
        // The others have no text item yet, only an estimate of its box; the text item, once made,
        // starts from the same estimate.
        QVERIFY(!farNote->hasTextItem());
        QVERIFY(!measuredNote->hasTextItem());
        const QRectF estimated = measuredNote->boundingRect();
        QVERIFY(!measuredNote->textItem()->isMeasured());
        QCOMPARE(measuredNote->boundingRect(), estimated);
        QCOMPARE(measuredNote->textRect(), QRectF(measuredNote->mapFromItem(measuredNote->textItem(),
                                                      measuredNote->textItem()->boundingRect()).boundingRect()));

        c.canvas.view()->centerOn(farNote->topLevelCanvasItem());
        c.canvas.view()->viewport()->repaint();
        QVERIFY(farNote->textItem()->hasRichDocument());
        measuredNote->textItem()->measure();
        QVERIFY(!measuredNote->textItem()->hasRichDocument());
        QCOMPARE(farNote->boundingRect(), nearNote->boundingRect());
        QCOMPARE(measuredNote->boundingRect(), nearNote->boundingRect());
    }

    // While a loose annotation is dragged the object under the pointer is its drop target: any point of
    // a transformer, only the banner of an expanded bookmark, any point of a collapsed one; nothing while
    // it is attached or while other objects are selected with it.
    void dropTargetsUnderThePointer()
    {
        Canvas c;
        c.declare(2, TLObjProps::Transformer, QRectF(100, 100, 100, 40));
        TLTopLevelGraphicsItem* transformer = c.show(2);
        c.declare(3, TLObjProps::Bookmark, QRectF(0, 300, 600, 300));
        TLTopLevelGraphicsItem* bookmark = c.show(3);
        c.declare(4, TLObjProps::Bookmark, QRectF(700, 300, 300, 30)).setProperty(TLObjProps::CollapsedProperty, true);
        TLTopLevelGraphicsItem* collapsed = c.show(4);
        c.declare(1, TLObjProps::Annotation, QRectF(-400, 0, 120, 40));
        TLCommentGraphicsItem* note = c.annotation(c.show(1));

        c.moveTo(note, QPointF(150, 120));
        QCOMPARE(note->dropTarget(), transformer);
        QCOMPARE(transformer->highlightStack(), QList<TLObjProps::HighlightType>{TLObjProps::NormalHover});
        c.moveTo(note, QPointF(300, 500));
        QCOMPARE(note->dropTarget(), nullptr);
        QVERIFY(transformer->highlightStack().isEmpty());
        c.moveTo(note, QPointF(300, 315));
        QCOMPARE(note->dropTarget(), bookmark);
        c.moveTo(note, QPointF(850, 315));
        QCOMPARE(note->dropTarget(), collapsed);
        QVERIFY(bookmark->highlightStack().isEmpty());
        c.moveTo(note, QPointF(-1000, -1000));
        QCOMPARE(note->dropTarget(), nullptr);

        transformer->setSelected(true);
        bookmark->setSelected(true);
        c.moveTo(note, QPointF(150, 120));
        QCOMPARE(note->dropTarget(), nullptr);
        c.scene.clearSelection();

        c.declare(1, TLObjProps::Annotation, QRectF(-400, 0, 120, 40)).setProperty(TLObjProps::AnchorIDProperty, 3ull);
        note->prepareForRefresh(TLObjProps::PropertiesModified);
        c.moveTo(note, QPointF(150, 120));
        QCOMPARE(note->dropTarget(), nullptr);
    }

    // Annotation text comes from workspace files: it loads no file or web resource, and a text over a
    // mebibyte is shown cut.
    void textLoadsNothingFromOutside()
    {
        Canvas c;
        TLObjPropsRecord& info = c.declare(1, TLObjProps::Annotation, QRectF(0, 0, 200, 60));
        info.setTitle(QStringLiteral("<p>Look: <img src=\"file:///etc/passwd\"><img src=\"http://example.invalid/x.png\"></p>"));
        TLCommentGraphicsItem* note = c.annotation(c.show(1));
        QTextDocument* document = note->textItem()->document();
        QVERIFY(qobject_cast<TLCanvasTextDocument*>(document));
        document->size();
        QVERIFY(!document->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("file:///etc/passwd"))).isValid());
        QVERIFY(!document->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("http://example.invalid/x.png"))).isValid());
        QVERIFY(!TLCanvasTextDocument::isOwnResource(QUrl(QStringLiteral("file:///etc/passwd"))));
        QVERIFY(TLCanvasTextDocument::isOwnResource(QUrl(QStringLiteral("qrc:/images/x.png"))));

        const QString huge(TLCanvasTextDocument::kMaxTextLength + 1000, QLatin1Char('x'));
        QCOMPARE(TLCanvasTextDocument::shownText(huge).size(), TLCanvasTextDocument::kMaxTextLength);
        QCOMPARE(TLCanvasTextDocument::shownText(QStringLiteral("short")), QStringLiteral("short"));
    }

    // On a connection the tail ends at the annotation's place along it; a place that is no number
    // (missing or NaN) or lies outside the connection points at the middle of its middle segment.
    void tailOnAConnection_data()
    {
        QTest::addColumn<double>("along");
        QTest::newRow("a quarter along") << 0.25;
        QTest::newRow("not a number") << qQNaN();
        QTest::newRow("outside the connection") << 7.0;
    }
    void tailOnAConnection()
    {
        QFETCH(double, along);
        canvasfixture::LinkCanvas c;
        TLAnnotationNode* model = c.d.main()->addAnnotation(QStringLiteral("About this connection"), c.link->id());
        model->setLocation(QPointF(150, 200));
        model->setWordWrap(along);
        c.settle();
        auto* note = qobject_cast<TLCommentGraphicsItem*>(c.canvas.sceneController()->graphicsItemForID(model->id()));
        QVERIFY(note);
        QCOMPARE(note->getAnchorId(), QString::number(c.link->id()));
        const double expected = along >= 0 && along <= 1 ? along : -1.0;
        const QPointF tip = note->bubble()->mapToScene(note->bubble()->tail().p2());
        const QPointF onLink = c.item()->mapToScene(c.item()->anchorPoint(expected));
        QVERIFY2(QLineF(tip, onLink).length() < 0.01, qPrintable(QStringLiteral("%1,%2").arg(tip.x()).arg(tip.y())));
    }

    // An anchor naming an object that has no item leaves the annotation loose; the anchor's item going
    // away leaves it loose too.
    void anchorWithoutItemLeavesItLoose()
    {
        Canvas c;
        c.declare(1, TLObjProps::Annotation, QRectF(0, 0, 200, 60)).setProperty(TLObjProps::AnchorIDProperty, 77ull);
        TLCommentGraphicsItem* note = c.annotation(c.show(1));
        QCOMPARE(note->getAnchorId(), QString());
        QCOMPARE(note->bubble()->tail(), QLineF());

        c.declare(2, TLObjProps::Transformer, QRectF(400, 0, 100, 40));
        TLTopLevelGraphicsItem* transformer = c.show(2);
        c.declare(1, TLObjProps::Annotation, QRectF(0, 0, 200, 60)).setProperty(TLObjProps::AnchorIDProperty, 2ull);
        note->prepareForRefresh(TLObjProps::PropertiesModified);
        QCOMPARE(note->getAnchorId(), QStringLiteral("2"));
        delete transformer;
        QCOMPARE(note->getAnchorId(), QString());
        note->resize();
        QCOMPARE(note->bubble()->tail(), QLineF());
    }
};

ZYV_TEST_MAIN(TestAnnotationItem)
#include "tst_annotationitem.moc"
