/*
 * Asks for everything needed to export a custom transformer and keeps the answers for the caller.
 * setupUi() builds the widgets and ties the name, password and location checks to the OK button.
 * The caller then fills in its proposals through the setters. The location box takes listed
 * folders as well as free text, and its validator is kept in step by signals or, where those are
 * blocked, by hand. onOk() confirms an overwrite and hashes the password before it accepts, so
 * password() has its answer only after that.
 */
#include "dialogs/tlsaveastransformerdlg.h"

#include "catalogue/resourcedirectories.h"
#include "catalogue/transformermgr.h"
#include "dialogs/tltransformerfilenamevalidator.h"
#include "editors/qzyvdocumentpropertieswidget.h"
#include "params/modelparameter.h"
#include "params/parametersettings.h"
#include "params/singlestringvalidator.h"
#include "params/stringvalidatefunc.h"
#include "params/validatefields.h"
#include "prompter/qzyvenablewhenvalid.h"
#include "prompter/qzyvparameter.h"
#include "toolkit/zyvhome.h"
#include "uicore/displaytext.h"
#include "uicore/filenames.h"
#include "widgets/parameterlabelprompt.h"
#include "widgets/qzyvcombobox.h"
#include "widgets/qzyvlabel.h"
#include "widgets/qzyvlineedit.h"
#include "widgets/qzyvmessagebox.h"
#include "widgets/qzyvpushbutton.h"
#include "widgets/qzyvselectfile.h"
#include "wsmodel/workspacepassword.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// The folder of an export: one that exists and can be written to.
class ExportFolderValidateFunc : public ui::param::model::StringValidateFunc
{
public:
    // An empty text is refused by the first test, as it names no folder. The messages quote the
    // value as it was entered, and the translation context is given by name because this class has
    // no tr() of the dialog.
    bool operator()(const QString& value, QString& message) const override
    {
        const QFileInfo folder(QDir::fromNativeSeparators(value.trimmed()));
        if (!folder.isDir()) {
            appendMessage(message,
                          QCoreApplication::translate("TLSaveAsTransformerDlg", "The folder '%1' does not exist.").arg(value));
            return finish(false, 1);
        }
        if (!folder.isWritable()) {
            appendMessage(message, QCoreApplication::translate("TLSaveAsTransformerDlg",
                                                               "The folder '%1' cannot be written to.")
                                       .arg(value));
            return finish(false, 1);
        }
        return finish(true, 0);
    }
};

} // namespace

TLSaveAsTransformerDlg::TLSaveAsTransformerDlg(QWidget* parent)
    : QZYVDialog({{QStringLiteral("tl_export_custom_zqx"), QString()}}, parent)
{
    setObjectName(QStringLiteral("SaveAsTransformerDlg"));
    setupUi();
}

TLSaveAsTransformerDlg::~TLSaveAsTransformerDlg() = default;

