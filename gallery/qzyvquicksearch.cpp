#include "gallery/qzyvquicksearch.h"

#include "log/zyvnotbuilt.h"

#include <QLineEdit>
#include <QShowEvent>
#include <QVBoxLayout>

QZYVQuickSearch::QZYVQuickSearch(QWidget* parent) : QFrame(parent, Qt::Popup), search_(new QLineEdit(this))
{
    setObjectName(QStringLiteral("QuickSearch"));
    search_->setObjectName(QStringLiteral("QuickSearchField"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(search_);
    setFocusProxy(search_);
}

void QZYVQuickSearch::restoreDefaultState()
{
    pendingFilters_ = {};
    activeFilters_ = {};
    search_->clear();
}

void QZYVQuickSearch::showEvent(QShowEvent* event)
{
    activeFilters_ = pendingFilters_;
    pendingFilters_ = {};
    filterStale_ = false;
    ZYV_NOT_BUILT("quick-add results: the component index and its result list");
    QFrame::showEvent(event);
    search_->setFocus();
}

#include "moc_qzyvquicksearch.cpp"
