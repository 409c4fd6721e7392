#include "zyvtest.h"
#include "zyvtestcatalogue.h"

#include "canvasfixture.h"

#include "canvas/tlbookmarkgraphicsitem.h"
#include "canvas/tlbubbleitem.h"
#include "canvas/tlcanvas.h"
#include "canvas/tlcommentgraphicsitem.h"
#include "canvas/tlcanvasscenecontroller.h"
#include "canvas/tlgraphicsscene.h"
#include "canvas/tlgraphicsview.h"
#include "canvas/tllinkcomponentgraphicsitem.h"
#include "canvas/tlportcanvasitem.h"
#include "canvas/tltoplevelgraphicsitem.h"
#include "catalogue/transformermgr.h"
#include "uicore/settingsmanager.h"
#include "widgets/tlsettingsmgr.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlnode.h"
#include "wsmodel/workspaceloader.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <memory>

using namespace canvasfixture;

namespace {

// A workspace file read and shown on a canvas of 1400 by 700, its changes delivered; no canvas (and the
// reader's reason) when it cannot be read.
struct ShownFile
{
    explicit ShownFile(const QString& path)
    {
        WorkspaceLoader loader(d.superDoc.get(), path);
        if (!loader.loadFile(false, false, 0)) {
            error = loader.errorString();
            return;
        }
        canvas = std::make_unique<TLCanvas>(d.main());
        canvas->resize(1400, 700);
        canvas->show();
        flush(d.notifier());
    }

    CanvasDoc d;
    std::unique_ptr<TLCanvas> canvas;
    QString error;
};

} // namespace

// The sample workspace on a shown canvas, in each connection style: every link finds its ports and
// is drawn between them. Each rendering is kept as a PNG under the build folder (screenshots/) so
// that a reviewer can look at it.
class TestSampleRender : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void rendersEveryStyle_data();
    void rendersEveryStyle();
    void transformerMissingFromTheCatalogueDrawsWithItsSavedPorts();
    void bookmarkIsAFrameAndAnnotationABubble();
    void sampleNodesDoNotCoverEachOther();
};

void TestSampleRender::initTestCase()
{
    zyvtest::loadCatalogue();
}

void TestSampleRender::rendersEveryStyle_data()
{
    QTest::addColumn<int>("style");
    QTest::newRow("straight") << 0;
    QTest::newRow("curved") << 1;
    QTest::newRow("orthogonal") << 2;
}

void TestSampleRender::rendersEveryStyle()
{
    QFETCH(int, style);
    ui::core::SettingsManager::instance()->setValue(TLSettingsMgr::kConnectionStyleKey, style);
    QCOMPARE(TLLinkComponentGraphicsItem::connectionStyle(), style);

    ShownFile shown(zyvtest::sourceDir() + QStringLiteral("/tests/common/roads/roads.zqw"));
    QVERIFY2(shown.canvas, qPrintable(shown.error));
    TLCanvas& canvas = *shown.canvas;
    // Framed large enough to read the names.
    canvas.zoomToRect(canvas.scene()->itemsBoundingRect(), 250);
    zyvtest::drainEvents();

    int links = 0;
    for (QGraphicsItem* item : canvas.scene()->items()) {
        auto* link = qobject_cast<TLLinkComponentGraphicsItem*>(item->toGraphicsObject());
        if (!link)
            continue;
        ++links;
        QVERIFY2(link->fromPort() && link->toPort(), qPrintable(link->getZYVId()));
        // The link starts at its output port's attach point and ends at its input port's.
        QCOMPARE(link->mapToScene(link->startPoint()),
                 link->fromPort()->mapToScene(link->fromPort()->linkAttachPoint()));
        QCOMPARE(link->mapToScene(link->endPoint()), link->toPort()->mapToScene(link->toPort()->linkAttachPoint()));
        QVERIFY(link->fromPort()->stemFor(link));
        QVERIFY(!link->shape().isEmpty());
    }
    QVERIFY(links >= 3);

    const QImage image = canvas.view()->viewport()->grab().toImage();
    const QString folder = zyvtest::binDir() + QStringLiteral("/../screenshots");
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(image.save(folder + QStringLiteral("/sample-") + QString::fromLatin1(QTest::currentDataTag())
                       + QStringLiteral(".png")));
}

