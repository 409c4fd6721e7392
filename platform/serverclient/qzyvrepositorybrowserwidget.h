// The repositories of a server and the items of the chosen one, side by side: what the server windows
// (download, publish, the developer deletions) let the user pick from. Repositories are given to it; the
// items of a repository are asked for when it becomes current, from the connected server unless another
// source is set, and kept until the repositories are given again. Items are shown in the natural order of
// their names, optionally only those of one kind. A listing that fails shows its message in the widget
// and leaves the list empty. GUI thread only.
#pragma once

#include "server/restclient.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QListWidget;
class QStandardItemModel;
class QTreeView;

class QZYVRepositoryBrowserWidget : public QWidget
{
    Q_OBJECT

public:
    // The items of a repository, or none with the reason.
    using ItemSource =
        std::function<std::optional<QList<corvix_rest_api::RepositoryItem>>(const QString& repository, QString* error)>;

    explicit QZYVRepositoryBrowserWidget(QWidget* parent = nullptr);
    ~QZYVRepositoryBrowserWidget() override;

    // Only items of this kind ("workspace", "template", "dataVirtualization"); empty for every kind.
    void setItemKind(const QString& kind);
    QString itemKind() const { return kind_; }
    // Where the items come from; the connected server when none is set.
    void setItemSource(ItemSource source);

    // The repositories to offer, in the given order; forgets the items known so far. The first one
    // becomes current.
    void setRepositories(const QList<corvix_rest_api::Repository>& repositories);
    void setRepositories(const QStringList& names);
    QStringList repositories() const;

    QString currentRepository() const;
    void setCurrentRepository(const QString& name);
    // The chosen item of the current repository; empty when none is chosen.
    QString currentItem() const;
    std::optional<corvix_rest_api::RepositoryItem> currentItemRecord() const;
    void setCurrentItem(const QString& name);
    void clearCurrentItem();
    // The names of the items the current repository shows, in order.
    QStringList items() const;

    // Why the items of the current repository could not be listed; empty when they could.
    QString error() const { return error_; }

    QListWidget* repositoryView() const { return repositoryView_; }
    QTreeView* itemView() const { return itemView_; }

Q_SIGNALS:
    void currentRepositoryChanged(const QString& repository);
    void currentItemChanged(const QString& repository, const QString& item);
    // A double click or Return on an item.
    void itemActivated(const QString& repository, const QString& item);

private:
    void showItems();
    void onRepositoryChanged();

    QString kind_;
    ItemSource source_;
    QListWidget* repositoryView_ = nullptr;
    QTreeView* itemView_ = nullptr;
    QStandardItemModel* model_ = nullptr;
    QLabel* message_ = nullptr;
    QHash<QString, QList<corvix_rest_api::RepositoryItem>> known_;
    QList<corvix_rest_api::RepositoryItem> shown_;
    QString error_;
};
