/*
 * Adds a template identifier and a required or optional choice to the common port fields.
 * setPortConfig fills the widgets and remembers the identifiers the port came with, getPortConfig
 * writes the widgets back into a port, and getWarningMessage compares the current identifiers with
 * the remembered ones, so that a port does not clash with itself. revertInvalid puts back the
 * identifiers of an earlier state.
 */
#include "zqxinputportconfigurationwidget.h"

#include "zqxeditorwindow.h"
#include "zqxportmgrwidget.h"

#include <prompter/qzyvparametercondexpreditorfacade.h>
#include <uicore/displaytext.h>
#include <xformdef/inputport.h>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

ZqxInputPortConfigurationWidget::ZqxInputPortConfigurationWidget(const ui::param::def::IUIContext& context,
                                                                 QWidget* parent)
    : ZqxBasePortConfigurationWidget(context, QStringLiteral("InputPortVisibilityEditor"), parent)
{
    setupUi();
    QVBoxLayout* layout = contentLayout();
    QWidget* inner = widget();
    // Places 2 and 3 count the items the base class has already put in the layout, so a change of
    // the order there moves this pair.
    layout->insertWidget(2, new QLabel(ui::core::noPrompt(tr("Execution Template Identifier")), inner));
    templateNameEdit_ = new QLineEdit(inner);
    layout->insertWidget(3, templateNameEdit_);
    connect(templateNameEdit_, &QLineEdit::textChanged, this, &ZqxBasePortConfigurationWidget::portChanged);

    connectionGroup_ = new QGroupBox(tr("Incoming Connection"), inner);
    auto* group = new QVBoxLayout(connectionGroup_);
    requiredButton_ = new QRadioButton(tr("Required"), connectionGroup_);
    optionalButton_ = new QRadioButton(tr("Optional"), connectionGroup_);
    optionalHint_ = new QLabel(tr("You can use this input port name in conditional statements to control visibility "
                                  "based on whether it has an incoming connection."),
                               connectionGroup_);
    optionalHint_->setWordWrap(true);
    optionalHint_->hide();
    group->addWidget(requiredButton_);
    group->addWidget(optionalButton_);
    group->addWidget(optionalHint_);
    layout->addWidget(connectionGroup_);
    // One connection is enough: the two buttons share a parent and exclude each other, so a switch
    // in either direction toggles the optional button.
    connect(optionalButton_, &QRadioButton::toggled, this, [this](bool checked) {
        optionalHint_->setVisible(checked);
        emit portOptionalityChanged();
    });

    nameEdit()->setObjectName(QStringLiteral("qleInputPortName"));
    displayNameEdit()->setObjectName(QStringLiteral("qleInputPortDisplayName"));
    descriptionEdit()->setObjectName(QStringLiteral("qleInputPortDescription"));
    templateNameEdit_->setObjectName(QStringLiteral("qleInputPortTemplateName"));
    layout->addStretch(1);
}

ZqxInputPortConfigurationWidget::~ZqxInputPortConfigurationWidget() = default;

bool ZqxInputPortConfigurationWidget::isOptional() const
{
    return optionalButton_->isChecked();
}

QString ZqxInputPortConfigurationWidget::getWarningMessage() const
{
    QStringList messages;
    if (hasIncompleteVisibility())
        messages.append(visibilityWarning());
    // This const query still changes the widgets: the fields are trimmed before the name is read
    // for the comparison below.
    trimTextFields();
    const QString name = getName();
    const QString templateName = templateNameEdit_->text();
    const ZqxPortMgrWidget* ports = ZqxEditorWindow::instance() ? ZqxEditorWindow::instance()->portManager() : nullptr;
    // The loaded name is exempt because the list may hold it for this very port. With IN loaded,
    // IN passes, and IN2 warns only if the list already has an IN2.
    if (ports && name != loadedPort_.name() && ports->mappingExists(name, true))
        messages.append(tr("This input port already exists. Please change 'Execution Instance Identifier' to be unique."));
    // The template identifier may be left empty, so an empty one is not looked up.
    if (ports && !templateName.isEmpty() && templateName != loadedPort_.templateName()
        && ports->templateExists(templateName))
        messages.append(tr("This input port already exists. Please change 'Execution Template Identifier' to be unique."));
    return messages.join(QStringLiteral("<br>"));
}

void ZqxInputPortConfigurationWidget::getPortConfig(ui::xform::def::BasePort& port) const
{
    ZqxBasePortConfigurationWidget::getPortConfig(port);
    auto* input = dynamic_cast<ui::xform::def::InputPort*>(&port);
    if (!input)
        return;
    // An empty field is stored as no value rather than as an empty text, and below a required port
    // as no value rather than false.
    input->templateName_ =
        templateNameEdit_->text().isEmpty() ? std::nullopt : std::optional(templateNameEdit_->text());
    input->optional_ = isOptional() ? std::optional(true) : std::nullopt;
}

void ZqxInputPortConfigurationWidget::setPortConfig(const ui::xform::def::BasePort& port, bool)
{
    ZqxBasePortConfigurationWidget::setPortConfig(port, false);
    templateNameEdit_->setText(port.templateName());
    const auto* input = dynamic_cast<const ui::xform::def::InputPort*>(&port);
    // A port that is not an InputPort is shown as required.
    const bool optional = input && input->optional();
    {
        // Loading is not an edit. With the optional button's signals blocked its toggled handler
        // does not run, so portOptionalityChanged stays silent and the hint has to be set by hand
        // below.
        const QSignalBlocker blocker(this);
        const QSignalBlocker optionalBlocker(optionalButton_);
        (optional ? optionalButton_ : requiredButton_)->setChecked(true);
    }
    optionalHint_->setVisible(optional);
    // Replaced before the closing portChanged, so a listener that then asks for the warning
    // compares with this port.
    loadedPort_ = PortIdentifier(port);
    emit portChanged();
}

void ZqxInputPortConfigurationWidget::revertInvalid(const ui::xform::def::BasePort& previous)
{
    nameEdit()->setText(previous.name);
    templateNameEdit_->setText(previous.templateName());
    displayNameEdit()->setText(previous.displayName());
    // A complete condition stays as edited; only an incomplete one is replaced by the earlier one.
    if (hasIncompleteVisibility())
        visibilityEditor()->setCondition(previous.visibility);
}

#include "moc_zqxinputportconfigurationwidget.cpp"
