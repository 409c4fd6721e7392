// One comparison tab: the graphical comparison of two super documents (canvases side by side)
// above the change summary, in a vertical splitter, wired to each other. It is rebuilt in place
// after every comparison (new sub-views in the same splitter) and can save and restore the state
// the user sees across such a rebuild.
#pragma once

#include "compare/superdocumentdiff.h"
#include "compare/tldiffsplitsummaryview.h"
#include "compare/tldiffviewstate.h"

#include <QList>
#include <QSizePolicy>
#include <QWidget>

class QSplitter;
class QZYVDialog;
class TLCanvas;
class TLDiffSuperDocumentView;
class TLSuperDoc;
class TLSuperDocView;

class TLDiffView : public QWidget
{
    Q_OBJECT

public:
    using SuperDocumentDiff = ui::wksp::diff::SuperDocumentDiff;

    // The size policies both halves get (horizontal, vertical): the two sides stretch, the
    // toolbar column between them keeps its width.
    static const QList<QSizePolicy>& sideBysideViewSizePolicies();

    TLDiffView(TLSuperDoc& left, TLSuperDoc& right, const QString& leftPropertyTitle,
               const QString& rightPropertyTitle, const SuperDocumentDiff& comparison, bool leftReadOnly,
               bool threeWay, bool showResolved, QWidget* parent = nullptr);
    ~TLDiffView() override;

    // Builds both halves, or rebuilds them in place (the splitter and its sizes stay).
    void populateViews(TLSuperDoc& left, TLSuperDoc& right, const QString& leftPropertyTitle,
                       const QString& rightPropertyTitle, const SuperDocumentDiff& comparison, bool leftReadOnly,
                       bool threeWay, bool showResolved);
    // Wires the two halves to each other (true) or disconnects every signal of both (false).
    void connectViews(bool connect);
    void unifySizePolicies();
    void setHeaderTitles(const QString& left, const QString& right);

    TLSuperDoc* beforeDoc() const;
    TLDiffSuperDocumentView* superDocView() const { return superDocView_; }
    TLDiffSplitSummaryView* summaryView() const { return summaryView_; }
    QSplitter* splitter() const { return splitter_; }
    QZYVDialog* filterDialog() const { return filterDialog_; }
    // The left side's document tab view, and the current canvas of the graphical half.
    TLSuperDocView* leftDocView() const;
    TLSuperDocView* rightDocView() const;
    TLCanvas* currentCanvas() const;

    TLDiffViewState saveLastView() const;
    void restoreLastView(const TLDiffViewState& state);

    // The steps of saveLastView and restoreLastView.
    void saveLastActiveDoc(TLDiffViewState& state) const;
    void saveLastCanvasesSelections(TLDiffViewState& state) const;
    void saveLastToolbarStates(TLDiffViewState& state) const;
    void saveLastSummaryScrollBarValue(TLDiffViewState& state) const;
    void restoreActiveDoc(const TLDiffViewState& state);
    void restoreCanvasesSelections(const TLDiffViewState& state);
    void adjustCanvasRect(const TLDiffViewState& state);
    void restoreSummaryScrollBarValue(const TLDiffViewState& state);
    void restoreToolbarStates(const TLDiffViewState& state);

    // The persistent identifiers of the objects selected on a canvas.
    static TLObjPersistentIDSet getSelectedPersistentIds(const TLCanvas* canvas);

Q_SIGNALS:
    void comparisonDocsChanged(const QString& beforePath, const QString& afterPath);
    void confirmResolved();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Gives the canvases two thirds of the splitter, the first time it has a height.
    void shareSplitter();

    TLDiffSplitSummaryView::Callbacks callbacks_;
    QSplitter* splitter_ = nullptr;
    QZYVDialog* filterDialog_ = nullptr;
    TLDiffSuperDocumentView* superDocView_ = nullptr;
    TLDiffSplitSummaryView* summaryView_ = nullptr;
    bool splitterShared_ = false;
};
