// The two sides of a comparison next to each other: per side a header over the side's document
// tabs, with the column of the two vertical tool bars between them. It reports the active
// document and canvas selections of the sides as persistent identifiers, selects what the summary
// chose on both sides, and keeps the left side's current document shown on the right as well.
#pragma once

#include "compare/superdocumentdiff.h"
#include "compare/tldiffviewtypes.h"

#include <QHash>
#include <QWidget>

class QLayout;
class TLCanvas;
class TLDiffHeader;
class TLDiffSuperDocView;
class TLDiffToolBar;
class TLDoc;
class TLSuperDoc;

class TLDiffSplitSuperDocView : public QWidget
{
    Q_OBJECT

public:
    TLDiffSplitSuperDocView(TLSuperDoc* before, TLSuperDoc* after,
                            const ui::wksp::diff::SuperDocumentDiff& comparison, bool leftReadOnly, bool threeWay,
                            QWidget* parent);
    ~TLDiffSplitSuperDocView() override;

    TLDoc* activeDoc() const;
    TLCanvas* currentCanvas() const;
    void updateTotalChanges(int totalCount, int shownCount) const;
    void setActiveDoc(const QString& title);
    void zoomCanvasesToSelectionsRect(const QString& title);

    TLDiffSuperDocView* leftView() const { return leftView_; }
    TLDiffSuperDocView* rightView() const { return rightView_; }
    TLDiffHeader* leftHeader() const { return leftHeader_; }
    TLDiffHeader* rightHeader() const { return rightHeader_; }
    TLDiffToolBar* headerToolBar() const { return headerToolBar_; }
    TLDiffToolBar* canvasToolBar() const { return canvasToolBar_; }
    const QHash<TLObjPersistentID, TLObjPersistentID>& deletedNodeIdMap() const { return deletedNodeIdMap_; }
    bool isNavigationSynchronised() const { return syncNavigation_; }
    // Hands both sides' canvases to the split view rebuilt for a re-comparison of the same documents;
    // this view stops watching them.
    void passCanvasesTo(TLDiffSplitSuperDocView& rebuilt);

public Q_SLOTS:
    void onSelectionChanged(const TLObjPersistentIDList& selected, const TLObjPersistentIDList& deselected,
                            bool zoomToSelection);
    void onSyncNavigationChanged(bool syncNav);
    void onFilteredObjectsChanged(const TLObjPersistentIDList& filtered, const TLObjPersistentIDList& unfiltered);

Q_SIGNALS:
    void showPropertyView(TLObjPersistentID persistentId, const TLDoc* doc);
    void canvasSelectionChanged(TLObjPersistentIDSet select, TLObjPersistentIDSet deselect, const TLDoc* doc,
                                bool clearAllSelection);
    void activeDocChanged(TLDoc* activeDoc);
    void comparisonDocsChanged(QString beforePath, QString afterPath);

private:
    QLayout* createViewLayout(TLDiffHeader* header, QWidget* tabView) const;
    void onLeftTabChanged();
    void onRightTabChanged();
    // Reports a canvas's selection change as the identifiers newly selected and deselected.
    void reportSelection(TLCanvas* canvas);
    void watchCanvas(TLCanvas* canvas);

    TLDiffSuperDocView* leftView_ = nullptr;
    TLDiffSuperDocView* rightView_ = nullptr;
    TLDiffHeader* leftHeader_ = nullptr;
    TLDiffHeader* rightHeader_ = nullptr;
    TLDiffToolBar* headerToolBar_ = nullptr;
    TLDiffToolBar* canvasToolBar_ = nullptr;
    QHash<TLObjPersistentID, TLObjPersistentID> deletedNodeIdMap_;
    const ui::wksp::diff::SuperDocumentDiff& comparison_;
    QHash<TLCanvas*, TLObjPersistentIDSet> lastSelection_;
    bool syncNavigation_ = true;
    bool applyingSelection_ = false;
};
