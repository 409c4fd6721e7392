#include "zyvtest.h"
#include "zyvtestcatalogue.h"

#include "canvasfixture.h"

#include "canvas/tlcanvas.h"
#include "canvas/tlcanvasscenecontroller.h"
#include "canvas/tlgraphicsscene.h"
#include "canvas/tltoplevelgraphicsitem.h"
#include "wsmodel/tlloopnode.h"
#include "wsmodel/tltransformernode.h"

using namespace canvasfixture;

namespace {

// Answers the tooltip callbacks with the node's name and counts how often it was asked.
class TipDelegate : public CanvasDelegate
{
public:
    int transformerAsked = 0;
    int loopAsked = 0;
    QString transformerNodeTooltip(const TLTransformerNode* node) override
    {
        ++transformerAsked;
        return QStringLiteral("tip of ") + node->name();
    }
    QString transformerNodeErrorTip(const TLTransformerNode* node) override
    {
        return node->errorText().isEmpty() ? QString() : QStringLiteral("[error] ");
    }
    QString loopNodeTooltip(const TLLoopNode* node) override
    {
        ++loopAsked;
        return QStringLiteral("loop ") + node->name();
    }
};

} // namespace

// The canvas asks the document's delegate for a node's tooltip when the tooltip is about to show, never
// while it builds its items; the error banner comes first.
class TestCanvasTooltips : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { zyvtest::loadCatalogue(); }

    void askedWhenAboutToShow()
    {
        TipDelegate delegate;
        TLSuperDoc doc(&delegate);
        TLMainDoc* main = doc.mainDocument();
        TLTransformerNode* sorter = main->addTransformer(QStringLiteral("Sorter"), QStringLiteral("Order"), QPointF(0, 0));
        sorter->setParameterValue(QStringLiteral("SORT_BY"), QStringLiteral("name"));
        TLTransformerNode* missing =
            main->addTransformer(QStringLiteral("NoSuchTransformer"), QStringLiteral("Gone"), QPointF(600, 0));
        TLLoopNode* loop = main->addLoop(QStringLiteral("Again"), QRectF(0, -600, 300, 200));
        TLCanvas canvas(main);
        canvas.resize(1200, 900);
        canvas.show();
        flush(qobject_cast<TLDocCanvasNotifier*>(main->appNotifier()));
        // Building the items asked nothing.
        QCOMPARE(delegate.transformerAsked, 0);
        QCOMPARE(delegate.loopAsked, 0);

        auto* scene = qobject_cast<TLGraphicsScene*>(canvas.scene());
        QVERIFY(scene);
        const auto tipAt = [&](const TLObject* node) {
            TLTopLevelGraphicsItem* top = canvas.sceneController()->topLevelItemForID(node->id());
            return top ? scene->toolTipAt(top->mapToScene(top->bannerRect().center())) : QStringLiteral("no item");
        };
        QCOMPARE(tipAt(sorter), QStringLiteral("tip of Order"));
        QCOMPARE(delegate.transformerAsked, 1);
        QCOMPARE(tipAt(missing), QStringLiteral("[error] tip of Gone"));
        QCOMPARE(tipAt(loop), QStringLiteral("loop Again"));
        QCOMPARE(delegate.loopAsked, 1);
        // Empty canvas shows nothing.
        QCOMPARE(scene->toolTipAt(QPointF(5000, 5000)), QString());
    }
};

ZYV_TEST_MAIN(TestCanvasTooltips)
#include "tst_canvastooltips.moc"
