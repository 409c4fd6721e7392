// Keeps a tree view's expanded and selected rows across a model reset. Rows are named by a role of
// the model (a dotted path of texts, say), not by their index, so that a rebuilt model gets the same
// rows opened and selected again. Saving walks only the indexes the filter accepts, so that a model
// that builds its rows on demand is not made to build its collapsed parts; restoring descends only
// into rows that were open.
#pragma once

#include <QModelIndex>
#include <QSet>
#include <QString>

#include <functional>

class QTreeView;

class QZYVTreeViewStateRecorder
{
public:
    using Filter = std::function<bool(const QModelIndex&)>;

    QZYVTreeViewStateRecorder(QTreeView* view, int identifierRole);

    // Saving descends only into indexes for which the filter answers true (all when none is set).
    void setFilter(Filter filter) { filter_ = std::move(filter); }

    void saveState();
    void restoreState();

    const QSet<QString>& expandedIdentifiers() const { return expanded_; }
    const QList<QString>& selectedIdentifiers() const { return selected_; }

private:
    void saveChildren(const QModelIndex& parent);
    void restoreChildren(const QModelIndex& parent, QList<QModelIndex>& selection);
    QString identifier(const QModelIndex& index) const;

    QTreeView* view_;
    int role_;
    Filter filter_;
    QSet<QString> expanded_;
    QList<QString> selected_;
    QString current_;
};