// The order matters here: the location box is filled before its signals are connected, and the
// validators are all registered before the first joint validation at the end of the checks.
void TLSaveAsTransformerDlg::setupUi()
{
    setWindowTitle(tr("Export as Custom Transformer"));
    auto* nameCaption = new QZYVLabel(QStringLiteral("name"), ui::ext::getParameterLabelPrompt(tr("Name"), true), this);
    auto* categoryCaption = new QZYVLabel(QStringLiteral("category"), tr("Category"), this);
    auto* insertModeCaption = new QZYVLabel(QStringLiteral("insertMode"), tr("Insert Mode"), this);

    name_ = new QZYVLineEdit(QStringLiteral("transformerName"), this);
    category_ = QZYVDocumentPropertiesWidget::createCategoriesListbox(TransformerMgr::instance().getCategories(), this);
    location_ = new QZYVComboBox(QStringLiteral("location"), this);
    // Being editable lets the box show a folder that isn't in its list. setEditText(), used by
    // setLocation() and selectCustomLocation(), has no effect on a box that can't be edited.
    location_->setEditable(true);
    insertMode_ = new QZYVComboBox(QStringLiteral("transformerInsertMode"), this);
    password_ = new QZYVLineEdit(QStringLiteral("password"), this);
    password_->setEchoMode(QLineEdit::Password);

    // The password is optional: an empty field is valid and gives no password; a typed one must follow
    // the rules.
    auto* passwordValidator = new ui::param::model::SingleStringValidator(validatedFields());
    passwordValidator->setOptions(0);
    passwordValidator->setFunction(std::make_unique<ui::param::model::PasswordValidateFunc>(
        ui::param::def::PasswordSettings(false, true, 12, true, 2, true)));
    password_->setZYVValidator(passwordValidator);
    validatedFields()->add(passwordValidator);

    browse_ = new QZYVPushButton(QString(), tr("Browse..."), this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    location_->setToolTip(tr("Select from a list of save locations or click 'browse' to choose a custom location"));
    browse_->setToolTip(tr("Choose a custom location"));

    // Nothing listens to the box yet, so the first selection goes unheard. locationValidator_ is
    // given the starting text explicitly further down.
    populateLocations();

    // OK goes to onOk() and not straight to accept(), because a declined overwrite or a failed
    // hash has to keep the dialog open. The button box's accepted signal is left unconnected for
    // the same reason: it would close the dialog past those steps.
    connect(ok_, &QPushButton::clicked, this, &TLSaveAsTransformerDlg::onOk);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(location_, &QComboBox::currentIndexChanged, this, &TLSaveAsTransformerDlg::onSelectCustomLocation);
    connect(browse_, &QPushButton::clicked, this, &TLSaveAsTransformerDlg::selectCustomLocation);

    name_->setZYVValidator(new TLTransformerFileNameValidator(this));
    name_->registerValidator(validatedFields());
    locationValidator_ = new ui::param::model::SingleStringValidator(this);
    // The member has the base type StringValidator, but the object was created just above as a
    // SingleStringValidator, so the cast holds.
    static_cast<ui::param::model::SingleStringValidator*>(locationValidator_)
        ->setFunction(std::make_unique<ExportFolderValidateFunc>());
    // currentTextChanged covers both picking an entry and typing in the field, so the folder is
    // checked again on either.
    connect(location_, &QComboBox::currentTextChanged, locationValidator_,
            &ui::param::model::StringValidator::setValue);
    locationValidator_->setValue(location_->currentText());
    validatedFields()->add(locationValidator_);
    new QZYVEnableWhenValid(ok_, validatedFields());
    // By now the password, name and location validators have all been added. The name field is
    // still empty here, and its check answers 'Required' until a name is set or typed.
    validatedFields()->validate();

    auto* transformerGroup = new QGroupBox(tr("Transformer"), this);
    auto* form = new QFormLayout(transformerGroup);
    form->setLabelAlignment(Qt::AlignRight);
    form->addRow(nameCaption, name_);
    form->addRow(categoryCaption, category_);
    form->addRow(insertModeCaption, insertMode_);
    form->addRow(new QLabel(ui::core::noPrompt(tr("Password")), transformerGroup), password_);
    auto* locationGroup = new QGroupBox(tr("Save Location"), this);
    auto* locationRow = new QHBoxLayout(locationGroup);
    locationRow->addWidget(location_, 1);
    locationRow->addWidget(browse_);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(addHelpButton());
    bottom->addWidget(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(transformerGroup);
    layout->addWidget(locationGroup);
    layout->addSpacing(15);
    layout->addLayout(bottom);
    setMinimumWidth(450);
}

QStringList TLSaveAsTransformerDlg::saveLocations(const QStringList& resourceFolders, const QString& installation,
                                                  const QString& appData)
{
    QStringList kept;
    for (const QString& folder : resourceFolders) {
        // The test for an empty prefix is needed because any folder starts with an empty text:
        // without it, an unknown installation folder would drop the whole list. With '/opt/app' as
        // installation, '/opt/app/shared' is left out and '/home/me/shared' is kept.
        if (!installation.isEmpty() && folder.startsWith(installation))
            continue;
        if (!appData.isEmpty() && folder.startsWith(appData))
            continue;
        kept.append(folder);
    }
    return kept;
}

void TLSaveAsTransformerDlg::populateLocations()
{
    const QStringList folders = saveLocations(ZYV_resourceDirectories(ResourceType::Transformer), vxk::zyvHome(),
                                              ui::core::userAppDataDirectory());
    location_->addItems(folders);
    // The first entry added to an empty combo box becomes the current one, so 0 matches what is
    // shown. If no folder was kept, the box stays empty and the location check fails until a
    // folder is entered.
    lastLocationIndex_ = 0;
}

void TLSaveAsTransformerDlg::onSelectCustomLocation()
{
    // An index of -1 means that no entry is selected. It is not remembered, so
    // selectCustomLocation() keeps an entry to go back to.
    if (location_->currentIndex() != -1)
        lastLocationIndex_ = location_->currentIndex();
}

void TLSaveAsTransformerDlg::selectCustomLocation()
{
    qzyvmessagebox_optargs::ShowWarning options;
    options.informativeText = tr("Trellan cannot use custom transformers that are stored outside the default location.");
    options.yesNoButtons = true;
    options.defaultYes = true;
    // Refusing the warning puts the box back on the last listed entry, which also replaces a
    // custom folder typed or chosen earlier.
    if (!QZYVMessageBox::showWarning(this, tr("This custom transformer will be saved in a non-default location."),
                                     options)) {
        // While the blocker lives, currentTextChanged doesn't reach locationValidator_, so the
        // restored text is passed on by hand. Without that, the validator would go on judging the
        // text that was replaced.
        const QSignalBlocker blocker(location_);
        location_->setCurrentIndex(lastLocationIndex_);
        locationValidator_->setValue(location_->currentText());
        return;
    }
    const QString folder = QZYVSelectDirectory(this, tr("Select custom save location"), QString());
    // An empty answer means no folder was chosen, and the location stays as it was. Signals are
    // not blocked here, so the new text reaches the validator by itself. Editing the text doesn't
    // move the index, so lastLocationIndex_ still points to a listed entry.
    if (!folder.isEmpty())
        location_->setEditText(folder);
}

void TLSaveAsTransformerDlg::setTransformerName(const QString& name)
{
    name_->setText(name);
}

QString TLSaveAsTransformerDlg::transformerName() const
{
    return name_->text();
}

void TLSaveAsTransformerDlg::setCategory(const QString& category)
{
    category_->parameter()->setValue(category);
}

QString TLSaveAsTransformerDlg::category() const
{
    return category_->parameter()->value();
}

void TLSaveAsTransformerDlg::setLocation(const QString& location)
{
    if (location.isEmpty())
        return;
    {
        // The selection is changed silently, and the validator is told once after the block,
        // whichever branch ran.
        const QSignalBlocker blocker(location_);
        // Letter case counts: with '/data/Shared' in the list, '/data/shared' is not found and is
        // shown as free text.
        const int index = location_->findText(location, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (index >= 0)
            location_->setCurrentIndex(index);
        else
            location_->setEditText(location);
    }
    locationValidator_->setValue(location_->currentText());
}

QString TLSaveAsTransformerDlg::location() const
{
    return location_->currentText();
}

void TLSaveAsTransformerDlg::setTransformerInsertMode(const QList<QString>& displayAndValuePairs, const QString& current)
{
    // Clearing first makes a second call replace the modes instead of adding to them.
    insertMode_->clear();
    // Walks the list in pairs, and a last text without a partner is left out: five texts give two
    // entries, from positions 0 and 2. The value goes into the entry's user data, where
    // transformerInsertMode() reads it.
    for (qsizetype i = 0; i + 1 < displayAndValuePairs.size(); i += 2)
        insertMode_->addItem(displayAndValuePairs.at(i), displayAndValuePairs.at(i + 1));
    const int index = insertMode_->findData(current, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // An unknown current value falls back to the first entry. With no entries at all nothing is
    // selected, and transformerInsertMode() answers an empty text.
    insertMode_->setCurrentIndex(index >= 0 ? index : 0);
}

QString TLSaveAsTransformerDlg::transformerInsertMode() const
{
    return insertMode_->currentData(Qt::UserRole).toString();
}

QString TLSaveAsTransformerDlg::password() const
{
    // Stays empty until onOk() has hashed something, even while text stands in the password field.
    return passwordHash_;
}

// Goes through the dialog's own setters and fields, so scripted answers meet the same checks as
// typed ones. The insert modes must have been filled in before, since the mode is looked up among
// them.
void TLSaveAsTransformerDlg::applyScriptedValues(const QVariantMap& values)
{
    if (values.contains(QStringLiteral("name")))
        setTransformerName(values.value(QStringLiteral("name")).toString());
    if (values.contains(QStringLiteral("category")))
        setCategory(values.value(QStringLiteral("category")).toString());
    if (values.contains(QStringLiteral("location")))
        setLocation(values.value(QStringLiteral("location")).toString());
    if (values.contains(QStringLiteral("insertMode"))) {
        const int index = insertMode_->findData(values.value(QStringLiteral("insertMode")).toString(), Qt::UserRole,
                                                Qt::MatchExactly | Qt::MatchCaseSensitive);
        // A mode that isn't offered is ignored and the current one kept, where
        // setTransformerInsertMode() would fall back to the first.
        if (index >= 0)
            insertMode_->setCurrentIndex(index);
    }
    if (values.contains(QStringLiteral("password")))
        password_->setText(values.value(QStringLiteral("password")).toString());
}

QPushButton* TLSaveAsTransformerDlg::browseButton() const
{
    return browse_;
}

void TLSaveAsTransformerDlg::onOk()
{
    // Folder '/data/shared' and name 'Buffer' give '/data/shared/Buffer.zqx'. Qt accepts '/' on
    // every platform, and the path is turned into native form only for display.
    const QString path = location_->currentText() + QLatin1Char('/') + name_->text() + QStringLiteral(".zqx");
    if (QFileInfo::exists(path)) {
        bool checked = false;
        // No is the default button, so a hasty Enter keeps the existing file. The text contains
        // markup, hence the escaping of the path: a name such as 'A&B' would otherwise be read as
        // part of it.
        const QMessageBox::StandardButton answer = QZYVMessageBox::showMessageBox(
            this, QMessageBox::Warning, tr("Confirm File Overwrite"),
            tr("'%0' already exists.<br><b>Do you want to replace it?</b>")
                .replace(QStringLiteral("%0"), QDir::toNativeSeparators(path).toHtmlEscaped()),
            QString(), QString(), QMessageBox::Yes | QMessageBox::No, QMessageBox::No, 0, checked);
        if (answer != QMessageBox::Yes)
            return;
    }
    // Drops the hash of an earlier OK, so that a dialog used again with an emptied password field
    // doesn't answer the old one.
    passwordHash_.clear();
    if (!password_->text().isEmpty()) {
        const vxk::dll::expected<QString, QString> hash = ui::core::argon2Hash(password_->text());
        if (!hash) {
            // Exporting without the protection the user asked for would be worse than not exporting.
            qzyvmessagebox_optargs::ShowError options;
            options.informativeText = hash.error();
            options.title = windowTitle();
            QZYVMessageBox::showError(this, tr("The password could not be protected, so the transformer was not "
                                               "exported."),
                                      options);
            return;
        }
        passwordHash_ = *hash;
    }
    // Reached only when a needed overwrite was confirmed and a typed password has its hash.
    accept();
}

#include "moc_tlsaveastransformerdlg.cpp"
