/*
 * Turns a stored configuration into comparison tabs: index 0 sets left against right, and a
 * three-way merge adds base against left at 1 and base against right at 2. For each tab, show goes
 * through addView, which refreshes a view already there or creates one. Around a new comparison,
 * the current tab index and the current view's state can be saved and put back, each saved value
 * being used once. Closing a tab closes the active document, not that tab alone.
 */
#include "compare/tldifftabwidget.h"

#include "app/tlapp.h"
#include "compare/tldiffview.h"
#include "document/documentcontroller.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"

#include <QTabBar>

#include <utility>

TLDiffTabWidget::TLDiffTabWidget(QWidget* parent) : QZYVTabWidget(false, parent)
{
    setObjectName(QStringLiteral("CompareTabView"));
    setTabsClosable(true);
    tabBar()->setFocusPolicy(Qt::NoFocus);
    tabBar()->setElideMode(Qt::ElideRight);
    connect(this, &QTabWidget::tabCloseRequested, this, &TLDiffTabWidget::onTabCloseRequested);
}

TLDiffTabWidget::~TLDiffTabWidget() = default;

void TLDiffTabWidget::setConfig(const Config& config)
{
    // Config has reference members and so cannot be assigned; the old one is destroyed and a new
    // one built in its place. The documents and comparisons it refers to must live as long as it
    // is used, while the titles are copies.
    config_.reset();
    config_.emplace(config);
}

void TLDiffTabWidget::setConfig(TLSuperDoc& leftSuperDoc, TLSuperDoc& rightSuperDoc, const QString& leftTitle,
                                const QString& rightTitle, const QString& leftPropertyTitle,
                                const QString& rightPropertyTitle, const SuperDocumentDiff& leftToRight,
                                std::optional<std::reference_wrapper<TLSuperDoc>> baseSuperDoc,
                                const std::optional<QString>& baseTitle,
                                const std::optional<QString>& basePropertyTitle,
                                const std::optional<SuperDocumentDiff>& baseToLeft,
                                const std::optional<SuperDocumentDiff>& baseToRight, bool useDefaultTabTitle)
{
    // The optional comparisons are bound by reference, so the caller's optional objects themselves
    // must stay alive, not only their contents.
    setConfig(Config{leftSuperDoc, leftTitle, leftPropertyTitle, rightSuperDoc, rightTitle, rightPropertyTitle,
                     leftToRight, baseSuperDoc, baseTitle, basePropertyTitle, baseToLeft, baseToRight,
                     useDefaultTabTitle});
}

void TLDiffTabWidget::show()
{
    if (!config_)
        return;
    const Config& c = *config_;
    // Both base comparisons are needed for a three-way merge; with just one of them, only tab 0 is
    // built.
    const bool threeWay = c.baseToRight.has_value() && c.baseToLeft.has_value();
    // In tab 0 the left side stays editable, and the resolved state is shown only in a three-way
    // merge. Tabs from an earlier call are not removed here; that is the work of deleteTabs.
    addView(c.leftSuperDoc, c.rightSuperDoc, c.leftTitle, c.rightTitle, c.leftPropertyTitle, c.rightPropertyTitle,
            c.leftToRight, false, threeWay, threeWay, 0, c.useDefaultTabTitle);
    if (!threeWay || !c.baseSuperDoc)
        return;
    TLSuperDoc& base = c.baseSuperDoc->get();
    const QString baseTitle = c.baseTitle.value_or(QString());
    const QString basePropertyTitle = c.basePropertyTitle.value_or(QString());
    // The base is the read-only first side in both further tabs. They are added in index order,
    // because insertTab appends when the index lies beyond the end. They take the titled form of
    // the tab text even if tab 0 uses the default one.
    addView(base, c.leftSuperDoc, baseTitle, c.leftTitle, basePropertyTitle, c.leftPropertyTitle, *c.baseToLeft, true,
            true, true, 1, false);
    addView(base, c.rightSuperDoc, baseTitle, c.rightTitle, basePropertyTitle, c.rightPropertyTitle, *c.baseToRight,
            true, true, true, 2, false);
}

void TLDiffTabWidget::addView(TLSuperDoc& first, TLSuperDoc& second, const QString& firstTitle,
                              const QString& secondTitle, const QString& firstPropertyTitle,
                              const QString& secondPropertyTitle, const SuperDocumentDiff& comparison,
                              bool leftReadOnly, bool threeWay, bool showResolved, int index, bool useDefaultTabTitle)
{
    // An existing view is refreshed in place, which keeps its tab and its connections. Null means
    // that no comparison view is at that index, and a new one is inserted.
    TLDiffView* view = updateDiffView(first, second, firstPropertyTitle, secondPropertyTitle, comparison,
                                      leftReadOnly, threeWay, showResolved, index);
    if (!view)
        view = addDiffView(first, second, firstTitle, secondTitle, firstPropertyTitle, secondPropertyTitle,
                           comparison, leftReadOnly, threeWay, showResolved, index, useDefaultTabTitle);
    // Titles are set after either path, because a refresh replaces the part of the view that shows
    // them.
    view->setHeaderTitles(firstTitle, secondTitle);
}

