/*
 * Publishes one template file to a repository of the connected server. exec() first runs
 * prepare(), which reads the template's metadata, sees to a connection and lists the repositories,
 * and only then builds the page from those results. Pressing Publish runs accept(), which checks
 * both names and calls publish(); a failure there is told in a box and leaves the dialog open with
 * its entries. again_ carries that failure to the loop in exec(), and published_ holds the
 * resulting record after a success.
 */
#include "serverclient/qzyvserverwizard.h"

#include "serverclient/qzyvcorvixconnectionaction.h"

#include "server/corvixname.h"
#include "server/manager.h"
#include "server/qzyvservermanager.h"
#include "uicore/naturalsort.h"
#include "widgets/qzyvabstracttrellancallback.h"
#include "widgets/qzyvmessagebox.h"
#include "wsmodel/ctrellantemplate.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The metadata keys shown first, in this order; the others follow by name.
const QStringList kLeadingKeys{QStringLiteral("TITLE"), QStringLiteral("CATEGORY"), QStringLiteral("DESCRIPTION")};

// removeAll() returns how many entries it removed, so a leading key the template lacks is skipped.
// For AUTHOR, DESCRIPTION and TITLE the result is TITLE, DESCRIPTION, AUTHOR. The remaining keys
// are sorted by character code, capitals before small letters.
QStringList orderedKeys(const QHash<QString, QString>& metadata)
{
    QStringList rest = metadata.keys();
    QStringList keys;
    for (const QString& key : kLeadingKeys)
        if (rest.removeAll(key))
            keys.append(key);
    std::sort(rest.begin(), rest.end());
    return keys + rest;
}

} // namespace

// Only stores its arguments; the fields do not exist until exec() has prepared the data and built
// the page.
QZYVServerWizard::QZYVServerWizard(int itemKind, const QString& path, QZYVAbstractTrellanCallback* callback,
                                   const QStringList& files, QWidget* parent)
    : QZYVDialog({}, parent), kind_(itemKind), path_(path), callback_(callback), files_(files)
{
    setObjectName(QStringLiteral("ServerWizard"));
    setWindowTitle(tr("Publish to ZYV Corvix"));
}

QZYVServerWizard::~QZYVServerWizard() = default;

// A failed read and a manifest without metadata both return an empty hash; the text in `error`,
// which may be null, tells them apart.
QHash<QString, QString> QZYVServerWizard::templateMetadata(const QString& path, QString* error)
{
    CTrellanTemplate manifest;
    QString problem;
    if (!manifest.readManifest(path, problem)) {
        if (error)
            *error = problem;
        return {};
    }
    return manifest.metadata();
}

void QZYVServerWizard::refuse(const QString& text, const QString& reason)
{
    qzyvmessagebox_optargs::ShowError options;
    options.informativeText = reason;
    // prepare() refuses before the wizard is on screen, so the box then goes over the wizard's
    // parent.
    QZYVMessageBox::showError(isVisible() ? this : parentWidget(), text, options);
}

// Does whatever can fail before the page is worth showing; false makes exec() return Rejected
// without opening the wizard.
bool QZYVServerWizard::prepare()
{
    if (kind_ != TemplateItem) {
        refuse(tr("This kind of item cannot be published here."));
        return false;
    }
    QString problem;
    metadata_ = templateMetadata(path_, &problem);
    if (!problem.isEmpty()) {
        refuse(tr("The template \"%1\" cannot be published.").arg(QFileInfo(path_).fileName()), problem);
        return false;
    }
    // Without a server the wizard asks for one; closing that dialog ends the wizard.
    if ((QZYVServerManager::instance()->connectedState() != QZYVServerManager::Connected
         || !corvix_rest_api::Manager::instance()->isConnected())
        && !QZYVCorvixConnectionAction::askToConnect(parentWidget()))
        return false;
    const std::unique_ptr<corvix_rest_api::RestClient> client = corvix_rest_api::Manager::instance()->createRestClient();
    if (!client)
        return false;
    // The wizard is not visible yet, so its parent is given here; publish() gives the wizard
    // itself.
    client->setProgressParent(parentWidget());
    const std::optional<QList<corvix_rest_api::Repository>> repositories = client->listRepositories();
    if (!repositories) {
        refuse(tr("The repositories of the server could not be read."), client->lastError());
        return false;
    }
    repositories_.clear();
    repositories_.reserve(repositories->size());
    for (const corvix_rest_api::Repository& repository : *repositories)
        repositories_.append(repository.name);
    ui::core::naturalSortStringList(repositories_);
    return true;
}

