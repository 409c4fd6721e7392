/*
 * Shows one side of a comparison as tabs, one diff canvas per document, and lets canvases outlive
 * the view that made them. releaseCanvases() takes them out of an old view, adoptCanvases() gives
 * them to a new one, and createCanvas() draws on that pool before building afresh. A canvas in the
 * pool has no parent widget, so the view holding the pool must delete what it does not use.
 */
#include "compare/tldiffsuperdocview.h"

#include "compare/tldiffblankcanvas.h"
#include "compare/tldiffcanvas.h"
#include "compare/tldifftabbar.h"
#include "resources/qzyvthemesettings.h"

#include <QResizeEvent>
#include <QSignalBlocker>
#include <QTabBar>

TLDiffSuperDocView::TLDiffSuperDocView(TLSuperDoc* superDoc, const ui::wksp::diff::SuperDocumentDiff& comparison,
                                       bool readOnly, QWidget* parent)
    : TLSuperDocView(false, superDoc, readOnly, parent), comparison_(comparison), readOnly_(readOnly)
{
    tabBar_ = new TLDiffTabBar(comparison, this);
    tabBar_->setExpanding(false);
    // QTabWidget requires its tab bar to be set before tabs are added, hence the place in the
    // constructor.
    setTabBar(tabBar_);
    connect(this, &QTabWidget::currentChanged, this, &TLDiffSuperDocView::removeBlankCanvas);
}

TLDiffSuperDocView::~TLDiffSuperDocView()
{
    // Canvases left in the pool have no parent to delete them. A QPointer whose canvas is already
    // gone reads null, and deleting null does nothing.
    for (const QPointer<TLDiffCanvas>& canvas : std::as_const(adopted_))
        delete canvas.data();
}

TLDiffSuperDocView::CanvasPool TLDiffSuperDocView::releaseCanvases()
{
    CanvasPool released;
    connectDelegate(false);
    // Removing tabs changes the current index; blocking this view's signals keeps
    // removeBlankCanvas() from running in the middle of the loop.
    const QSignalBlocker quiet(this);
    // Counts down so that a removal does not shift tabs still to be visited: with three tabs,
    // removing 2 leaves 0 and 1 in place.
    for (int i = count() - 1; i >= 0; --i) {
        auto* canvas = qobject_cast<TLDiffCanvas*>(widget(i));
        if (!canvas || !canvas->document())
            continue;
        removeTab(i);
        disconnect(canvas, nullptr, this, nullptr);
        // Ownership passes to the caller with the returned pool.
        canvas->setParent(nullptr);
        released.insert(canvas->document(), canvas);
    }
    return released;
}

void TLDiffSuperDocView::adoptCanvases(CanvasPool canvases)
{
    // Leftovers of an earlier pool are deleted before the new one replaces them.
    for (const QPointer<TLDiffCanvas>& canvas : std::as_const(adopted_))
        delete canvas.data();
    adopted_ = std::move(canvases);
}

TLCanvas* TLDiffSuperDocView::createCanvas(TLDoc* doc)
{
    if (const auto found = adopted_.find(doc); found != adopted_.end()) {
        TLDiffCanvas* reused = found.value().data();
        // Taken out of the pool before the test, so that the canvas has one owner whether it is
        // reused or deleted below.
        adopted_.erase(found);
        if (reused && reused->document() == doc && reused->reuseFor(comparison_)) {
            reused->setParent(this);
            // releaseCanvases() cut the connections to the former view, so a reused canvas has to
            // be connected to this one.
            connect(reused, qOverload<TLObjPersistentID, const TLDoc*>(&TLDiffCanvas::showPropertyView), this,
                    &TLDiffSuperDocView::showPropertyView);
            return reused;
        }
        delete reused;
    }
    auto* canvas = new TLDiffCanvas(comparison_, doc, this);
    // Attaches the document only if the constructor has not already done so.
    if (canvas->document() != doc)
        canvas->attachDocument(doc);
    connect(canvas, qOverload<TLObjPersistentID, const TLDoc*>(&TLDiffCanvas::showPropertyView), this,
            &TLDiffSuperDocView::showPropertyView);
    return canvas;
}

void TLDiffSuperDocView::addBlankCanvas(const QString& title)
{
    if (blankIndex_ >= 0)
        return;
    auto* blank = new TLDiffBlankCanvas(title, this);
    blankIndex_ = addTab(blank, blank->title());
    setCurrentIndex(blankIndex_);
}

void TLDiffSuperDocView::removeBlankCanvas(int index)
{
    if (blankIndex_ <= 0 || index == blankIndex_)
        return;
    // Fetched before removeTab(), after which the index may name another page. removeTab() does
    // not delete the page, so that is done separately.
    QWidget* blank = widget(blankIndex_);
    removeTab(blankIndex_);
    blankIndex_ = -1;
    if (blank)
        blank->deleteLater();
}

void TLDiffSuperDocView::setActiveDoc(const QString& title)
{
    // No match leaves the current tab alone; if several tabs share the title, the last one ends up
    // current.
    for (int i = 0; i < count(); ++i)
        if (documentTitle(i) == title)
            setCurrentIndex(i);
}

void TLDiffSuperDocView::styleBackground(bool editable)
{
    QZYVThemeSettings* theme = QZYVThemeSettings::instance();
    if (!theme)
        return;
    const QColor colour = theme
                              ->themeValue(editable ? QStringLiteral("diffEditableCanvasBackgroundColour")
                                                    : QStringLiteral("diffReadOnlyCanvasBackgroundColour"))
                              .toQColor();
    setCanvasBackground(QBrush(colour, Qt::SolidPattern));
}

void TLDiffSuperDocView::resizeEvent(QResizeEvent* event)
{
    // Stretches the tab bar across the full width of the view, while setExpanding(false) keeps the
    // tabs themselves from being stretched.
    tabBar_->setMinimumWidth(event->size().width());
    TLSuperDocView::resizeEvent(event);
}

void TLDiffSuperDocView::showEvent(QShowEvent* event)
{
    TLSuperDocView::showEvent(event);
    styleBackground(!readOnly_);
    if (readOnly_)
        toggleReadOnly();
}

#include "moc_tldiffsuperdocview.cpp"
