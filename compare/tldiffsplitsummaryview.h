// The change summary half of a comparison tab: for the document active in the graphical half, the
// before side's and the after side's summary views next to each other over one shared model, with
// "Copy to Left" between them. It keeps one set of models and views per document title, turns
// canvas selections into summary selections, counts the changes and performs the merge of the
// checked changes into the left document as one undoable step.
#pragma once

#include "compare/superdocumentdiff.h"
#include "compare/tldiffsummaryitem.h"
#include "compare/tldiffsummarymodel.h"
#include "compare/tldiffviewtypes.h"
#include "widgets/qzyvlabel.h"

#include <QHash>
#include <QList>
#include <QModelIndex>
#include <QSizePolicy>
#include <QWidget>

#include <functional>

class QItemSelectionModel;
class QLabel;
class QStackedWidget;
class QZYVDialog;
class TLCanvas;
class TLDiffCopyToLeftAction;
class TLDiffSummaryCardModel;
class TLDiffSummaryCardProxyModel;
class TLDiffSummaryFilterWidget;
class TLDiffSummaryView;
class TLItemViewSynchronizer;
class TLDiffToolBar;
class TLDoc;
class TLFeatLink;
class TLSuperDocOperationStack;

class TLDiffSplitSummaryView : public QWidget
{
    Q_OBJECT

public:
    // How the summary reaches the documents and canvases of its comparison tab.
    struct Callbacks
    {
        std::function<TLDoc*(const QString& title)> afterDocument;
        std::function<TLDoc*(const QString& title)> beforeDocument;
        std::function<TLCanvas*(TLFeatLink*)> canvasForLink;
        std::function<const QHash<TLObjPersistentID, TLObjPersistentID>&()> deletedNodeIdMap;
    };

    struct Models
    {
        TLDiffSummaryModel* model = nullptr;
        TLDiffSummaryCardModel* cardModel = nullptr;
        TLDiffSummaryCardProxyModel* cardProxyModel = nullptr;
        QItemSelectionModel* selectionModel = nullptr;
    };

    struct SummaryViews
    {
        TLDiffSummaryModel* model = nullptr;
        TLDiffSummaryCardModel* cardModel = nullptr;
        TLDiffSummaryCardProxyModel* cardProxyModel = nullptr;
        QItemSelectionModel* selectionModel = nullptr;
        TLDiffSummaryView* leftView = nullptr;
        TLDiffSummaryView* rightView = nullptr;
        TLItemViewSynchronizer* synchronizer = nullptr;
        bool isComplete() const
        {
            return model && cardModel && cardProxyModel && selectionModel && leftView && rightView && synchronizer;
        }
    };

    TLDiffSplitSummaryView(const ui::wksp::diff::SuperDocumentDiff& comparison, const Callbacks& callbacks,
                           const QString& beforeTitle, const QString& afterTitle, QZYVDialog* filterDialog,
                           bool leftReadOnly, QWidget* parent);
    ~TLDiffSplitSummaryView() override;

    Q_INVOKABLE SummaryViews activeSummaryViews() const;
    // Counts the active document's changes again (ends in updateChangeCounts).
    void refreshCounts();
    void configureSizePolicies(const QList<QSizePolicy>& policies);
    SummaryViews summaryViewsForDoc(const TLDoc* doc);

    TLDiffCopyToLeftAction* copyAction() const { return copyAction_; }
    TLDiffToolBar* summaryToolBar() const { return summaryToolBar_; }
    TLDiffSummaryFilterWidget* filterWidget() const { return filterWidget_; }
    QLabel* leftIdenticalLabel() const { return leftIdenticalLabel_; }
    QLabel* rightIdenticalLabel() const { return rightIdenticalLabel_; }
    bool isMerging() const { return merging_; }
    // The display names of the connection changes a merge of `index` (or, invalid, of every checked
    // change) leaves behind although the components it takes need them: the connections of the nodes
    // taken (a node removed takes its own with it) and those between the nodes around them (a bridge
    // made where a node was deleted).
    static QStringList connectionChangesApart(const TLDiffSummaryModel& model, const QModelIndex& index);

public Q_SLOTS:
    void onActiveDocChanged(const TLDoc* activeDoc);
    void onObjectSelectionChanged(const TLObjPersistentIDSet& select, const TLObjPersistentIDSet& deselect,
                                  const TLDoc* doc, bool clearAllSelection);
    void showPropertyView(TLObjPersistentID persistentId, const TLDoc* doc);
    void showPropertyView(const QString& uniqueIdentifier, TLDiffSummaryItem::ComponentType componentType,
                          const TLDoc* doc);
    void merge(const QModelIndex& diffSummaryModelIndex);
    void setCopyActionEnabled(bool hasSelection, bool isViewCheckable);
    void updateChangeCounts(int totalCount, int filteredCount);
    void undoLast();
    void redoLast();

Q_SIGNALS:
    void diffSelectionChanged(TLObjPersistentIDList selected, TLObjPersistentIDList deselected, bool zoomToSelection);
    void filteredObjectsChanged(TLObjPersistentIDList filtered, TLObjPersistentIDList unfiltered);
    void updateTotalCount(int totalCount, int filteredCount);
    void numSelectedFiltersChanged(int numSelectedFilters);

private:
    Models createModels(const ui::wksp::diff::DocumentDiff& documentComparison);
    TLDiffSummaryView* createSummaryViewForDoc(const Models& models, TLDiffSummaryModel::Type type);
    void createFilterDialog(QZYVDialog* filterDialog);
    void createSummaryToolbar();
    // False when the two documents' name encodings differ and the user does not go on.
    bool handleZyvNamesEncoding(const TLDoc& left, const TLDoc& right);
    void handleRunTimeOrder();
    // The operation stack of the active summary's left document.
    TLSuperDocOperationStack* beforeStack() const;

    Callbacks callbacks_;
    const ui::wksp::diff::SuperDocumentDiff& comparison_;
    QString beforeTitle_;
    QString afterTitle_;
    QStackedWidget* leftStack_ = nullptr;
    QStackedWidget* rightStack_ = nullptr;
    QZYVLabel* leftIdenticalLabel_ = nullptr;
    QZYVLabel* rightIdenticalLabel_ = nullptr;
    TLDiffToolBar* summaryToolBar_ = nullptr;
    TLDiffSummaryFilterWidget* filterWidget_ = nullptr;
    const TLDoc* activeDoc_ = nullptr;
    QHash<QString, SummaryViews> summaryViews_;
    bool merging_ = false;
    bool leftReadOnly_ = false;
    TLDiffCopyToLeftAction* copyAction_ = nullptr;
    QMetaObject::Connection selectionConnection_;
};

Q_DECLARE_METATYPE(TLDiffSplitSummaryView::SummaryViews)
