// The quick-add popup that all canvases share: a search field with a completer, a settings menu (sort
// order, category filter), chips that filter by type, trust and category with live counts, the results
// list and a pane that describes the selected component. Typing on a canvas opens it; Return or a
// double-click places the chosen component (qzyvquicksearch_insert.cpp). Outside changes only record a
// model rebuild while it is hidden; the rebuild runs once, at the next showing. The list itself is
// first built at its first showing or first query, not with the popup. GUI thread only.
#pragma once

#include "componentindex/tlquickaddfilter.h"
#include "componentindex/tltranslationcomponentmodel.h"

#include <QFrame>
#include <QStringList>
#include <QTextBrowser>

#include <optional>
#include <unordered_map>
#include <vector>

class QAction;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QTimer;
class QToolButton;
class QUrl;
class QZYVCompleter;
class QZYVLineEdit;
class TLQuickAddResultsView;
class TLQuickAddStatsRecorder;
class TLSuperDocView;
class TLTranslationComponentCustomTransformerItem;
class TLTranslationComponentFormatItem;
class TLTranslationComponentItem;
class TLTranslationComponentTransformerItem;

namespace ui::ext {
class FilterChipButtonGroup;
class KeyboardInteractibleSplitter;
class SearchBar;
} // namespace ui::ext

// The description pane: Tab travel passes over it, a click or a scroll still reaches it.
class AutoFocusTextBrowser : public QTextBrowser
{
    Q_OBJECT

public:
    explicit AutoFocusTextBrowser(QWidget* parent);

protected:
    void focusInEvent(QFocusEvent* event) override;
};

class QZYVQuickSearch : public QFrame
{
    Q_OBJECT

public:
    explicit QZYVQuickSearch(QWidget* parent);
    ~QZYVQuickSearch() override;
    // The formats are read again whenever the remote catalogue's documents change. The canvas asks for
    // this when it takes the window the popup will belong to (the popup is made at its first use).
    static void reloadFormatsOnRemoteChanges();

    // Written by the canvas before each showing; applied and cleared when the popup shows.
    TLQuickAddFilters pendingFilters;
    void setPendingFilters(TLQuickAddFilters filters) { pendingFilters = filters; }

    // Category filter off, alphabetical order, every chip unchecked, no type/trust filter.
    void restoreDefaultState();
    // The context filter and the category chips are refreshed at the next showing.
    void invalidateFilter() { filterStale = true; }
    bool isFilterStale() const { return filterStale; }

    // --- filters ------------------------------------------------------------------------------
    void setFilters(TLQuickAddFilters filters);
    void setTypeTrustFilter(TLQuickAddFilters filters);
    TLQuickAddFilters typeTrustFilter() const;
    void clearCategoryFilters();
    int itemCategoryFilterCount(const QString& category) const;
    int itemTypeTrustFilterCount(TLQuickAddFilter flag) const;

    // --- model refresh ------------------------------------------------------------------------
    // Records a rebuild for the next showing: RebuildIndex wins over UpdateIndex, which wins over KeepIndex.
    void invalidateModel(TLTranslationComponentModel::ResetMode mode);
    std::optional<TLTranslationComponentModel::ResetMode> pendingModelReset() const { return pendingReset; }
    // Builds the list and its index (or applies the rebuild recorded) ahead of the next showing, so
    // that the first key typed on a canvas does not wait for them; the showing still reads the context.
    void prepare();
    void setModelInvalidationHandlers();

    // --- window state -------------------------------------------------------------------------
    void restoreWindowState();
    void saveWindowState();

    // --- statistics ---------------------------------------------------------------------------
    void setupStatsRecorder();
    void shutdownStatsRecorder();
    TLQuickAddStatsRecorder* usageRecorder() const { return statsRecorder; }

    // --- parts, for the canvas and for tests ----------------------------------------------------
    QLineEdit* searchField() const;
    TLQuickAddResultsView* results() const { return resultsView; }
    QTextBrowser* description() const { return descriptionBrowser; }
    QZYVCompleter* searchCompleter() const { return completer; }
    QToolButton* typeTrustButton(TLQuickAddFilter flag) const;
    const std::vector<QToolButton*>& categoryFilterButtons() const { return categoryButtons; }
    QAction* categoryFilterMenuAction() const { return categoryFilterAction; }
    bool isInsertPending() const;

    // Places one component into the workspace in front (the insertion path of a chosen result).
    static void addTransformerItemToCanvas(const TLTranslationComponentTransformerItem& item);
    static void addCustomTransformerItemToCanvas(const TLTranslationComponentCustomTransformerItem& item);
    static void addFormatItemToCanvas(const TLTranslationComponentFormatItem& item);

    // The no-results text of the pane for a search text (escaped) with or without the clear-filters link.
    static QString noResultsHtml(const QString& searchText, bool filtersActive);

    QSize sizeHint() const override;

public Q_SLOTS:
    void linkClicked(const QUrl& url);

private Q_SLOTS:
    void accept();
    void updateDescription(TLTranslationComponentItem* item);
    void updateDescriptionNoResults();
    void sortRelevance();
    void sortPopularity();
    void sortByName();
    void setShowCategoryFilters(bool show);
    void onFilterChanged();
    void addSelectedItemToCanvas();
    void recordSearchPhrase();
    void connectSuperView(TLSuperDocView* view);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QPushButton* createSettingsButton();
    QToolButton* createFilterButton(const QString& name, QString text, TLQuickAddFilter filter);
    void refreshCategoryFilterButtons();
    void updateFilterButtons(bool showTrustFilters);
    void refreshContext();
    void setTabOrder();
    void checkTypeTrustChips(TLQuickAddFilters filters);
    void uncheckAllChips();
    void showNotAvailable(const TLTranslationComponentItem& item);
    bool confirmPackageChange(const QString& text);

    QZYVCompleter* completer = nullptr;
    ui::ext::SearchBar* searchBar = nullptr;
    QZYVLineEdit* lineEdit = nullptr;
    TLQuickAddResultsView* resultsView = nullptr;
    AutoFocusTextBrowser* descriptionBrowser = nullptr;
    ui::ext::KeyboardInteractibleSplitter* splitter = nullptr;
    QTimer* insertTimer = nullptr;
    QPushButton* settingsButton = nullptr;
    QAction* categoryFilterAction = nullptr;
    QAction* alphabeticalSortAction = nullptr;
    QAction* relevanceSortAction = nullptr;
    std::optional<TLTranslationComponentModel::ResetMode> pendingReset;
    bool filterStale = false;
    ui::ext::FilterChipButtonGroup* typeTrustGroup = nullptr;
    ui::ext::FilterChipButtonGroup* categoryGroup = nullptr;
    QFrame* trustSeparator = nullptr;
    QFrame* categorySeparator = nullptr;
    QStringList categories;
    std::vector<QToolButton*> categoryButtons;
    std::unordered_map<int, QToolButton*> typeTrustButtons;
    bool tabOrderSet = false;
    TLQuickAddStatsRecorder* statsRecorder = nullptr;
    QTimer* phraseTimer = nullptr;
    bool customTransformerChanged = false;
};

// Styles a vertical scroll bar of the popup.
void setupScrollBar(QScrollBar* bar);
// A new parentless one-pixel line in the popup's border colour.
QFrame* createSeparatorLine(bool horizontal);