void TestSampleRender::transformerMissingFromTheCatalogueDrawsWithItsSavedPorts()
{
    QFile file(zyvtest::sourceDir() + QStringLiteral("/tests/common/roads/roads.zqw"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray text = file.readAll();
    text.replace("type=\"Sorter\"", "type=\"NoSuchTransformerAnywhere\"");
    CanvasDoc d;
    WorkspaceLoader loader(d.superDoc.get(), QStringLiteral("missing.zqw"));
    loader.loadFromBuffer(text);
    TLCanvas canvas(d.main());
    canvas.resize(1000, 600);
    canvas.show();
    flush(d.notifier());
    zyvtest::drainEvents();

    TLObjectID id = 0;
    for (TLNode* candidate : d.main()->getNodes(TLObjProps::Transformer))
        if (candidate->name() == QLatin1String("ByLaneKilometres"))
            id = candidate->id();
    TLTopLevelGraphicsItem* node = canvas.sceneController()->topLevelItemForID(id);
    QVERIFY(node);
    const QString nodeId = QString::number(id);
    int ports = 0;
    for (TLComponentGraphicsItem* component : node->componentItems())
        ports += qobject_cast<TLPortCanvasItem*>(component) != nullptr;
    QCOMPARE(ports, 2);
    // Both of its links still find their ports.
    int links = 0;
    for (QGraphicsItem* item : canvas.scene()->items())
        if (auto* link = qobject_cast<TLLinkComponentGraphicsItem*>(item->toGraphicsObject())) {
            QVERIFY(link->fromPort() && link->toPort());
            links += link->getFromNodeId() == nodeId || link->getToNodeId() == nodeId;
        }
    QCOMPARE(links, 2);
}

// The example workspace: its bookmark is a coloured frame whose inside takes no press (it goes to the
// canvas or the nodes inside), and its annotation a bubble pointing at the transformer it explains.
void TestSampleRender::bookmarkIsAFrameAndAnnotationABubble()
{
    ui::core::SettingsManager::instance()->setValue(TLSettingsMgr::kConnectionStyleKey, 1);
    ShownFile shown(zyvtest::sourceDir() + QStringLiteral("/examples/sample.zqw"));
    QVERIFY2(shown.canvas, qPrintable(shown.error));
    TLCanvas& canvas = *shown.canvas;
    canvas.zoomToRect(canvas.scene()->itemsBoundingRect(), 250);
    zyvtest::drainEvents();

    TLBookmarkGraphicsItem* bookmark = nullptr;
    TLCommentGraphicsItem* annotation = nullptr;
    for (QGraphicsItem* item : canvas.scene()->items()) {
        QGraphicsObject* object = item->toGraphicsObject();
        bookmark = bookmark ? bookmark : qobject_cast<TLBookmarkGraphicsItem*>(object);
        annotation = annotation ? annotation : qobject_cast<TLCommentGraphicsItem*>(object);
    }
    QVERIFY(bookmark);
    QVERIFY(annotation);
    // A point inside the frame, below its banner, is not the bookmark's to take.
    const QRectF frame = bookmark->boundingRect();
    const QPointF inside(frame.center().x(), frame.bottom() - 20);
    QVERIFY(!bookmark->allowMoveAt(inside));
    QVERIFY(bookmark->allowMoveAt(bookmark->bannerRect().center()));
    QVERIFY(bookmark->getPaintColors().header.isValid());
    // The annotation's bubble points at its transformer, so it shows no fold.
    QVERIFY(!annotation->getAnchorId().isEmpty());
    QVERIFY(annotation->bubble()->tailOrientation() != TLBubbleItem::NoSide);
    QCOMPARE(annotation->plainText(), QStringLiteral("Roads with three lanes or more count as major; the others are only logged."));

    const QImage image = canvas.view()->viewport()->grab().toImage();
    const QString folder = zyvtest::binDir() + QStringLiteral("/../screenshots");
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(image.save(folder + QStringLiteral("/sample-workspace.png")));
}

// The example workspace as drawn: no node, and no annotation's bubble, lies on another one (the bookmark's
// frame holds nodes, as it should), so that the README's picture and a user's first look show every node.
void TestSampleRender::sampleNodesDoNotCoverEachOther()
{
    ShownFile shown(zyvtest::sourceDir() + QStringLiteral("/examples/sample.zqw"));
    QVERIFY2(shown.canvas, qPrintable(shown.error));
    zyvtest::drainEvents();

    QList<QPair<QString, QRectF>> drawn;
    for (QGraphicsItem* item : shown.canvas->scene()->items()) {
        auto* node = dynamic_cast<TLTopLevelGraphicsItem*>(item);
        if (!node || node->parentItem())
            continue;
        QString name;
        QRectF rect = node->sceneBoundingRect();
        bool frame = false;
        for (TLComponentGraphicsItem* component : node->componentItems()) {
            frame = frame || qobject_cast<TLBookmarkGraphicsItem*>(component) != nullptr;
            if (auto* comment = qobject_cast<TLCommentGraphicsItem*>(component)) {
                // The bubble's body: its tail reaches the transformer it explains, on purpose.
                const TLBubbleItem* bubble = comment->bubble();
                rect = bubble->mapToScene(bubble->bubblePath().subtracted(bubble->tailPath())).boundingRect();
                name = comment->plainText();
            }
        }
        if (name.isEmpty())
            if (TLNode* model = dynamic_cast<TLNode*>(shown.d.main()->objectWithID(node->id())))
                name = model->name();
        if (!frame && !name.isEmpty())
            drawn.append({name, rect});
    }
    QVERIFY(drawn.size() >= 18);
    for (qsizetype i = 0; i < drawn.size(); ++i)
        for (qsizetype j = i + 1; j < drawn.size(); ++j)
            QVERIFY2(!drawn.at(i).second.intersects(drawn.at(j).second),
                     qPrintable(drawn.at(i).first + QStringLiteral(" / ") + drawn.at(j).first));
}

ZYV_TEST_MAIN(TestSampleRender)
#include "tst_samplerender.moc"
