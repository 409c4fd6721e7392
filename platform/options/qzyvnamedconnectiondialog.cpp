/*
 * Shows a named connection as a form and builds the edited one from it on demand. The record
 * passed in is kept whole, and connection() lays the fields over a copy of it. The settings table
 * is filled by setSettings() and extended by keepEmptyRow() as the user types. Test mode goes
 * through the same fields as a user's input.
 */
#include "options/qzyvnamedconnectiondialog.h"

#include "widgets/qzyvmessagebox.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

using ui::param::model::NamedConnection;

QString QZYVNamedConnectionDialog::secretKey(int kind)
{
    return kind == NamedConnection::Database ? QStringLiteral("PASSWORD") : QStringLiteral("TOKEN");
}

QZYVNamedConnectionDialog::QZYVNamedConnectionDialog(const NamedConnection& connection, bool isNew, QWidget* parent)
    : QZYVDialog({}, parent),
      original_(connection),
      name_(new QLineEdit(connection.name, this)),
      type_(new QLineEdit(connection.type, this)),
      settings_(new QTableWidget(0, 2, this)),
      secret_(new QLineEdit(this))
{
    setObjectName(QStringLiteral("NamedConnectionDialog"));
    const bool database = connection.kind == NamedConnection::Database;
    setWindowTitle(isNew ? (database ? tr("New Database Connection") : tr("New Web Connection"))
                         : (database ? tr("Edit Database Connection") : tr("Edit Web Connection")));
    name_->setObjectName(QStringLiteral("ConnectionName"));
    type_->setObjectName(QStringLiteral("ConnectionType"));
    type_->setPlaceholderText(database ? tr("Format, e.g. SQLITE3") : tr("Web service"));
    settings_->setObjectName(QStringLiteral("ConnectionSettings"));
    settings_->setHorizontalHeaderLabels({tr("Setting"), tr("Value")});
    settings_->horizontalHeader()->setStretchLastSection(true);
    settings_->verticalHeader()->hide();
    secret_->setObjectName(QStringLiteral("ConnectionSecret"));
    secret_->setEchoMode(QLineEdit::Password);
    // The placeholder tells only that a secret exists; the secret itself is not put into the
    // field.
    const bool stored = connection.secrets.contains(secretKey(connection.kind));
    secret_->setPlaceholderText(stored ? tr("Unchanged") : QString());

    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(tr("Name:"), name_);
    form->addRow(database ? tr("Format:") : tr("Service:"), type_);
    form->addRow(database ? tr("Password:") : tr("Token:"), secret_);
    layout->addLayout(form);
    layout->addWidget(settings_, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QZYVNamedConnectionDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QZYVNamedConnectionDialog::reject);
    layout->addWidget(buttons);
    setSettings(connection.settings);
    connect(settings_, &QTableWidget::cellChanged, this, &QZYVNamedConnectionDialog::keepEmptyRow);
}

QZYVNamedConnectionDialog::~QZYVNamedConnectionDialog() = default;

// Replaces the whole table, one row per setting in key order. Signals are blocked because
// keepEmptyRow() would otherwise answer the first cell of a new row with a further row, leaving
// gaps between the settings.
void QZYVNamedConnectionDialog::setSettings(const QMap<QString, QString>& settings)
{
    const QSignalBlocker blocker(settings_);
    settings_->setRowCount(0);
    for (auto it = settings.cbegin(); it != settings.cend(); ++it) {
        const int row = settings_->rowCount();
        settings_->insertRow(row);
        settings_->setItem(row, 0, new QTableWidgetItem(it.key()));
        settings_->setItem(row, 1, new QTableWidgetItem(it.value()));
    }
    keepEmptyRow();
}

// A cell never typed into has no item and counts as empty. With HOST in row 0 and PORT in row 1,
// last is 1 and filled, so row 2 is inserted; typing there adds row 3. A table without rows has
// last at -1 and gets row 0.
void QZYVNamedConnectionDialog::keepEmptyRow()
{
    const QSignalBlocker blocker(settings_);
    const int last = settings_->rowCount() - 1;
    const bool lastEmpty = last >= 0 && (!settings_->item(last, 0) || settings_->item(last, 0)->text().isEmpty())
                           && (!settings_->item(last, 1) || settings_->item(last, 1)->text().isEmpty());
    if (!lastEmpty)
        settings_->insertRow(last + 1);
}

NamedConnection QZYVNamedConnectionDialog::connection() const
{
    // Starting from the original keeps its kind and its stored secrets, which the fields do not
    // hold.
    NamedConnection result = original_;
    result.name = name_->text().trimmed();
    result.type = type_->text().trimmed();
    // Emptied first, so that a setting renamed or erased in the table does not survive from the
    // original.
    result.settings.clear();
    for (int row = 0; row < settings_->rowCount(); ++row) {
        const QString key = settings_->item(row, 0) ? settings_->item(row, 0)->text().trimmed() : QString();
        // A row without a name is dropped, which also skips the empty last row. Names are trimmed
        // but values are kept as typed. When a name occurs twice the lower row wins: HOST = a
        // followed by HOST = b gives b.
        if (!key.isEmpty())
            result.settings.insert(key, settings_->item(row, 1) ? settings_->item(row, 1)->text() : QString());
    }
    if (!secret_->text().isEmpty())
        result.secrets.insert(secretKey(result.kind), secret_->text());
    return result;
}

void QZYVNamedConnectionDialog::accept()
{
    // Trimmed as in connection(), so a name of blanks is refused as well. No other field is
    // checked.
    if (name_->text().trimmed().isEmpty()) {
        QZYVMessageBox::showError(this, tr("A connection needs a name."), {.title = windowTitle()});
        return;
    }
    QZYVDialog::accept();
}

// Only the keys present are applied; the other fields stay as they are. "settings" replaces the
// whole table rather than adding to it, and an empty "secret" leaves the stored one unchanged.
void QZYVNamedConnectionDialog::applyScriptedValues(const QVariantMap& values)
{
    if (values.contains(QStringLiteral("name")))
        name_->setText(values.value(QStringLiteral("name")).toString());
    if (values.contains(QStringLiteral("type")))
        type_->setText(values.value(QStringLiteral("type")).toString());
    if (values.contains(QStringLiteral("secret")))
        secret_->setText(values.value(QStringLiteral("secret")).toString());
    if (values.contains(QStringLiteral("settings"))) {
        QMap<QString, QString> settings;
        const QVariantMap given = values.value(QStringLiteral("settings")).toMap();
        for (auto it = given.cbegin(); it != given.cend(); ++it)
            settings.insert(it.key(), it.value().toString());
        setSettings(settings);
    }
}

QVariantMap QZYVNamedConnectionDialog::recordedValues() const
{
    const NamedConnection edited = connection();
    QVariantMap settings;
    for (auto it = edited.settings.cbegin(); it != edited.settings.cend(); ++it)
        settings.insert(it.key(), it.value());
    // The mask has a fixed length, so it does not tell how long the secret is. It is empty when
    // none was typed, even if one is stored.
    return {{QStringLiteral("name"), edited.name},
            {QStringLiteral("type"), edited.type},
            {QStringLiteral("settings"), settings},
            {QStringLiteral("secret"), secret_->text().isEmpty() ? QString() : QStringLiteral("********")}};
}

#include "moc_qzyvnamedconnectiondialog.cpp"
