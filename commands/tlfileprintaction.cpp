/*
 * Prints a canvas through a preview dialog. onTriggered() gathers the item lists, puts the
 * selection aside, builds the toolbar and runs the dialog, whose paintRequested signal leads
 * through print() to printPages(), which cuts the scene into pages. The toolbar slots change zoom_
 * or selectedOnly_ and emit updatePreview, which makes the preview paint again. Once the selection
 * is cleared, each way out of onTriggered() has to go through restoreSelection().
 */
#include "commands/tlfileprintaction.h"

#include "actions/tlcanvasactiontargets.h"
#include "canvas/tlcanvas.h"
#include "canvas/tlcanvasscenecontroller.h"
#include "canvas/tlgraphicsscene.h"
#include "commands/qzyvprintpreviewzoomaction.h"
#include "commands/tlcommandcontext.h"
#include "navigator/tlsuperdocview.h"
#include "widgets/qzyvinteraction.h"
#include "widgets/qzyvmessagebox.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlsuperdoc.h"

#include <QApplication>
#include <QGraphicsItem>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QSignalBlocker>
#include <QToolBar>

#include <algorithm>
#include <cmath>

namespace {

// Whether an item shows on the canvas: it and every item above it are shown. The parts of an item
// that is hidden whole (a deleted one kept for an undo) keep their own visible flags.
bool showsInScene(const QGraphicsItem* item)
{
    return item->isVisibleTo(nullptr);
}

} // namespace

TLFilePrintAction::TLFilePrintAction(QObject* parent)
    : QZYVAbstractTriggeredAction(tr("&Print..."), QStringLiteral("FilePrintPreview"), parent)
{
    setShortcuts(QKeySequence::Print);
    setToolTip(TLCanvasActionTargets::withPortableKeys(tr("Print (%0)"), shortcut()));
    setStatusTip(tr("Print out the workspace"));
}

// Defined here because the header only forward-declares QPrinter, and unique_ptr needs the
// complete type to delete it.
TLFilePrintAction::~TLFilePrintAction() = default;

void TLFilePrintAction::updateState()
{
    setEnabled(!tlcommand::startPageShowing(this));
}

void TLFilePrintAction::restoreSelection()
{
    // The guarded pointer turns null if the canvas is destroyed meanwhile; the plain item pointers
    // must then not be touched.
    if (!canvas_)
        return;
    {
        // The selection was only put aside for the picture: the rest of the editor hears nothing of it.
        const QSignalBlocker quiet(canvas_->sceneController());
        for (QGraphicsItem* item : std::as_const(selectedItems_))
            item->setSelected(true);
    }
}

