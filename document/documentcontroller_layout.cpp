// Laying out a workspace that comes without places for its nodes.
#include "document/documentcontroller.h"
#include "document/layoutbookmarks.h"

#include "canvas/tlcanvas.h"
#include "canvas/tlcanvasscenecontroller.h"
#include "canvas/tldoccanvasnotifier.h"
#include "canvas/tlgraphicsitem.h"
#include "canvas/tlgraphicsscene.h"
#include "canvas/tlguitheme.h"
#include "uicore/localizer.h"
#include "uicore/settingsmanager.h"
#include "widgets/tlsettingsmgr.h"
#include "wsmodel/recordnodemgr.h"
#include "wsmodel/tlbookmarknode.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlrecordnode.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <limits>

namespace doccontroller {

// Picks by falling priority: an entry with the exact Reader/Writer name, then one whose name
// contains reader or writer, then the flagged entry nearest to the default colour, and last the
// default colour itself without a name.
ui::core::PaletteColor layoutBookmarkPaletteEntry(const QList<ui::core::PaletteColor>& palette,
                                                  const ui::core::Colour<int>& defaultColour, bool darkMode)
{
    ui::core::PaletteColor chosen{true, QString(), defaultColour, defaultColour};
    const QColor target = defaultColour.toQColor();
    const QString readerWriter = ui::core::Localizer::localize(QStringLiteral("Reader/Writers"), QString());
    const QStringList words{QStringLiteral("reader"), QStringLiteral("writer"),
                            ui::core::Localizer::localize(QStringLiteral("reader"), QString()),
                            ui::core::Localizer::localize(QStringLiteral("writer"), QString())};
    bool named = false;
    double best = std::numeric_limits<double>::max();
    for (const ui::core::PaletteColor& entry : palette) {
        // Ends the search even when an earlier entry was already chosen by a word in its name.
        if (entry.name == QLatin1String("Reader/Writer") || entry.name == readerWriter)
            return entry;
        if (std::any_of(words.cbegin(), words.cend(),
                        [&entry](const QString& word) { return entry.name.contains(word, Qt::CaseInsensitive); })) {
            // A later match by word replaces an earlier one, and from then on colours are no
            // longer compared.
            chosen = entry;
            named = true;
            continue;
        }
        if (named || !entry.flag)
            continue;
        const QColor colour = entry.modeColour(darkMode).toQColor();
        if (!colour.isValid())
            continue;
        const double dr = colour.red() - target.red();
        const double dg = colour.green() - target.green();
        const double db = colour.blue() - target.blue();
        // The square root is left out because only the order counts. Against the target 213, 183,
        // 148 the colour 203, 183, 148 gives 100 and 213, 163, 148 gives 400, so the first wins.
        // On a tie the earlier entry stays.
        const double distance = dr * dr + dg * dg + db * db;
        if (distance < best) {
            best = distance;
            chosen = entry;
        }
    }
    return chosen;
}

void delegateHelperGenerateBookmarkForNodes(TLCanvas* canvas, bool readers, const ui::core::Colour<int>& defaultColour,
                                            const QList<TLNode*>& nodes)
{
    if (!canvas || nodes.isEmpty())
        return;
    const bool darkMode = ui::core::SettingsManager::darkMode_;
    const ui::core::PaletteColor entry =
        layoutBookmarkPaletteEntry(ui::core::SettingsManager::getDefaultBookmarkPalette(), defaultColour, darkMode);
    TLCanvasSceneController* controller = canvas->sceneController();
    bool any = false;
    double left = 0, top = 0, right = 0, bottom = 0;
    for (TLNode* node : nodes) {
        // Without a controller no node has an item, any stays false and the method returns before
        // the controller is used further down. Nodes that the scene does not show yet are left out
        // of the box.
        TLGraphicsItem* item = controller ? controller->graphicsItemForID(node->id()) : nullptr;
        if (!item)
            continue;
        const QPointF at = node->location();
        const QRectF rect = item->boundingRect();
        // Node locations are top-left corners with y growing upwards, so top takes the maximum and
        // bottom is y less the height. Nodes of 80 by 30 at (100, 50) and (200, 0) give left 100,
        // right 280, top 50 and bottom -30.
        left = any ? std::min(left, at.x()) : at.x();
        top = any ? std::max(top, at.y()) : at.y();
        right = any ? std::max(right, at.x() + rect.width()) : at.x() + rect.width();
        bottom = any ? std::min(bottom, at.y() - rect.height()) : at.y() - rect.height();
        any = true;
    }
    if (!any)
        return;
    const TLGUITheme* theme = controller->theme();
    // A component margin of 5 gives 25.
    const double m = std::trunc(2 * theme->componentMargin(TLObjProps::Bookmark) + 15);
    const double x = readers ? left - 35 - m : left - m - 30;
    const double y = top + theme->bannerHeight(TLObjProps::Bookmark) + m;
    // The area hangs down from its top edge, so the height is y less the lowered bottom. For
    // readers in the box above, with m 25 and a banner of 20, x is 40 and y is 95, which makes the
    // area 265 wide and 150 high.
    const QRectF area(QPointF(x, y), QSizeF(right + m - x, y - (bottom - m)));
    TLDoc* doc = canvas->document();
    TLBookmarkNode* bookmark =
        doc->addBookmark(readers ? QCoreApplication::translate("DocumentController", "Reader Feature Types")
                                 : QCoreApplication::translate("DocumentController", "Writer Feature Types"),
                         area);
    bookmark->setSticky(true);
    bookmark->setColour(entry.modeColour(darkMode), entry.name);
    bookmark->updateContents();
}

} // namespace doccontroller

