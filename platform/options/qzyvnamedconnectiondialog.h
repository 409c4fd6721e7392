// Edits one named connection: its name, its format or service, its plain settings (a table of names and
// values) and its password or token. A stored secret is never shown: the secret field starts empty, and
// left empty it keeps what is stored.
#pragma once

#include "connections/namedconnection.h"
#include "widgets/qzyvdialog.h"

#include <QVariantMap>

class QLineEdit;
class QTableWidget;

class QZYVNamedConnectionDialog : public QZYVDialog
{
    Q_OBJECT

public:
    // The secret's key for a connection kind: "PASSWORD" for databases, "TOKEN" for web services.
    static QString secretKey(int kind);

    // connection: the one edited (its secrets stay in memory only); isNew: a connection being made.
    QZYVNamedConnectionDialog(const ui::param::model::NamedConnection& connection, bool isNew, QWidget* parent);
    ~QZYVNamedConnectionDialog() override;

    // The connection as edited, with the stored secrets where none was typed.
    ui::param::model::NamedConnection connection() const;

    QLineEdit* nameEdit() const { return name_; }
    QLineEdit* typeEdit() const { return type_; }
    QLineEdit* secretEdit() const { return secret_; }
    QTableWidget* settingsTable() const { return settings_; }

    // Test mode: "name", "type", "settings" (a map of names to values) and "secret".
    Q_INVOKABLE void applyScriptedValues(const QVariantMap& values);
    // The form as answered, the secret masked.
    Q_INVOKABLE QVariantMap recordedValues() const;

public Q_SLOTS:
    void accept() override;

private:
    void setSettings(const QMap<QString, QString>& settings);
    // Keeps one empty row at the end of the settings table to type a new setting into.
    void keepEmptyRow();

    ui::param::model::NamedConnection original_;
    QLineEdit* name_;
    QLineEdit* type_;
    QTableWidget* settings_;
    QLineEdit* secret_;
};