void TLFilePrintAction::onTriggered()
{
    if (!printer_) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // With screen resolution a zoom of 100 percent maps one scene unit to one printer pixel of
        // about screen size.
        printer_ = std::make_unique<QPrinter>(QPrinter::ScreenResolution);
        QApplication::restoreOverrideCursor();
    }
    TLSuperDocView* view = tlcommand::superViewFor(this);
    canvas_ = view ? view->currentCanvas() : nullptr;
    if (!canvas_ || !canvas_->scene())
        return;
    QGraphicsScene* scene = canvas_->scene();
    // Saved before anything is deselected, and the loop below runs over this copy, since
    // deselecting changes the scene's own selection.
    selectedItems_ = scene->selectedItems();
    {
        const QSignalBlocker quiet(canvas_->sceneController());
        for (QGraphicsItem* item : std::as_const(selectedItems_))
            item->setSelected(false);
    }
    // The scene's list includes hidden items. They are tested first to see whether anything shows
    // at all, and dropped further down.
    visibleItems_ = scene->items(Qt::DescendingOrder);
    const bool anyVisible = std::any_of(visibleItems_.cbegin(), visibleItems_.cend(),
                                        [](const QGraphicsItem* item) { return showsInScene(item); });
    if (!anyVisible || canvas_->isBlankCanvasHintVisible()) {
        qzyvmessagebox_optargs::ShowInformation options;
        QZYVMessageBox::showInformation(
            canvas_, QObject::tr("The workspace is empty. Please add items to the workspace before printing."),
            options);
        restoreSelection();
        return;
    }
    TLDoc* doc = canvas_->document();
    const TLSuperDoc* super = doc ? doc->parent() : nullptr;
    // The %1 stays open and printPages() fills it for each page. With path /data/a.zqw and title
    // Main, the third page reads "/data/a.zqw - Main - Page 3".
    headerFormat_ = (super ? super->pathName() : QString()) + QStringLiteral(" - ") + (doc ? doc->title() : QString())
        + tr(" - Page ") + QStringLiteral("%1");
    const auto invisible = [](const QGraphicsItem* item) { return !showsInScene(item); };
    visibleItems_.removeIf(invisible);
    selectedItems_.removeIf(invisible);
    // The printer outlives the dialog, so a range chosen for the last print is still set.
    // printPages() obeys it, and the new preview would show only those pages.
    if (printer_->printRange() == QPrinter::PageRange || printer_->printRange() == QPrinter::CurrentPage)
        printer_->setPrintRange(QPrinter::AllPages);

    QPrintPreviewDialog dialog(printer_.get(), view, Qt::Window);
    auto* bar = dialog.findChild<QToolBar*>();
    preview_ = dialog.findChild<QPrintPreviewWidget*>();
    // Both widgets are internal children of Qt's dialog, found by type. If either is missing, the
    // dialog runs with its own toolbar and only the painting is connected.
    if (bar && preview_) {
        dialog.resize(view->size());
        auto* selectedOnly = new QAction(QIcon(QStringLiteral(":/images/selected_items.svg")), QString(), &dialog);
        selectedOnly->setObjectName(QStringLiteral("PrintSelectedOnly"));
        selectedOnly->setToolTip(tr("Print Selected Only"));
        if (!selectedItems_.isEmpty()) {
            selectedOnly->setCheckable(true);
            // Three selected items start with the entry checked; a single one starts unchecked but
            // can be switched on.
            selectedOnly->setChecked(selectedItems_.size() > 1);
            // onSelectedOnlyToggle() flips the field instead of reading the check mark, so the two
            // must start out equal.
            selectedOnly_ = selectedOnly->isChecked();
        } else {
            selectedOnly->setEnabled(false);
            selectedOnly_ = false;
        }
        connect(selectedOnly, &QAction::triggered, this, &TLFilePrintAction::onSelectedOnlyToggle);
        selectedOnlyAction_ = selectedOnly;

        auto* fit = new QAction(QIcon(QStringLiteral(":/images/fit_to_page.svg")), QString(), &dialog);
        fit->setObjectName(QStringLiteral("PrintFitToPage"));
        fit->setToolTip(tr("Fit to Page"));
        connect(fit, &QAction::triggered, this, &TLFilePrintAction::onFitToPage);

        // Each preview starts again at 60 percent, whatever zoom the last one ended with.
        zoom_ = 60;
        // Owned by the dialog, like the other entries, and destroyed with it; the guarded member
        // pointer is null afterwards.
        zoomAction_ = new QZYVPrintPreviewZoomAction(zoom_, &dialog);
        connect(zoomAction_, &QZYVPrintPreviewZoomAction::valueChanged, this, &TLFilePrintAction::onZoomChanged);

        auto* printNow = new QAction(QIcon(QStringLiteral(":/images/print.svg")), QString(), &dialog);
        printNow->setObjectName(QStringLiteral("PrintNow"));
        printNow->setToolTip(tr("Print"));
        printNow->setShortcuts(QKeySequence::Print);
        connect(printNow, &QAction::triggered, this, &TLFilePrintAction::onPrint);

        // A confirmed print closes the preview. A cancelled one leaves it open, because onPrint()
        // returns before it emits.
        const QMetaObject::Connection closing = connect(this, &TLFilePrintAction::printAccepted, &dialog, &QDialog::close);
        const QMetaObject::Connection refreshing =
            connect(this, &TLFilePrintAction::updatePreview, preview_, &QPrintPreviewWidget::updatePreview);

        // The built-in fit-width, fit-page, zoom-factor and print entries give way to ours: print, then
        // the zoom control and fit to page, then the built-in page controls, then print selected only.
        QList<QAction*> entries = bar->actions();
        if (entries.size() >= 4) {
            // The list shrinks with each take, so the last index is not a position in the original
            // bar. For entries A B C D E F the calls remove A, B and F, and then D out of the
            // remaining C D E.
            bar->removeAction(entries.takeAt(0));
            bar->removeAction(entries.takeAt(0));
            bar->removeAction(entries.takeLast());
            bar->removeAction(entries.takeAt(1));
        }
        QAction* first = bar->actions().value(0);
        // Each entry goes in front of the one before it, so this block reads backwards: the bar
        // ends up with print, separator, zoom, fit, then the remaining built-in entries.
        bar->insertAction(first, fit);
        bar->insertAction(fit, zoomAction_);
        QAction* separator = bar->insertSeparator(zoomAction_);
        bar->insertAction(separator, printNow);
        bar->addSeparator();
        bar->addAction(selectedOnly);

        connect(&dialog, &QPrintPreviewDialog::paintRequested, this, &TLFilePrintAction::print);
        QZYVInteractionRecord request;
        request.title = tr("Print Preview");
        request.text = headerFormat_.arg(1);
        QZYVInteraction::exec(&dialog, request);
        disconnect(closing);
        disconnect(refreshing);
    } else {
        connect(&dialog, &QPrintPreviewDialog::paintRequested, this, &TLFilePrintAction::print);
        QZYVInteraction::exec(&dialog);
    }
    restoreSelection();
}