// Needs metadata_ and repositories_ as filled by prepare(). exec() calls it once, taking a null
// repository_ as the sign that there is no page.
void QZYVServerWizard::buildPage()
{
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout();
    repository_ = new QComboBox(this);
    repository_->setObjectName(QStringLiteral("repository"));
    repository_->setEditable(true);
    // Without this, pressing Return in the field would add the typed name to the list, which is
    // meant to show the server's repositories.
    repository_->setInsertPolicy(QComboBox::NoInsert);
    repository_->addItems(repositories_);
    form->addRow(tr("Repository:"), repository_);
    // The proposed name keeps the extension: "dir/report.xyz" gives "report.xyz".
    name_ = new QLineEdit(QFileInfo(path_).fileName(), this);
    name_->setObjectName(QStringLiteral("name"));
    form->addRow(tr("Name:"), name_);
    description_ = new QLineEdit(metadata_.value(QStringLiteral("DESCRIPTION")), this);
    description_->setObjectName(QStringLiteral("description"));
    form->addRow(tr("Description:"), description_);
    layout->addLayout(form);

    QStringList lines;
    for (const QString& key : orderedKeys(metadata_))
        lines.append(QStringLiteral("%1: %2").arg(key, metadata_.value(key)));
    summary_ = new QLabel(lines.isEmpty() ? tr("The template has no metadata.") : lines.join(QLatin1Char('\n')), this);
    summary_->setObjectName(QStringLiteral("metadata"));
    // Metadata comes from the template file, so it is shown literally and not read as markup.
    summary_->setTextFormat(Qt::PlainText);
    summary_->setWordWrap(true);
    layout->addWidget(new QLabel(tr("Template Parameters:"), this));
    layout->addWidget(summary_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    QPushButton* publish = buttons->addButton(tr("Publish"), QDialogButtonBox::AcceptRole);
    publish->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QZYVServerWizard::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

int QZYVServerWizard::exec()
{
    if (!prepare())
        return QDialog::Rejected;
    if (!repository_)
        buildPage();
    // A failed accept() leaves the dialog open with again_ set. Should the base exec() still end
    // without acceptance while it is set, the dialog runs again; cancelling clears it and ends the
    // loop.
    for (;;) {
        again_ = false;
        const int result = QZYVDialog::exec();
        if (result == QDialog::Accepted || !again_)
            return result;
    }
}

void QZYVServerWizard::reject()
{
    // Cleared before closing: left over from a failed attempt, it would make exec() open the
    // dialog again after Cancel.
    again_ = false;
    QZYVDialog::reject();
}

void QZYVServerWizard::accept()
{
    const QString repository = repository_->currentText().trimmed();
    const QString name = name_->text().trimmed();
    // The repository is checked before the item, and the first unusable name stops the attempt, so
    // one box is shown at a time. An empty text from nameProblem() means the name can be used.
    for (const auto& [value, role] : {std::pair{repository, tr("repository")}, std::pair{name, tr("item")}}) {
        const QString problem = corvix_rest_api::nameProblem(value);
        if (!problem.isEmpty()) {
            refuse(tr("The %1 name \"%2\" cannot be used: %3.").arg(role, value, problem));
            again_ = true;
            return;
        }
    }
    if (publish(repository, name, description_->text()))
        QZYVDialog::accept();
    else
        again_ = true;
}

// Finds or creates the repository, asks before replacing an item, then uploads the file. Returns
// true only when the item was published.
bool QZYVServerWizard::publish(const QString& repository, const QString& name, const QString& description)
{
    const std::unique_ptr<corvix_rest_api::RestClient> client = corvix_rest_api::Manager::instance()->createRestClient();
    if (!client) {
        refuse(tr("There is no connection to a ZYV Corvix server."));
        return false;
    }
    client->setProgressParent(this);
    const QString failed = tr("The template \"%1\" could not be published to the repository \"%2\".").arg(name, repository);
    bool replace = false;
    // The comparison respects case, so a name that differs only in case takes the path that
    // creates a repository.
    if (repositories_.contains(repository)) {
        const std::optional<QList<corvix_rest_api::RepositoryItem>> items = client->listItems(repository);
        if (!items) {
            refuse(failed, client->lastError());
            return false;
        }
        // Any item of that name counts, whatever its kind. `replace` reaches publishItem() as true
        // only after the user has agreed; declining returns false with no error box and keeps the
        // wizard open.
        replace = std::any_of(items->cbegin(), items->cend(), [&name](const auto& item) { return item.name == name; });
        if (replace) {
            if (!QZYVMessageBox::showQuestion(this, tr("\"%1\" exists in the repository \"%2\". Replace it?").arg(name, repository)))
                return false;
        }
    } else if (!client->createRepository(repository)) {
        refuse(failed, client->lastError());
        return false;
    } else {
        // Remembered at once: if the upload below fails and the user tries again, the repository
        // is found in the list and not created a second time.
        repositories_.append(repository);
    }

    corvix_rest_api::RepositoryItem item;
    item.repository = repository;
    item.name = name;
    item.kind = QStringLiteral("template");
    // The edited text becomes the item's description, while the DESCRIPTION entry in the metadata
    // stays as the template has it.
    item.description = description;
    for (auto it = metadata_.cbegin(); it != metadata_.cend(); ++it)
        item.metadata.insert(it.key(), it.value());
    std::optional<corvix_rest_api::RepositoryItem> recorded = client->publishItem(item, path_, replace);
    if (!recorded) {
        refuse(failed, client->lastError());
        return false;
    }
    // Keeps the record returned by publishItem(), not the one filled in above; a failed attempt
    // leaves published_ untouched.
    published_ = std::move(recorded);
    // The callback is optional; without one nothing is logged.
    if (callback_)
        callback_->logMessage(tr("Published the template \"%1\" to the repository \"%2\" on %3")
                                  .arg(name, repository, client->server().toDisplayString()),
                              ui::core::LogLevel::kInformation);
    return true;
}

// Writes straight to the fields, so the page must have been built. The repository box is editable
// and also takes a name that is not in its list.
void QZYVServerWizard::applyScriptedValues(const QVariantMap& values)
{
    if (values.contains(QStringLiteral("repository")))
        repository_->setCurrentText(values.value(QStringLiteral("repository")).toString());
    if (values.contains(QStringLiteral("name")))
        name_->setText(values.value(QStringLiteral("name")).toString());
    if (values.contains(QStringLiteral("description")))
        description_->setText(values.value(QStringLiteral("description")).toString());
}

// Gives the fields as typed, without the trimming done in accept(). "repositories" is the number
// of entries in the box, not their names.
QVariantMap QZYVServerWizard::recordedValues() const
{
    return {{QStringLiteral("repository"), repository_->currentText()},
            {QStringLiteral("name"), name_->text()},
            {QStringLiteral("description"), description_->text()},
            {QStringLiteral("metadata"), summary_->text()},
            {QStringLiteral("repositories"), repository_->count()}};
}

#include "moc_qzyvserverwizard.cpp"
