/*
 * Builds a scrollable form of port fields and moves their values to and from a port object.
 * setupUi() must run before the other methods, because the field pointers are null until then and
 * are used unchecked. setPortConfig() loads a port without announcing a change, getPortConfig()
 * writes the fields back, and edits to the name, display name or visibility in between raise
 * portChanged. The warning and revertInvalid() both rest on hasIncompleteVisibility().
 */
#include "zqxbaseportconfigurationwidget.h"

#include <prompter/qzyvparametercondexpreditorfacade.h>
#include <uicore/displaytext.h>
#include <xformdef/baseport.h>

#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

const QString ZqxBasePortConfigurationWidget::kVisibilityShow = QStringLiteral("SHOW");
const QString ZqxBasePortConfigurationWidget::kVisibilityHide = QStringLiteral("HIDE");
const QString ZqxBasePortConfigurationWidget::kVisibilityTitle = QObject::tr("Visibility");
const std::vector<ui::param::def::ChoiceElement> ZqxBasePortConfigurationWidget::kVisibilityChoices{
    ui::param::def::ChoiceElement(QStringLiteral("SHOW"), QObject::tr("Show"), std::nullopt),
    ui::param::def::ChoiceElement(QStringLiteral("HIDE"), QObject::tr("Hide"), std::nullopt)};

// Stores its arguments and creates no fields; visibilityEditorName is used later by setupUi(). The
// context is held by reference, so it must outlive the widget.
ZqxBasePortConfigurationWidget::ZqxBasePortConfigurationWidget(const ui::param::def::IUIContext& context,
                                                               const QString& visibilityEditorName, QWidget* parent)
    : QScrollArea(parent),
      context_(context),
      visibilityEditorName_(visibilityEditorName)
{ }

// The destructor is pure virtual in the header, yet it needs this body because every derived
// destructor calls it.
ZqxBasePortConfigurationWidget::~ZqxBasePortConfigurationWidget() = default;

// Creates the fields and the layout that contentLayout() returns. Call it once, before loading a
// port or adding rows to that layout.
void ZqxBasePortConfigurationWidget::setupUi()
{
    setWidgetResizable(true);
    auto* inner = new QWidget;
    layout_ = new QVBoxLayout(inner);
    auto label = [inner](const QString& text) { return new QLabel(ui::core::noPrompt(text), inner); };
    layout_->addWidget(label(QStringLiteral("Execution Instance Identifier")));
    nameEdit_ = new QLineEdit(inner);
    layout_->addWidget(nameEdit_);
    layout_->addWidget(label(tr("Display Name")));
    displayNameEdit_ = new QLineEdit(inner);
    layout_->addWidget(displayNameEdit_);
    layout_->addWidget(label(tr("Description")));
    descriptionEdit_ = new QLineEdit(inner);
    layout_->addWidget(descriptionEdit_);
    // Created with this widget as parent, but adding it to the layout moves it under inner with
    // the other fields.
    visibilityEditor_ = new QZYVParameterCondExprEditorFacade(QObject::tr("Visibility"), visibilityEditorName_, this);
    layout_->addWidget(visibilityEditor_);
    connect(nameEdit_, &QLineEdit::textChanged, this, &ZqxBasePortConfigurationWidget::portChanged);
    connect(displayNameEdit_, &QLineEdit::textChanged, this, &ZqxBasePortConfigurationWidget::portChanged);
    connect(visibilityEditor_, &QZYVParameterCondExprEditorFacade::conditionChanged, this,
            &ZqxBasePortConfigurationWidget::portChanged);
    // The scroll area takes ownership of inner and so of the fields on it. Qt wants the layout to
    // be in place before this call.
    setWidget(inner);
}

QString ZqxBasePortConfigurationWidget::getName() const
{
    return nameEdit_->text();
}

QString ZqxBasePortConfigurationWidget::getDisplayName() const
{
    return displayNameEdit_->text();
}

QString ZqxBasePortConfigurationWidget::visibilityWarning()
{
    return tr("This port has an invalid visibility condition. Please edit the conditional visibility configuration.");
}

// A value in the returned optional means the condition is incomplete; an empty optional means
// there is nothing to complain about.
bool ZqxBasePortConfigurationWidget::hasIncompleteVisibility() const
{
    return visibilityEditor_->widgetContainsCompleteConditionStatement().has_value();
}

// An empty string means no warning. The name is not checked here, although revertInvalid() does
// check it.
QString ZqxBasePortConfigurationWidget::getWarningMessage() const
{
    return hasIncompleteVisibility() ? visibilityWarning() : QString();
}

// Setting a field clears its undo history and moves the cursor to the end, so text that is already
// trimmed is left alone. " in " becomes "in" and raises portChanged through textChanged, unless
// signals are blocked.
void ZqxBasePortConfigurationWidget::trimTextFields() const
{
    if (nameEdit_->text() != nameEdit_->text().trimmed())
        nameEdit_->setText(nameEdit_->text().trimmed());
    if (displayNameEdit_->text() != displayNameEdit_->text().trimmed())
        displayNameEdit_->setText(displayNameEdit_->text().trimmed());
}

// Empty display names and descriptions are stored as nullopt, while an empty name is stored as it
// is. Nothing is trimmed here: a display name of two spaces is not empty and is stored as two
// spaces unless trimTextFields() ran first.
void ZqxBasePortConfigurationWidget::getPortConfig(ui::xform::def::BasePort& port) const
{
    port.name = nameEdit_->text();
    port.displayName_ = displayNameEdit_->text().isEmpty() ? std::nullopt : std::optional(displayNameEdit_->text());
    port.description_ = descriptionEdit_->text().isEmpty() ? std::nullopt : std::optional(descriptionEdit_->text());
    port.visibility = visibilityEditor_->getCondition();
}

void ZqxBasePortConfigurationWidget::setPortConfig(const ui::xform::def::BasePort& port, bool)
{
    // Loading a port is not a user edit, so portChanged must stay silent. The blockers on the
    // fields also keep other listeners of those fields from being told; each blocker restores the
    // previous state when the method returns.
    const QSignalBlocker blocker(this);
    const QSignalBlocker nameBlocker(nameEdit_);
    const QSignalBlocker displayBlocker(displayNameEdit_);
    const QSignalBlocker visibilityBlocker(visibilityEditor_);
    nameEdit_->setText(port.name);
    displayNameEdit_->setText(port.displayName());
    descriptionEdit_->setText(port.description());
    visibilityEditor_->focusOnParameter(QString());
    visibilityEditor_->setCondition(port.visibility);
}

// Puts back just the fields that fail their check and keeps the other edits. No signals are
// blocked here, so a name that changes back raises portChanged.
void ZqxBasePortConfigurationWidget::revertInvalid(const ui::xform::def::BasePort& previous)
{
    // A line edit without a validator or input mask accepts any text, so the name is restored just
    // when one of those refuses it.
    if (!nameEdit_->hasAcceptableInput())
        nameEdit_->setText(previous.name);
    if (hasIncompleteVisibility())
        visibilityEditor_->setCondition(previous.visibility);
}

#include "moc_zqxbaseportconfigurationwidget.cpp"