void TLFilePrintAction::onSelectedOnlyToggle()
{
    selectedOnly_ = !selectedOnly_;
    Q_EMIT updatePreview();
}

// The control answers while it exists; after the preview is gone, zoom_ still holds the last
// value.
int TLFilePrintAction::zoom() const
{
    return zoomAction_ ? zoomAction_->getZoom() : zoom_;
}

void TLFilePrintAction::onZoomChanged(int zoom)
{
    zoom_ = zoom;
    if (zoomAction_) {
        // The control's valueChanged is connected to this slot, so without the blocker setting the
        // zoom could lead back here.
        const QSignalBlocker quiet(zoomAction_);
        zoomAction_->setZoom(zoom);
    }
    Q_EMIT updatePreview();
}

void TLFilePrintAction::onFitToPage()
{
    if (!printer_ || !zoomAction_)
        return;
    QRectF bounds;
    getBoundingRect(bounds);
    // The sizes are divisors below, and an empty area has no fitting zoom.
    if (bounds.width() <= 0 || bounds.height() <= 0)
        return;
    const QRectF page = printer_->pageRect(QPrinter::DevicePixel);
    // The tighter direction wins. For a page of 800 by 1100 with a header of 20 and a drawing of
    // 1000 by 900, width gives 80 and height 120, so the zoom is 80. Rounding down keeps the
    // drawing from spilling onto another page. The header height is the one measured by the last
    // printPages().
    int zoom = int(std::floor(
        std::min(page.width() / bounds.width() * 100, (page.height() - headerHeight_) / bounds.height() * 100)));
    bool accepted = true;
    // Outside the control's range the zoom is held at the nearer limit, and it is applied only if
    // the user accepts the warning; otherwise zoom and preview stay as they were.
    if (zoom < zoomAction_->minZoom()) {
        zoom = zoomAction_->minZoom();
        accepted = QZYVMessageBox::showWarning(canvas_, QObject::tr("The workspace is too large to fit on one page."));
    } else if (zoom > zoomAction_->maxZoom()) {
        zoom = zoomAction_->maxZoom();
        accepted = QZYVMessageBox::showWarning(canvas_, QObject::tr("The workspace is too small to fill one page."));
    }
    if (!accepted)
        return;
    {
        const QSignalBlocker quiet(zoomAction_);
        zoomAction_->setZoom(zoom);
    }
    zoom_ = zoom;
    Q_EMIT updatePreview();
}

void TLFilePrintAction::onPrint()
{
    if (!printer_)
        return;
    // Zero for both means that no range has been set, so the dialog gets 1 to 2 to start from.
    if (printer_->fromPage() == 0 && printer_->toPage() == 0)
        printer_->setFromTo(1, 2);
    const QPageLayout before = printer_->pageLayout();
    QPrintDialog dialog(printer_.get());
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, true);
    if (QZYVInteraction::exec(&dialog) != QDialog::Accepted) {
        // The print dialog works on the same printer as the preview. If the page size differs
        // after a cancel, the pages are cut differently and the preview has to be painted anew.
        if (!printer_->pageLayout().pageSize().isEquivalentTo(before.pageSize()))
            Q_EMIT updatePreview();
        return;
    }
    // This closes the preview, but its widgets live until onTriggered() leaves the block, so
    // printPages() can still ask for the current page.
    Q_EMIT printAccepted();
    QPainter painter;
    if (painter.begin(printer_.get()))
        printPages(painter);
}

void TLFilePrintAction::print(QPrinter* printer)
{
    QPainter painter;
    if (printer && painter.begin(printer))
        printPages(painter);
}

