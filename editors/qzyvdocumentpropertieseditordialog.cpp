/*
 * Wraps the document properties panel in a dialog and adapts it to the kind of component. The
 * constructor fills the panel before the other parts use it: the defaults button is built on it,
 * and for transformers its name validator is tied to OK. Nothing is copied out on OK; values()
 * asks the panel each time, so the dialog must still exist when the caller reads them.
 */
#include "editors/qzyvdocumentpropertieseditordialog.h"

#include "editors/qzyvdocumentpropertiestabwidget.h"
#include "editors/qzyvtransformernamevalidator.h"
#include "params/validatefields.h"
#include "prompter/qzyvenablewhenvalid.h"
#include "widgets/qzyvdefaultsbutton.h"
#include "widgets/qzyvdefaultsbuttonimpl.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Loading and saving must use the same key, or the remembered size is not found again.
const QString kPropertiesDialogSettingsKey = QStringLiteral("DocumentPropertiesEditor");

// Only the first dialog of the process registers the product defaults on its defaults button.
bool& propertiesDialogDefaultsRegistered()
{
    // One flag for the whole process; it is not reset when a dialog is destroyed.
    static bool registered = false;
    return registered;
}

// Pairs of target and caption. The web address goes through translate as well, so a translation
// can lead to a page in its own language.
QZYVDialog::HelpEntries propertiesDialogHelp(const QString& helpContext)
{
    return {{helpContext, QCoreApplication::translate("QZYVDocumentPropertiesEditorDialog", "Editing Properties")},
            {QCoreApplication::translate("QZYVDocumentPropertiesEditorDialog",
                                         "https://www.markdownguide.org/basic-syntax/"),
             QCoreApplication::translate("QZYVDocumentPropertiesEditorDialog", "Markdown Syntax")}};
}

} // namespace

QZYVDocumentPropertiesEditorDialog::QZYVDocumentPropertiesEditorDialog(const QHash<QString, QString>& values,
                                                                       const QString& initialFocus,
                                                                       const QHash<QString, QString>& categories,
                                                                       DocumentPropertiesDialogData data,
                                                                       QWidget* parent)
    : QZYVDialog(propertiesDialogHelp(data.helpContext), parent)
{
    setObjectName(QStringLiteral("DocumentPropertiesEditorDialog"));
    panel_ = new QZYVDocumentPropertiesWidget(initialFocus, data.componentType, categories.values(),
                                              data.allowRename, this);
    panel_->setValues(values, false);

    defaults_ = new QZYVDefaultsButton(panel_, this);
    if (!propertiesDialogDefaultsRegistered()) {
        propertiesDialogDefaultsRegistered() = true;
        // systemDefaults is built from the tab widget's initial state and not from the values
        // loaded above, so the first document opened does not become the default for the others.
        defaults_->impl()->setZYVDefaults(panel_->tabs()->systemDefaults(true));
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    switch (data.componentType) {
    // Both transformer kinds tie OK to the name. validate() runs once after the button has been
    // linked, so that the name loaded above is judged before the user types anything.
    case QZYVDocumentPropertiesWidget::LinkedTransformer:
    case QZYVDocumentPropertiesWidget::EmbeddedTransformer: {
        auto* fields = new ui::param::model::ValidateFields(this);
        fields->add(panel_->nameValidator());
        new QZYVEnableWhenValid(ok_, fields);
        fields->validate();
        setWindowTitle(tr("Transformer Parameters"));
        break;
    }
    case QZYVDocumentPropertiesWidget::Template:
        setWindowTitle(tr("Template Parameters"));
        break;
    // An unlisted component type is treated as a workspace.
    case QZYVDocumentPropertiesWidget::Workspace:
    default:
        setWindowTitle(tr("Workspace Parameters"));
        break;
    }

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(addHelpButton());
    bottom->addWidget(defaults_);
    bottom->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel_);
    // The bottom row was made without a parent; adding it here hands it to the main layout, which
    // then owns it.
    layout->addLayout(bottom);
    setMinimumWidth(450);
}

QZYVDocumentPropertiesEditorDialog::~QZYVDocumentPropertiesEditorDialog() = default;

QHash<QString, QString> QZYVDocumentPropertiesEditorDialog::values() const
{
    return panel_->values(false);
}

void QZYVDocumentPropertiesEditorDialog::loadSettings()
{
    loadSizeSettings(kPropertiesDialogSettingsKey);
}

void QZYVDocumentPropertiesEditorDialog::saveSettings()
{
    saveSizeSettings(kPropertiesDialogSettingsKey);
}

#include "moc_qzyvdocumentpropertieseditordialog.cpp"