TLDiffView* TLDiffTabWidget::addDiffView(TLSuperDoc& first, TLSuperDoc& second, const QString& firstTitle,
                                         const QString& secondTitle, const QString& firstPropertyTitle,
                                         const QString& secondPropertyTitle, const SuperDocumentDiff& comparison,
                                         bool leftReadOnly, bool threeWay, bool showResolved, int index,
                                         bool useDefaultTabTitle)
{
    auto* view = new TLDiffView(first, second, firstPropertyTitle, secondPropertyTitle, comparison, leftReadOnly,
                                threeWay, showResolved, nullptr);
    // Connected once, at creation. The view object survives a refresh, so connecting again in
    // updateDiffView would deliver each signal twice.
    connect(view, &TLDiffView::comparisonDocsChanged, this, &TLDiffTabWidget::comparisonDocsChanged);
    connect(view, &TLDiffView::confirmResolved, this, &TLDiffTabWidget::confirmResolved);
    view->setAutoFillBackground(true);
    QString text;
    if (useDefaultTabTitle) {
        text = tr("Compare");
    } else {
        const QString modified = first.operationStack().isModified() ? QStringLiteral("*") : QString();
        // The three-argument arg fills all places in one pass, so a percent sign in a title is not
        // taken for a place marker. A modified first document a.x against b.x gives "*a.x vs.
        // b.x".
        text = tr("%1%2 vs. %3").arg(modified, firstTitle, secondTitle);
    }
    // The view was created without a parent; insertTab makes the tab widget its owner.
    insertTab(index, view, text);
    return view;
}

TLDiffView* TLDiffTabWidget::updateDiffView(TLSuperDoc& first, TLSuperDoc& second, const QString& firstPropertyTitle,
                                            const QString& secondPropertyTitle, const SuperDocumentDiff& comparison,
                                            bool leftReadOnly, bool threeWay, bool showResolved, int index)
{
    TLDiffView* view = diffView(index);
    if (view)
        view->populateViews(first, second, firstPropertyTitle, secondPropertyTitle, comparison, leftReadOnly,
                            threeWay, showResolved);
    return view;
}

void TLDiffTabWidget::deleteTabs()
{
    // Going from the last tab down keeps the remaining indexes valid. removeTab only takes the
    // page out, so it is deleted separately.
    for (int i = count() - 1; i >= 0; --i) {
        QWidget* page = widget(i);
        removeTab(i);
        delete page;
    }
}

TLDiffView* TLDiffTabWidget::currentView() const
{
    return diffView(currentIndex());
}

TLDiffView* TLDiffTabWidget::diffView(int tabIndex) const
{
    if (tabIndex < 0 || tabIndex >= count())
        return nullptr;
    // Null also when the page at this index is not a TLDiffView.
    return qobject_cast<TLDiffView*>(widget(tabIndex));
}

void TLDiffTabWidget::setActiveTabDuringRecompare()
{
    tabToRestore_ = currentIndex();
}

void TLDiffTabWidget::restoreActiveTabDuringRecompare()
{
    // With no tabs the saved index was -1, and there may be fewer tabs now; in both cases the
    // current tab is left alone.
    if (tabToRestore_ && *tabToRestore_ >= 0 && *tabToRestore_ < count())
        setCurrentIndex(*tabToRestore_);
    tabToRestore_.reset();
}

void TLDiffTabWidget::saveViewState(bool exchangeSides)
{
    TLDiffView* view = currentView();
    // Without a current view, a state saved earlier is kept.
    if (!view)
        return;
    savedViewState_ = view->saveLastView();
    // Only the selections belong to a side here; the document title, scroll position and tool bar
    // states stay as saved.
    if (exchangeSides)
        std::swap(savedViewState_->leftSelection, savedViewState_->rightSelection);
}

void TLDiffTabWidget::restoreViewState()
{
    // The state goes to whichever view is current now, so the active tab has to be restored before
    // this call. It is dropped afterwards even if there was no view to take it.
    if (savedViewState_) {
        if (TLDiffView* view = currentView())
            view->restoreLastView(*savedViewState_);
    }
    savedViewState_.reset();
}

void TLDiffTabWidget::onTabCloseRequested(int tabIndex)
{
    if (tabIndex < 0 || tabIndex >= count() || !TLApp::instance_ || !TLApp::instance_->isDocumentReady())
        return;
    if (DocumentController* controller = TLApp::instance_->activeController())
        controller->closeDocument(false);
}

#include "moc_tldifftabwidget.cpp"
