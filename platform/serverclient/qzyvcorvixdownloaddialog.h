// Chooses what to download from the ZYV Corvix server: a repository, then one of its items of one kind
// (workspaces, or data-virtualization definitions). The items of the chosen repository are asked of the
// server when it is chosen; a failure to list them shows in the dialog and leaves Download disabled.
#pragma once

#include "widgets/qzyvdialog.h"

#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

class QZYVCorvixDownloadDialog : public QZYVDialog
{
    Q_OBJECT

public:
    // Lists the item names of a repository; none (with the reason in `error`) when the server refused.
    using ItemLister = std::function<std::optional<QStringList>(const QString& repository, QString& error)>;

    QZYVCorvixDownloadDialog(const QString& title, const QStringList& repositories, ItemLister lister,
                             QWidget* parent);
    ~QZYVCorvixDownloadDialog() override;

    QString repository() const;
    QString itemName() const;
    QListWidget* itemList() const { return items_; }

    // Test mode: "repository" chooses the repository (its items are listed), "item" the item.
    Q_INVOKABLE void applyScriptedValues(const QVariantMap& values);
    Q_INVOKABLE QVariantMap recordedValues() const;

private:
    void listItems();
    void updateButtons();

    ItemLister lister_;
    QComboBox* repository_ = nullptr;
    QListWidget* items_ = nullptr;
    QLabel* problem_ = nullptr;
    QPushButton* download_ = nullptr;
};
