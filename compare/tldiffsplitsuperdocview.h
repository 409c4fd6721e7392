// The two sides of a comparison next to each other: per side a header above a splitter holding the
// side's navigator and document tabs, with the column of the two vertical tool bars between them. The
// view owns the synchroniser that keeps the sides in step (tabs, navigation, selections, filtering),
// one tree synchroniser per document shown in both navigators, and the splitters that keep both
// navigators at one width and fold a navigator away while its side shows no canvas.
#pragma once

#include "compare/docviewsplitters.h"
#include "compare/superdocumentdiff.h"
#include "compare/tldiffviewtypes.h"
#include "compare/tlsuperdocviewsynchronizer.h"

#include <QHash>
#include <QWidget>

#include <memory>

class QLayout;
class QSplitter;
class TLCanvas;
class TLDiffHeader;
class TLDiffNavigatorView;
class TLDiffSuperDocView;
class TLDiffToolBar;
class TLDoc;
class TLItemViewSynchronizer;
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
    TLDiffNavigatorView* leftNavigator() const { return leftNavigator_; }
    TLDiffNavigatorView* rightNavigator() const { return rightNavigator_; }
    TLDiffHeader* leftHeader() const { return leftHeader_; }
    TLDiffHeader* rightHeader() const { return rightHeader_; }
    TLDiffToolBar* headerToolBar() const { return headerToolBar_; }
    TLDiffToolBar* canvasToolBar() const { return canvasToolBar_; }
    TLSuperDocViewSynchronizer* synchronizer() const { return synchronizer_.get(); }
    DocViewSplitters& splitters() { return *splitters_; }
    const QHash<QString, TLItemViewSynchronizer*>& navTreeSynchronizers() const { return navTreeSynchronizers_; }
    // Handed to every merge; nothing in the comparison views fills it (the merge reads it as a lookup).
    const QHash<TLObjPersistentID, TLObjPersistentID>& deletedNodeIdMap() const { return deletedNodeIdMap_; }
    // Hands both sides' canvases to the split view rebuilt for a re-comparison of the same documents;
    // this view stops following them.
    void passCanvasesTo(TLDiffSplitSuperDocView& rebuilt);

public Q_SLOTS:
    void onSelectionChanged(const TLObjPersistentIDList& selected, const TLObjPersistentIDList& deselected,
                            bool zoomToSelection);
    void onSyncNavigationChanged(bool syncNav);
    void onFilteredObjectsChanged(const TLObjPersistentIDList& filtered, const TLObjPersistentIDList& unfiltered);
    void syncNavTrees();

Q_SIGNALS:
    void showPropertyView(TLObjPersistentID persistentId, const TLDoc* doc);
    void canvasSelectionChanged(TLObjPersistentIDSet select, TLObjPersistentIDSet deselect, const TLDoc* doc,
                                bool clearAllSelection);
    void activeDocChanged(TLDoc* activeDoc);
    void comparisonDocsChanged(QString beforePath, QString afterPath);

private:
    QLayout* createViewLayout(TLDiffHeader* header, QWidget* navigator, QWidget* tabView, QSplitter* splitter) const;
    void syncSplitters();

    QHash<QString, TLItemViewSynchronizer*> navTreeSynchronizers_;
    TLDiffSuperDocView* leftView_ = nullptr;
    TLDiffNavigatorView* leftNavigator_ = nullptr;
    TLDiffSuperDocView* rightView_ = nullptr;
    TLDiffNavigatorView* rightNavigator_ = nullptr;
    TLDiffHeader* leftHeader_ = nullptr;
    TLDiffHeader* rightHeader_ = nullptr;
    TLDiffToolBar* headerToolBar_ = nullptr;
    TLDiffToolBar* canvasToolBar_ = nullptr;
    // Goes before the side views: it leaves their canvases before they are destroyed.
    std::unique_ptr<TLSuperDocViewSynchronizer> synchronizer_;
    QHash<TLObjPersistentID, TLObjPersistentID> deletedNodeIdMap_;
    std::unique_ptr<DocViewSplitters> splitters_;
};
