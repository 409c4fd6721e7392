/*
 * Keeps the user's edits in memory until the options are accepted. names_ is what the list shows,
 * changed_ holds the connections to save and removed_ the names to delete; the slots update these
 * together and then call refresh(). A name is never in both names_ and removed_. apply() writes
 * everything out, deletions first.
 */
#include "options/qzyvnamedconnectionpage.h"

#include "options/qzyvnamedconnectiondialog.h"
#include "widgets/qzyvmessagebox.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using ui::param::model::NamedConnection;

QZYVNamedConnectionPage::QZYVNamedConnectionPage(int type, QWidget* parent, const QString& storeFolder)
    : OptionsPage(parent),
      type_(type),
      store_(0, storeFolder),
      list_(new QListWidget(this)),
      edit_(new QPushButton(tr("Edit..."), this)),
      remove_(new QPushButton(tr("Remove"), this))
{
    setObjectName(type == DatabaseConnections ? QStringLiteral("DatabaseConnectionsPage")
                                              : QStringLiteral("WebConnectionsPage"));
    list_->setObjectName(QStringLiteral("NamedConnections"));
    auto* add = new QPushButton(tr("Add..."), this);
    add->setObjectName(QStringLiteral("AddConnection"));
    edit_->setObjectName(QStringLiteral("EditConnection"));
    remove_->setObjectName(QStringLiteral("RemoveConnection"));
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(edit_);
    buttons->addWidget(remove_);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);
    connect(add, &QPushButton::clicked, this, &QZYVNamedConnectionPage::addConnection);
    connect(edit_, &QPushButton::clicked, this, &QZYVNamedConnectionPage::editConnection);
    connect(remove_, &QPushButton::clicked, this, &QZYVNamedConnectionPage::removeConnection);
    connect(list_, &QListWidget::itemDoubleClicked, this, &QZYVNamedConnectionPage::editConnection);
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        edit_->setEnabled(row >= 0);
        remove_->setEnabled(row >= 0);
    });

    // Only connections of this page's kind are listed; opening one to learn its kind keeps its secrets
    // in memory, never in a widget.
    try {
        for (const QString& name : store_.getNamedConnections()) {
            QString problem;
            // A connection that cannot be opened is left out of the list, like one of the other
            // kind.
            const std::optional<NamedConnection> connection = store_.getNamedConnection(name, &problem);
            if (connection && connection->kind == connectionKind())
                names_.append(name);
        }
    } catch (const ui::param::model::ConnectionStorageError& error) {
        loadError_ = error.message();
    }
    refresh();
}

QZYVNamedConnectionPage::~QZYVNamedConnectionPage() = default;

int QZYVNamedConnectionPage::connectionKind() const
{
    return type_ == DatabaseConnections ? NamedConnection::Database : NamedConnection::Web;
}

QString QZYVNamedConnectionPage::title() const
{
    return type_ == DatabaseConnections ? tr("Database Connections") : tr("Web Connections");
}

QStringList QZYVNamedConnectionPage::names() const
{
    return names_;
}

// Sorting ignores case, but the lookup of the selected name does not. A name that is not listed
// gives index -1, which leaves no row current.
void QZYVNamedConnectionPage::refresh(const QString& selected)
{
    names_.sort(Qt::CaseInsensitive);
    list_->clear();
    list_->addItems(names_);
    list_->setCurrentRow(int(names_.indexOf(selected)));
    // Set here as well, because currentRowChanged is not emitted when the row was -1 and stays -1,
    // as with an empty list when the page is made.
    edit_->setEnabled(list_->currentRow() >= 0);
    remove_->setEnabled(list_->currentRow() >= 0);
}

// A pending change wins over the store, so editing a connection twice continues from the first
// edit. The result is empty for a name that is not listed or cannot be read.
std::optional<NamedConnection> QZYVNamedConnectionPage::current(const QString& name) const
{
    if (changed_.contains(name))
        return changed_.value(name);
    if (removed_.contains(name) || !names_.contains(name))
        return std::nullopt;
    QString problem;
    return store_.getNamedConnection(name, &problem);
}

void QZYVNamedConnectionPage::addConnection()
{
    NamedConnection connection;
    // The kind decides the dialog's labels and the secret's key, and the user cannot change it
    // there.
    connection.kind = connectionKind();
    QZYVNamedConnectionDialog dialog(connection, true, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const NamedConnection made = dialog.connection();
    if (names_.contains(made.name)) {
        QZYVMessageBox::showError(this, tr("A connection named %1 exists already.").arg(made.name), {.title = title()});
        return;
    }
    names_.append(made.name);
    // Adding a name again after removing it cancels the removal; apply() then saves it without
    // deleting first.
    removed_.removeAll(made.name);
    changed_.insert(made.name, made);
    refresh(made.name);
}

void QZYVNamedConnectionPage::editConnection()
{
    const QString name = list_->currentItem() ? list_->currentItem()->text() : QString();
    const std::optional<NamedConnection> connection = current(name);
    if (!connection) {
        QZYVMessageBox::showError(this, tr("The connection %1 cannot be read.").arg(name), {.title = title()});
        return;
    }
    QZYVNamedConnectionDialog dialog(*connection, false, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const NamedConnection edited = dialog.connection();
    // A connection may keep its own name; only a new name that is already listed is refused.
    if (edited.name != name && names_.contains(edited.name)) {
        QZYVMessageBox::showError(this, tr("A connection named %1 exists already.").arg(edited.name),
                                  {.title = title()});
        return;
    }
    changed_.remove(name);
    // A rename is a removal of the old name and a save under the new one. Renaming A to B and back
    // leaves A in changed_ and B in removed_, and apply() passes over B if the store never had it.
    if (edited.name != name) {
        names_.removeAll(name);
        names_.append(edited.name);
        removed_.append(name);
        removed_.removeAll(edited.name);
    }
    changed_.insert(edited.name, edited);
    refresh(edited.name);
}

void QZYVNamedConnectionPage::removeConnection()
{
    const QString name = list_->currentItem() ? list_->currentItem()->text() : QString();
    if (name.isEmpty())
        return;
    names_.removeAll(name);
    changed_.remove(name);
    removed_.append(name);
    // Leaves no row selected, so Edit and Remove stay disabled until the user picks one.
    refresh();
}

// Can run again after a failure: names already deleted are no longer in the store and are passed
// over, while every pending save is repeated, since changed_ is emptied only when all have
// succeeded. error may be null.
bool QZYVNamedConnectionPage::apply(QString* error)
{
    QString problem;
    for (const QString& name : std::as_const(removed_)) {
        // A connection made and removed again on the page was never stored.
        try {
            if (store_.getNamedConnections().contains(name) && !store_.deleteNamedConnection(name, &problem)) {
                if (error)
                    *error = problem;
                return false;
            }
        } catch (const ui::param::model::ConnectionStorageError& failure) {
            if (error)
                *error = failure.message();
            return false;
        }
    }
    // Cleared before saving, so that after a failed save the next attempt has only the saves left
    // to do.
    removed_.clear();
    for (auto it = changed_.cbegin(); it != changed_.cend(); ++it) {
        if (!store_.saveNamedConnection(it.value(), &problem)) {
            if (error)
                *error = problem;
            return false;
        }
    }
    changed_.clear();
    return true;
}

#include "moc_qzyvnamedconnectionpage.cpp"
