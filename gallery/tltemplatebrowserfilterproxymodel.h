// Filters the examples browser's tree by words (every word must occur in an example's name or
// description, in any letter case; groups stay while one of their examples does) and orders it: groups by
// trust, highest first, examples in natural order of their names. It is also the filter policy of the
// browser's completer.
#pragma once

#include "widgets/ifilterpolicy.h"

#include <QList>
#include <QSortFilterProxyModel>

class TLTemplateBrowserFilterProxyModel : public QSortFilterProxyModel, public IFilterPolicy
{
    Q_OBJECT

public:
    explicit TLTemplateBrowserFilterProxyModel(QObject* parent = nullptr);
    ~TLTemplateBrowserFilterProxyModel() override;

    void setFilter(const QString& text);
    const QList<QString>& filterWords() const { return words_; }

    QAbstractItemModel* model() const override;
    void setCompletionText(const QString& text) override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    QList<QString> words_;
};
