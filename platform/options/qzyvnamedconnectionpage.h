// An options page of named connections of one kind (1: database connections, 14: web connections) from
// the user's connection store: add, edit and remove them. Changes are written when the options are
// accepted; secrets are typed, stored sealed and never shown back.
#pragma once

#include "connections/connectionstorageapi.h"
#include "options/optionspage.h"

#include <QMap>
#include <QStringList>

#include <optional>

class QListWidget;
class QPushButton;

class QZYVNamedConnectionPage : public OptionsPage
{
    Q_OBJECT

public:
    enum PageType { DatabaseConnections = 1, WebConnections = 14 };

    // storeFolder: the folder of the store (empty: the user's own).
    QZYVNamedConnectionPage(int type, QWidget* parent = nullptr, const QString& storeFolder = QString());
    ~QZYVNamedConnectionPage() override;

    int type() const { return type_; }
    // The connection kind the page lists (NamedConnection::Kind).
    int connectionKind() const;
    QString title() const override;
    bool apply(QString* error) override;

    // The names listed, with the changes not yet written.
    QStringList names() const;
    QListWidget* list() const { return list_; }

public Q_SLOTS:
    void addConnection();
    void editConnection();
    void removeConnection();

private:
    // The connection of that name as the page holds it now (the store's, or a pending change).
    std::optional<ui::param::model::NamedConnection> current(const QString& name) const;
    void refresh(const QString& selected = QString());

    int type_;
    ui::param::model::ConnectionStorageAPI store_;
    QStringList names_;
    // Connections made or changed on the page, by name, and names taken out of the store.
    QMap<QString, ui::param::model::NamedConnection> changed_;
    QStringList removed_;
    QString loadError_;
    QListWidget* list_;
    QPushButton* edit_;
    QPushButton* remove_;
};
