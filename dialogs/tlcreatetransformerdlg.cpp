/*
 * Builds the dialog that asks for a new custom transformer's properties and for the handling of
 * its attribute references. The properties panel holds the name, categories and texts, while the
 * combo box beside it holds the reference choice, known everywhere by its index. The panel's name
 * validator feeds the dialog's validated fields, which govern the OK button. Presets and test
 * scripts both go through the same two widgets, presets as texts and scripts as variants.
 */
#include "dialogs/tlcreatetransformerdlg.h"

#include "editors/qzyvdocumentpropertieswidget.h"
#include "editors/qzyvtransformernamevalidator.h"
#include "params/validatefields.h"
#include "prompter/qzyvenablewhenvalid.h"
#include "uicore/displaytext.h"
#include "widgets/qzyvabstracttrellancallback.h"
#include "widgets/qzyvcombobox.h"
#include "widgets/qzyvdefaultsbutton.h"
#include "widgets/qzyvdefaultsbuttonimpl.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

const QString TLCreateTransformerDlg::kHelpCreateCustomTransformer = QStringLiteral("tl_custom_zqx_create");
const QString TLCreateTransformerDlg::kAttrResolutionKey = QStringLiteral("AttrResolution");

TLCreateTransformerDlg::TLCreateTransformerDlg(const QHash<QString, QString>& categories, const QString& proposedName,
                                               QWidget* parent)
    : QZYVDialog({{kHelpCreateCustomTransformer, tr("Custom Transformers")},
                  {tr("https://www.markdownguide.org/basic-syntax/"), tr("Markdown Syntax")}},
                 parent)
{
    setObjectName(QStringLiteral("CreateTransformerDlg"));
    setWindowTitle(tr("Create Custom Transformer"));

    // The table's order is no order: the names are offered alphabetically, the same each time.
    QStringList names = categories.values();
    // Names that differ only in letter case compare equal at first, so the case-sensitive
    // comparison breaks the tie. Without it 'Filters' and 'filters' could swap places from one run
    // to the next, since the hash gives them in no fixed order.
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int c = QString::compare(a, b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    properties_ = new QZYVDocumentPropertiesWidget(QString(), QZYVDocumentPropertiesWidget::EmbeddedTransformer,
                                                   names, true, this);
    properties_->nameField()->setFocus(Qt::TabFocusReason);
    // The proposal is checked like a typed name (it is not the transformer's own name yet).
    properties_->setData({{QStringLiteral("TITLE"), freeName(proposedName)}});
    properties_->nameValidator()->setLoadedName(QString());
    // The name is already in the field when the loaded name is cleared, so the check is run by
    // hand to judge it under the new condition.
    properties_->nameValidator()->validate();
    properties_->setContentsMargins(0, 0, 0, 0);

    auto* group = new QGroupBox(this);
    auto* grid = new QGridLayout(group);
    auto* caption = new QLabel(ui::core::noPrompt(tr("Attribute References")), group);
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    resolve_ = new QZYVComboBox(QStringLiteral("resolve"), group);
    // The order of these entries is part of the stored data: presets and scripts keep the index,
    // and autoPublishAttributeReferences() tests for index 0. A new choice belongs at the end.
    resolve_->addItem(tr("Handle With User Parameters"));
    resolve_->addItem(tr("Fix Manually (Advanced)"));
    resolve_->setCurrentIndex(0);
    grid->addWidget(caption, 0, 0);
    grid->addWidget(resolve_, 0, 1);

    defaults_ = new QZYVDefaultsButton(this, this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    validatedFields()->add(properties_->nameValidator());
    new QZYVEnableWhenValid(ok_, validatedFields());
    // Run once the name validator has joined the fields and the OK button is tied to them, so the
    // button reflects the proposed name from the start.
    validatedFields()->validate();

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(addHelpButton());
    bottom->addWidget(defaults_);
    bottom->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    setMinimumWidth(450);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(properties_);
    layout->addWidget(group);
    layout->addLayout(bottom);

    // This has to follow the creation of both properties_ and resolve_, because
    // getCurrentValuesForPresets() reads them. The snapshot holds the initial state, with the
    // reference choice as '0'.
    defaults_->impl()->setZYVDefaults(getCurrentValuesForPresets());
    defaults_->impl()->setToPrimaryDefaultSet();
}

TLCreateTransformerDlg::~TLCreateTransformerDlg() = default;

QString TLCreateTransformerDlg::freeName(const QString& proposal)
{
    // With no editor to ask, no name can be found taken and the proposal goes back as it came.
    QZYVAbstractTrellanCallback* editor = QZYVUtil::gTrellanInfo;
    if (proposal.isEmpty() || !editor || !editor->transformerExists(proposal))
        return proposal;
    // The number is added to the whole proposal, whatever it ends in. If 'Buffer' and 'Buffer_2'
    // exist, the answer is 'Buffer_3'; if the proposal is itself 'Buffer_2' and taken, the first
    // candidate is 'Buffer_2_2'. The bound makes the search end.
    for (int n = 2; n < 100000; ++n) {
        const QString candidate = QStringLiteral("%1_%2").arg(proposal).arg(n);
        if (!editor->transformerExists(candidate))
            return candidate;
    }
    return proposal; // refused by the name check, so the user picks another
}

bool TLCreateTransformerDlg::autoPublishAttributeReferences() const
{
    return resolve_->currentIndex() == 0;
}

QHash<QString, QString> TLCreateTransformerDlg::getCurrentValuesForPresets()
{
    QHash<QString, QString> values = properties_->getCurrentValuesForPresets();
    // A combo box without a selection has index -1, which is stored as '0', the first choice.
    values.insert(kAttrResolutionKey, QString::number(qMax(0, resolve_->currentIndex())));
    return values;
}

void TLCreateTransformerDlg::setCurrentValuesFromPresets(const QHash<QString, QString>& values)
{
    properties_->setCurrentValuesFromPresets(values);
    const auto it = values.constFind(kAttrResolutionKey);
    // A preset without this key changes the properties but leaves the reference choice as it is.
    if (it == values.constEnd())
        return;
    // Anything but a known choice (not a number, or out of range) means the first choice.
    bool ok = false;
    const int index = it->toInt(&ok);
    resolve_->setCurrentIndex(ok && index >= 0 && index < resolve_->count() ? index : 0);
}

QString TLCreateTransformerDlg::getContext()
{
    return QStringLiteral("CreateTransformer");
}

void TLCreateTransformerDlg::applyScriptedValues(const QVariantMap& values)
{
    if (values.contains(QStringLiteral("TITLE")))
        properties_->nameField()->setText(values.value(QStringLiteral("TITLE")).toString());
    if (values.contains(kAttrResolutionKey)) {
        bool ok = false;
        const int index = values.value(kAttrResolutionKey).toInt(&ok);
        // Unlike a preset, a script with an unusable index leaves the current choice alone: with
        // two entries, 1 is taken and 2 is ignored.
        if (ok && index >= 0 && index < resolve_->count())
            resolve_->setCurrentIndex(index);
    }
}

QVariantMap TLCreateTransformerDlg::recordedValues() const
{
    const QHash<QString, QString> shown = properties_->values(false);
    // The index is recorded as a number here, where presets store it as text.
    return {{QStringLiteral("TITLE"), shown.value(QStringLiteral("TITLE"))},
            {QStringLiteral("CATEGORY"), shown.value(QStringLiteral("CATEGORY"))},
            {kAttrResolutionKey, resolve_->currentIndex()}};
}

#include "moc_tlcreatetransformerdlg.cpp"