void TLFilePrintAction::getBoundingRect(QRectF& rect) const
{
    // The choice sets the printed area; render() then paints what lies inside that area.
    // onFitToPage() measures the same area.
    const QList<QGraphicsItem*>& items = selectedOnly_ ? selectedItems_ : visibleItems_;
    if (!canvas_ || items.isEmpty())
        return;
    rect = items.first()->sceneBoundingRect();
    for (qsizetype i = 1; i < items.size(); ++i) {
        if (showsInScene(items.at(i)))
            rect = rect.united(items.at(i)->sceneBoundingRect());
    }
}

QList<int> TLFilePrintAction::printPages(QPainter& painter)
{
    QList<int> painted;
    auto* printer = dynamic_cast<QPrinter*>(painter.device());
    QGraphicsScene* scene = canvas_ ? canvas_->scene() : nullptr;
    // A painter on another kind of device, or a canvas that is gone, gives an empty list and
    // paints nothing.
    if (!printer || !scene)
        return painted;
    const QRectF page = printer->pageRect(QPrinter::DevicePixel);
    const double s = zoom() / 100.0;
    if (s <= 0)
        return painted;

    // A from of 0 stands for all pages; the loop below tests for it.
    int from = 0;
    int to = 0;
    if (printer->printRange() == QPrinter::PageRange) {
        from = printer->fromPage();
        to = printer->toPage();
    } else if (printer->printRange() == QPrinter::CurrentPage && preview_) {
        from = to = preview_->currentPage();
    }
    const QRect header = painter.fontMetrics().boundingRect(headerFormat_);
    // QRect's bottom is top plus height minus one, so the added one gives the full height. The
    // member is kept for onFitToPage().
    headerHeight_ = header.bottom() - header.top() + 1;
    const double h = headerHeight_;

    QRectF bounds;
    getBoundingRect(bounds);
    // Width and height of one page in scene units, the height without the header. A page of 800 by
    // 1100 with a header of 20 at 50 percent holds 1600 by 2160 units.
    const double w = page.width() / s;
    const double hs = page.height() / s - h / s;
    // A drawing smaller than the page is centred by half the spare space, in printer pixels: 1000
    // by 1000 units on that page give an x0 of 150 and a y0 of 290. A drawing that fills the
    // height starts right below the header.
    const int y0 = hs > bounds.height() ? int((hs - bounds.height()) * s / 2) : int(h);
    const int x0 = bounds.width() < w ? int((w - bounds.width()) * s / 2) : 0;

    const QBrush background = scene->backgroundBrush();
    // The canvas shares this scene, so the brush has to be put back after the loops; a return in
    // between would leave the canvas white.
    scene->setBackgroundBrush(Qt::white);
    int count = 0;
    bool stop = false;
    if (bounds.height() > 0) {
        for (double y = bounds.top(); !stop && y < bounds.bottom(); y += hs) {
            for (double x = bounds.left(); x < bounds.right(); x += w) {
                // The last column and row are cut to what is left, so the scale stays the same on
                // every page. With a left edge at 0 and a width of 2000 units at 50 percent, the
                // tile at x 1600 is 200 pixels wide, not 800.
                const double targetWidth = x + w > bounds.right() ? (bounds.right() - x) * s : page.width();
                const double targetHeight = y + hs > bounds.bottom() ? (bounds.bottom() - y) * s : page.height() - h;
                if (scene->items(QRectF(x, y, w, hs), Qt::IntersectsItemShape).isEmpty())
                    continue;
                const int n = count + 1;
                if (from == 0 || (from <= n && n <= to)) {
                    // The painter already stands on a first page, so a new one is needed only
                    // between painted pages. For the range 3 to 4, page 3 goes onto that first
                    // sheet.
                    if (!painted.isEmpty())
                        printer->newPage();
                    painter.drawText(QPointF(0, h), headerFormat_.arg(n));
                    if (auto* canvasScene = qobject_cast<TLGraphicsScene*>(scene))
                        canvasScene->makeDetailIn(QRectF(x, y, targetWidth / s, targetHeight / s));
                    scene->render(&painter, QRectF(x0, y0, targetWidth, targetHeight),
                                  QRectF(x, y, targetWidth / s, targetHeight / s), Qt::KeepAspectRatio);
                    painted.append(n);
                } else if (n - 1 >= to && to != 0) {
                    // Past the end of the range nothing more can match, so both loops end. For the
                    // range 2 to 3 this happens at page 4, while page 1 is merely counted.
                    stop = true;
                    break;
                }
                count = n;
            }
        }
    }
    scene->setBackgroundBrush(background);
    return painted;
}

#include "moc_tlfileprintaction.cpp"
