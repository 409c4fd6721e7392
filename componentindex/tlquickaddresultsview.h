// The results list of the quick-add popup: a tree over the component filter and sort proxy, which it owns
// with the component model. Keeps one result selected, moves over components only (never group rows),
// reports the selected component, and switches the proxy's sort modes and filters for the popup. In
// relevance order with match explanations switched on, a context menu shows why a result matched.
#pragma once

#include "componentindex/tlquickaddfilter.h"
#include "componentindex/tltranslationcomponentmodel.h"
#include "componentindex/tltranslationcomponentproxymodel.h"

#include <QSet>
#include <QString>
#include <QTreeView>

class QMenu;
class TLTranslationComponentItem;

class TLQuickAddResultsView : public QTreeView
{
    Q_OBJECT

public:
    explicit TLQuickAddResultsView(QWidget* parent = nullptr);
    ~TLQuickAddResultsView() override;

    TLTranslationComponentModel* model() const { return componentModel; }
    TLTranslationComponentProxyModel* proxyModel() const { return proxy; }
    bool relevanceSortActive() const;

    QModelIndex firstItemIndex() const;
    QModelIndex lastItemIndex() const;
    bool isFirstItemSelected() const;
    bool isLastItemSelected() const;
    bool selectRelatedItem(const QString& name);
    bool selectableIndex(const QModelIndex& proxyIndex) const;
    // The debug menu for the result at a viewport point (owned by the caller), or null when the point
    // holds no result or the results carry no explanations.
    QMenu* explanationMenu(const QPoint& position);

public Q_SLOTS:
    void refresh(TLTranslationComponentModel::ResetMode mode);
    void resetSelection();
    void selectFirstItem();
    void selectLastItem();
    QSet<QString> acceptedCategories() const;
    void updateCategoryFilter(const QString& category, bool accepted);
    TLQuickAddFilters typeTrustFilter() const;
    void updateTypeTrustFilter(TLQuickAddFilters filter);
    void sortAlphabetical();
    void sortPopularity();
    void sortRelevance();

Q_SIGNALS:
    void selectionChanged(TLTranslationComponentItem* item);
    void proxyUpdateCompleted();
    void sortModeChanged(bool autoCompleteDisabled);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private Q_SLOTS:
    void onSelectionChanged(const QModelIndex& current, const QModelIndex& previous);
    void ensureItemSelected();
    void onProxyUpdateCompleted();

private:
    void makeCurrent(const QModelIndex& index);
    void showExplanationMenu(const QPoint& position);

    TLTranslationComponentModel* componentModel;
    TLTranslationComponentProxyModel* proxy;
    bool explanationMenuConnected = false;
};