// Does nothing without a canvas; with several, the first one of the notifier is laid out.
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
    const bool bookmarks = TLSettingsMgr::getAddBookmarkToGenerate();
    // The canvas is the timer's context, so the call is dropped if the canvas is destroyed before
    // the event loop gets to it. The setting is captured by value as it was when the layout was
    // requested.
    QTimer::singleShot(0, canvas, [canvas, bookmarks] {
        // Once the canvas shows the laid-out nodes: a bookmark around the readers' feature types and one
        // around the writers'.
        if (bookmarks) {
            QList<TLNode*> readers;
            QList<TLNode*> writers;
            if (auto* main = dynamic_cast<TLMainDoc*>(canvas->document()))
                for (TLRecordNode* featureType : main->recordNodeMgr()->getList())
                    (featureType->isSourceNode() ? readers : writers).append(featureType);
            // One change of the first of them lets the canvas deliver the laid-out places first.
            if (TLNode* first = !readers.isEmpty() ? readers.first() : writers.value(0, nullptr)) {
                first->notifyOfChange(TLObjProps::Modifications(1));
                // The bookmark helper measures items and locations, so the pending changes have to
                // be handled before it runs. Other waiting events are handled here as well.
                QCoreApplication::processEvents();
            }
            const ui::core::Colour<int> defaultColour(213, 183, 148, 255);
            doccontroller::delegateHelperGenerateBookmarkForNodes(canvas, true, defaultColour, readers);
            doccontroller::delegateHelperGenerateBookmarkForNodes(canvas, false, defaultColour, writers);
        }
        // The laid-out nodes from their top-left corner, a spacing away from the edges of the view.
        const QRect view = canvas->viewRect();
        // Measured after the bookmarks were added, not before, as they reach beyond the nodes they
        // surround.
        const QRectF items = canvas->scene()->tlGraphicsItemsBoundingRect();
        const TLGUITheme* theme = TLGUITheme::instance();
        const QPointF corner(items.left() - theme->horizontalSpacer(), items.top() - theme->verticalSpacer());
        // The size passed is the view's own, so only the corner is chosen here.
        canvas->moveViewport(QRectF(corner, QSizeF(view.width(), view.height())));
    });
}
