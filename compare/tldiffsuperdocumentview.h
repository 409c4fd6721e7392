// The graphical half of a comparison tab: the split view of the two sides and the actions of the
// comparison tool bars (swap, navigators, synchronised navigation, resolved, help, filter). It
// passes the split view's signals on and routes the summary's requests back into it.
#pragma once

#include "compare/superdocumentdiff.h"
#include "compare/tldiffviewtypes.h"

#include <QHash>
#include <QList>
#include <QSizePolicy>
#include <QWidget>

class QStackedWidget;
class QZYVDialog;
class TLCanvas;
class TLDiffFilterAction;
class TLDiffHelpAction;
class TLDiffOpenNavigatorAction;
class TLDiffResolvedAction;
class TLDiffSplitSuperDocView;
class TLDiffSwapWorkspacesAction;
class TLDiffSyncNavigationAction;
class TLDoc;
class TLFeatLink;
class TLSuperDoc;

class TLDiffSuperDocumentView : public QWidget
{
    Q_OBJECT

public:
    // The filter dialog goes to the filter action. leftReadOnly and threeWay are passed on to the
    // split view, and threeWay also disables swapping; showResolved decides whether the resolved
    // action is put on the canvas bar.
    TLDiffSuperDocumentView(TLSuperDoc* before, TLSuperDoc* after,
                            const ui::wksp::diff::SuperDocumentDiff& comparison, QZYVDialog* filterDialog,
                            bool leftReadOnly, bool threeWay, bool showResolved, QWidget* parent);
    ~TLDiffSuperDocumentView() override;

    // Null unless the split view is the stack's current page, so test the result.
    TLDoc* activeDoc() const;
    // Does not depend on which page the stack shows.
    TLCanvas* currentCanvas() const;
    void setActiveDoc(const QString& title);
    void setHeaderTitle(const QString& left, const QString& right);
    const QHash<TLObjPersistentID, TLObjPersistentID>& deletedNodeIdMap() const;
    void configureSizePolicies(const QList<QSizePolicy>& policies);
    // The canvas that shows the link: the left side's, else the right side's; null when neither has it.
    TLCanvas* canvas(TLFeatLink* link) const;

    TLSuperDoc* beforeSuperDoc() const { return before_; }
    TLSuperDoc* afterSuperDoc() const { return after_; }
    TLDiffSplitSuperDocView* splitView() const { return splitView_; }
    TLDiffSwapWorkspacesAction* swapAction() const { return swapAction_; }
    TLDiffResolvedAction* resolvedAction() const { return resolvedAction_; }
    TLDiffHelpAction* helpAction() const { return helpAction_; }
    TLDiffOpenNavigatorAction* navigatorAction() const { return navigatorAction_; }
    TLDiffSyncNavigationAction* syncAction() const { return syncAction_; }
    TLDiffFilterAction* filterAction() const { return filterAction_; }

public Q_SLOTS:
    // Has no effect while the split view is not the current page.
    void onSelectionChanged(const TLObjPersistentIDList& selected, const TLObjPersistentIDList& deselected,
                            bool zoomToSelection);
    void onFilteredObjectsChanged(const TLObjPersistentIDList& filtered, const TLObjPersistentIDList& unfiltered);
    // Forwarded whichever page is current, unlike the two slots above.
    void onUpdateTotalCount(int totalCount, int filteredCount);

Q_SIGNALS:
    void showPropertyView(TLObjPersistentID persistentId, const TLDoc* doc);
    void canvasSelectionChanged(TLObjPersistentIDSet select, TLObjPersistentIDSet deselect, const TLDoc* doc,
                                bool clearAllSelection);
    void activeDocChanged(TLDoc* activeDoc);
    void comparisonDocsChanged(QString beforePath, QString afterPath);
    void confirmResolved();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Needs the stack and the swap, synchronisation and navigator actions to exist already;
    // returns at once if a split view is present.
    void createSplitView(bool leftReadOnly, bool threeWay);
    void createHeaderToolbar();
    // Fills a bar owned by the split view, so it must follow createSplitView(). The order of its
    // calls is the order on the bar.
    void createCanvasToolbar(bool showResolved);
    bool splitViewIsCurrent() const;

    // Plain pointers that this class does not delete; they are also passed to the split view.
    TLSuperDoc* before_;
    TLSuperDoc* after_;
    // Kept as a reference and shared with the split view, so the comparison must outlive this
    // widget.
    const ui::wksp::diff::SuperDocumentDiff& comparison_;
    // Set during construction and not replaced afterwards; several methods use it without a null
    // test.
    TLDiffSplitSuperDocView* splitView_ = nullptr;
    QStackedWidget* stack_ = nullptr;
    // Becomes true at the first show event, which links the two sides; later shows leave them as
    // they are.
    bool shown_ = false;
    // All the actions have this widget as parent and exist even when they are not placed on a bar.
    TLDiffSwapWorkspacesAction* swapAction_ = nullptr;
    TLDiffResolvedAction* resolvedAction_ = nullptr;
    TLDiffHelpAction* helpAction_ = nullptr;
    TLDiffOpenNavigatorAction* navigatorAction_ = nullptr;
    TLDiffSyncNavigationAction* syncAction_ = nullptr;
    TLDiffFilterAction* filterAction_ = nullptr;
};
