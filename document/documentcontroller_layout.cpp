// Laying out a workspace that comes without places for its nodes.
#include "document/documentcontroller.h"

#include "canvas/tlcanvas.h"
#include "canvas/tldoccanvasnotifier.h"
#include "canvas/tlgraphicsscene.h"
#include "canvas/tlguitheme.h"
#include "log/zyvnotbuilt.h"
#include "widgets/tlsettingsmgr.h"
#include "wsmodel/tlmaindoc.h"

#include <QTimer>

void DocumentController::layoutCanvasNodes(TLMainDoc* doc)
{
    auto* notifier = doc ? qobject_cast<TLDocCanvasNotifier*>(doc->appNotifier()) : nullptr;
    TLCanvas* canvas = notifier && !notifier->canvases().isEmpty() ? notifier->canvases().first() : nullptr;
    if (!canvas)
        return;
    // The rules run when the notifier next delivers (the canvas may not show the nodes yet); the view
    // moves once they ran.
    canvas->layoutNodes();
    notifier->disableUpdates();
    notifier->enableUpdates();
    if (TLSettingsMgr::getAddBookmarkToGenerate() && !doc->recordNodes().isEmpty())
        ZYV_NOT_BUILT("DocumentController::layoutCanvasNodes: the bookmarks around the readers and the writers");
    QTimer::singleShot(0, canvas, [canvas] {
        // The laid-out nodes from their top-left corner, a spacing away from the edges of the view.
        const QRect view = canvas->viewRect();
        const QRectF items = canvas->scene()->tlGraphicsItemsBoundingRect();
        const TLGUITheme* theme = TLGUITheme::instance();
        const QPointF corner(items.left() - theme->horizontalSpacer(), items.top() - theme->verticalSpacer());
        canvas->moveViewport(QRectF(corner, QSizeF(view.width(), view.height())));
    });
}
