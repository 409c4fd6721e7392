// The quick-add popup that all canvases share: a search field that finds transformers, readers and
// writers. A canvas sets the pending filter flags (applied when the popup shows), shows it and sends
// the typed key to its search field, so that the character starts the search.
#pragma once

#include <QFlags>

#include <QFrame>

// The quick-add filter flags are the component index's (componentindex/tlquickaddfilter.h); the
// canvas only passes them on, so the declaration is enough here.
enum TLQuickAddFilter : int;
typedef QFlags<TLQuickAddFilter> TLQuickAddFilters;

class QLineEdit;

class QZYVQuickSearch : public QFrame
{
    Q_OBJECT

public:
    explicit QZYVQuickSearch(QWidget* parent);

    // Applied and cleared when the popup shows.
    void setPendingFilters(TLQuickAddFilters filters) { pendingFilters_ = filters; }
    TLQuickAddFilters pendingFilters() const { return pendingFilters_; }
    TLQuickAddFilters activeFilters() const { return activeFilters_; }
    // Resets filters, sort and selection.
    void restoreDefaultState();
    // Marks the filter state stale so that the next update applies it again.
    void invalidateFilter() { filterStale_ = true; }
    bool isFilterStale() const { return filterStale_; }
    QLineEdit* searchField() const { return search_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* search_;
    TLQuickAddFilters pendingFilters_;
    TLQuickAddFilters activeFilters_;
    bool filterStale_ = false;
};
