/*
 * Edits two sets of upgrade mappings: how the version before maps to the shown one, and what
 * replaces the shown one. Loading a version sets the choices, then the table contents, then starts
 * a pending operation whose baseline is what the form reads back. Later changes of the port or
 * parameter list refresh the choices and check the tables again. Ending the edit trims, checks,
 * offers a revert, compares with the baseline and hands a changed pair to the window's operation
 * stack. The page shown in each stacked widget is state too: mappings from the previous version
 * are read from a table only while its page is current.
 */
#include "zqxupgradepropertieswidget.h"

#include "zqxeditorwindow.h"
#include "zqxportmappingtable.h"
#include "zqxportmgrwidget.h"

#include <params/defform.h>
#include <params/singlestringvalidator.h>
#include <uicore/displaytext.h>
#include <widgets/parameterlabelprompt.h>
#include <widgets/qzyvcombobox.h>
#include <widgets/qzyvdisclosuregroupbox.h>
#include <widgets/qzyvlineedit.h>
#include <widgets/qzyvmessagebox.h>

#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

using ui::xform::def::TransformerVersion;
using ZqxMappingTableCommon::TableType;
using UpgradeProperties = ui::xform::def::UpgradeProperties;

// Stands for nothing configured; orAbsent() compares with it field by field.
const UpgradeProperties ZqxUpgradePropertiesWidget::kEmptyUpgradeProperties{};

namespace {

// A visited parameter without choice settings still gets an entry, with a null pointer, so a
// lookup can tell it from an unknown name. The settings are copied, so the map does not depend on
// the form staying alive.
ZqxUpgradePropertiesWidget::ChoiceMap choiceSettingsMap(const ui::param::def::Form& form)
{
    ZqxUpgradePropertiesWidget::ChoiceMap map;
    map.reserve(qsizetype(form.parameters().size()));
    ui::param::def::walkParameters(form.parameters(), [&map](const ui::param::def::Parameter& parameter) {
        const std::optional<ui::param::def::ChoiceSettings>& choices = parameter.choiceSettings();
        map.insert(parameter.name(), choices ? std::make_shared<const ui::param::def::ChoiceSettings>(*choices) : nullptr);
    });
    return map;
}

// Collects the parameter name derived from each optional input, not the port's own name. Inputs
// that are not optional add nothing.
QList<QString> optionalInputNames(const std::vector<ui::xform::def::InputPort>& ports)
{
    QList<QString> names;
    for (const auto& port : ports)
        if (port.optional())
            names.append(ui::xform::def::InputPort::getOptionalInputParamName(port));
    return names;
}

// Gives an empty map when either the internal block or the aliases inside it are absent.
ZqxParameterMappingTable::AliasMap aliasesOf(const TransformerVersion& version)
{
    if (version.internalOnly && version.internalOnly->parameterAliases)
        return *version.internalOnly->parameterAliases;
    return {};
}

// Turns properties without a replacement and without mappings into an absent value. An untouched
// form would otherwise read back as a present but empty object and differ from a version that has
// no upgrade properties.
std::optional<UpgradeProperties> orAbsent(const UpgradeProperties& properties)
{
    if (properties.replacedBy == ZqxUpgradePropertiesWidget::kEmptyUpgradeProperties.replacedBy
        && properties.portMappings == ZqxUpgradePropertiesWidget::kEmptyUpgradeProperties.portMappings
        && properties.parameterMappings == ZqxUpgradePropertiesWidget::kEmptyUpgradeProperties.parameterMappings)
        return std::nullopt;
    return properties;
}

QZYVDisclosureGroupBox* mappingGroup(const QString& name, const QString& title, QWidget* parent)
{
    auto* group = new QZYVDisclosureGroupBox(parent);
    group->setObjectName(name);
    group->setTitle(title);
    // Created with the group as its parent, the layout installs itself and is owned by the group;
    // callers reach it through group->layout().
    new QVBoxLayout(group);
    return group;
}

// The names of a version's ports, in port order: a port mapping names ports as the definition does, by
// name, never by the text a port is shown with.
template <typename Port>
QList<QString> portNames(const std::vector<Port>& ports)
{
    QList<QString> names;
    for (const Port& port : ports)
        names.append(port.name);
    return names;
}

// A "not available" label sized to its text, or a table that takes the room it needs.
void showPage(QStackedWidget* pages, QWidget* page)
{
    pages->setCurrentWidget(page);
    const bool label = qobject_cast<QLabel*>(page) != nullptr;
    pages->setSizePolicy(QSizePolicy::Preferred, label ? QSizePolicy::Fixed : QSizePolicy::Minimum);
    // The size hint of a QStackedWidget covers its largest page, so without this cap the short
    // label would get the height of the table. QWIDGETSIZE_MAX lifts the cap again when the table
    // is shown.
    pages->setMaximumHeight(label ? page->sizeHint().height() : QWIDGETSIZE_MAX);
    pages->updateGeometry();
}

// A field without a validator counts as valid.
bool lineEditValid(const QZYVLineEdit* edit)
{
    return !edit->zyvValidator() || edit->zyvValidator()->isValid();
}

QString lineEditMessage(const QZYVLineEdit* edit)
{
    return edit->zyvValidator() ? edit->zyvValidator()->message() : QString();
}

} // namespace

// Only the conversion decides, so a sign is accepted: "12" and "-3" pass, while "2.5", "v2" and a
// number beyond the range of int, such as 3000000000, fail. An empty text fails here as well, so
// allowing it is left to the validator's kEmptyIsValid option. The message is appended to what the
// caller passes in.
bool VersionValidateFunc::operator()(const QString& value, QString& message) const
{
    bool ok = false;
    value.toInt(&ok, 10);
    if (ok)
        return finish(true, 0);
    message += QObject::tr("Must be integer");
    return finish(false, 1);
}

ZqxUpgradePropertiesWidget::ZqxUpgradePropertiesWidget(const ui::param::def::IUIContext& context, QWidget* parent)
    : QScrollArea(parent)
{
    setObjectName(QStringLiteral("UpgradePropertiesEditor"));
    setWidgetResizable(true);
    auto* content = new QWidget(this);
    auto* layout = new QVBoxLayout(content);
    layout->setAlignment(Qt::AlignTop);
    auto* intro = new QLabel(tr("All ports and parameters will be automatically mapped if the names match. Only "
                                "configure the ones you want to manually override."),
                             content);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    layout->addWidget(setupPortMappingGroupUi());
    layout->addWidget(setupParameterMappingGroupUi(context));
    layout->addWidget(setupReplacedByGroupUi(context));
    layout->addStretch(1);
    setWidget(content);
    // No version is loaded yet, so both stacks start on their label. This has to follow the set-up
    // calls above, which create the stacks.
    hidePortMappingTables();
    hideParameterMappingTable();
}

ZqxUpgradePropertiesWidget::~ZqxUpgradePropertiesWidget() = default;

QWidget* ZqxUpgradePropertiesWidget::setupPortMappingGroupUi()
{
    auto* group = mappingGroup(QStringLiteral("PortMappingGroupBox"), tr("Port Mapping"), this);
    portPages_ = new QStackedWidget(group);
    portUnavailable_ = new QLabel(tr("When there is no previous version or previous version has a \"Replaced By\" "
                                     "configuration, Port Mapping is not available"),
                                  portPages_);
    portUnavailable_->setObjectName(QStringLiteral("lblPortMappingUnavailable"));
    portUnavailable_->setWordWrap(true);
    portTable_ = new ZqxPortMappingTable(TableType::Regular, QStringLiteral("PortMappingTable"), portPages_);
    portPages_->addWidget(portUnavailable_);
    portPages_->addWidget(portTable_);
    group->layout()->addWidget(portPages_);
    return group;
}

QWidget* ZqxUpgradePropertiesWidget::setupParameterMappingGroupUi(const ui::param::def::IUIContext& context)
{
    auto* group = mappingGroup(QStringLiteral("ParameterMappingGroupBox"), tr("Parameter Mapping"), this);
    group->setCheckable(false);
    parameterPages_ = new QStackedWidget(group);
    parameterUnavailable_ = new QLabel(tr("When there is no previous version or previous version has a \"Replaced "
                                          "By\" configuration, Parameter Mapping is not available"),
                                       parameterPages_);
    parameterUnavailable_->setObjectName(QStringLiteral("lblParameterMappingUnavailable"));
    parameterUnavailable_->setWordWrap(true);
    parameterTable_ = new ZqxParameterMappingTable(TableType::Regular, QStringLiteral("ParameterMappingTable"),
                                                   context, parameterPages_);
    parameterPages_->addWidget(parameterUnavailable_);
    parameterPages_->addWidget(parameterTable_);
    group->layout()->addWidget(parameterPages_);
    return group;
}

QWidget* ZqxUpgradePropertiesWidget::setupReplacedByGroupUi(const ui::param::def::IUIContext& context)
{
    replacedByGroup_ = mappingGroup(QStringLiteral("ReplacedByGroupBox"), tr("Replaced By"), this);
    // The check mark is the on/off state of the replacement: while it is clear, getReplacedBy()
    // reports none, whatever name and version the fields hold.
    replacedByGroup_->setCheckable(true);
    replacedByGroup_->setChecked(false);
    replacedByGroup_->setExpanded(false);
    QLayout* layout = replacedByGroup_->layout();
    layout->addWidget(new QLabel(ui::ext::getParameterLabelPrompt(ui::core::noPrompt(tr("Transformer Name")), true),
                                 replacedByGroup_));
    name_ = new QZYVLineEdit(QStringLiteral("ReplacedByTransformerName"), replacedByGroup_);
    auto* nameCheck = new ui::param::model::SingleStringValidator(name_);
    name_->setZYVValidator(nameCheck);
    layout->addWidget(name_);
    layout->addWidget(new QLabel(ui::core::noPrompt(tr("Version")), replacedByGroup_));
    versionCombo_ = new QZYVComboBox(QStringLiteral("ReplacedByVersionComboBox"), replacedByGroup_);
    versionCombo_->setEditable(true);
    // The entries 1 to 10 are suggestions. Another number, such as 12, can be typed, and NoInsert
    // keeps it from being added to the list.
    versionCombo_->setInsertPolicy(QComboBox::NoInsert);
    for (int number = 1; number <= 10; ++number)
        versionCombo_->addItem(QString::number(number));
    // Takes the place of the combo box's own line edit, so a picked and a typed version end up in
    // the same field, the one that is validated and read.
    version_ = new QZYVLineEdit(QStringLiteral("ReplacedByVersion"), versionCombo_);
    versionCombo_->setLineEdit(version_);
    // No version is allowed (a Replaced By without one); any other text must be a whole number.
    auto* versionCheck = new ui::param::model::SingleStringValidator(version_);
    versionCheck->setOptions(ui::param::model::SingleStringValidator::kEmptyIsValid);
    versionCheck->setFunction(std::make_unique<VersionValidateFunc>());
    version_->setZYVValidator(versionCheck);
    // Adding the first item to an empty combo box selects it, which would leave "1" in the field.
    // Clearing index and text makes no version the starting state.
    versionCombo_->setCurrentIndex(-1);
    versionCombo_->clearEditText();
    layout->addWidget(versionCombo_);
    layout->addWidget(setupReplacedByPortMappingGroupUi());
    layout->addWidget(setupReplacedByParameterMappingGroupUi(context));
    // Checking the group opens it together with the mapping groups nested in it, and unchecking
    // folds them all. This also happens when setReplacedBy() sets the mark from code, but not when
    // the mark already had that state, as toggled is then not emitted.
    connect(replacedByGroup_, &QGroupBox::toggled, this, [this](bool on) {
        replacedByGroup_->setExpanded(on);
        for (auto* sub : replacedByGroup_->findChildren<QZYVDisclosureGroupBox*>())
            sub->setExpanded(on);
    });
    return replacedByGroup_;
}

QWidget* ZqxUpgradePropertiesWidget::setupReplacedByPortMappingGroupUi()
{
    auto* group = mappingGroup(QStringLiteral("ReplacedByPortMappingGroupBox"), tr("Port Mapping"), replacedByGroup_);
    replacedByPortTable_ = new ZqxPortMappingTable(TableType::ReplacedBy, QStringLiteral("ReplacedByPortMappingTable"), group);
    // This version is the first column here but the second in the replacement's parameter table.
    // The choices are therefore passed in opposite positions: current lists first for ports,
    // current map second for parameters. The side of the new transformer gets empty choices in
    // both.
    replacedByPortTable_->setColumnHeaders(tr("Old (This Version)"), tr("New"));
    replacedByPortTable_->setPortChoices({}, {}, {}, {});
    group->layout()->addWidget(replacedByPortTable_);
    return group;
}

QWidget* ZqxUpgradePropertiesWidget::setupReplacedByParameterMappingGroupUi(const ui::param::def::IUIContext& context)
{
    auto* group =
        mappingGroup(QStringLiteral("ReplacedByParameterMappingGroupBox"), tr("Parameter Mapping"), replacedByGroup_);
    replacedByParameterTable_ = new ZqxParameterMappingTable(
        TableType::ReplacedBy, QStringLiteral("ReplacedByParameterMappingTable"), context, group);
    replacedByParameterTable_->setColumnHeaders(tr("New"), tr("Old (This Version)"), tr("Value Mapping"));
    group->layout()->addWidget(replacedByParameterTable_);
    return group;
}

void ZqxUpgradePropertiesWidget::hidePortMappingTables()
{
    showPage(portPages_, portUnavailable_);
}

void ZqxUpgradePropertiesWidget::hideParameterMappingTable()
{
    showPage(parameterPages_, parameterUnavailable_);
}

void ZqxUpgradePropertiesWidget::showPortMappingTables()
{
    showPage(portPages_, portTable_);
}

void ZqxUpgradePropertiesWidget::showParameterMappingTable()
{
    showPage(parameterPages_, parameterTable_);
}

// The current page is the only record of this state, so there is no flag to keep in step. It does
// not depend on the dock or window being visible.
bool ZqxUpgradePropertiesWidget::arePortMappingTablesHidden() const
{
    return portPages_->currentWidget() == portUnavailable_;
}

bool ZqxUpgradePropertiesWidget::isParameterMappingTableHidden() const
{
    return parameterPages_->currentWidget() == parameterUnavailable_;
}

void ZqxUpgradePropertiesWidget::initializeCurrentPortChoices(const std::vector<ui::xform::def::InputPort>& inputs,
                                                              const std::vector<ui::xform::def::OutputPort>& outputs)
{
    currentInputs_ = portNames(inputs);
    currentOutputs_ = portNames(outputs);
}

// These lists are kept because a later change of the port list brings only the current side, and
// the previous side has to be passed to the table again with it.
void ZqxUpgradePropertiesWidget::initializePrevPortChoices(const std::vector<ui::xform::def::InputPort>& inputs,
                                                           const std::vector<ui::xform::def::OutputPort>& outputs)
{
    previousInputs_ = portNames(inputs);
    previousOutputs_ = portNames(outputs);
}

// The list is expected to run from newer to older: the entry after the match is taken as the
// version before it. With the numbers 3, 2, 1 and version 2, index is 1 and version 1 is the
// previous one. For version 1, index + 1 equals the size and there is no previous one. An unknown
// number leaves the form and the pending edit as they were.
void ZqxUpgradePropertiesWidget::initializeUpgradeProperties(int version, const QList<TransformerVersion>& versions)
{
    qsizetype index = -1;
    for (qsizetype i = 0; i < versions.size(); ++i) {
        if (versions.at(i).number == version) {
            index = i;
            break;
        }
    }
    if (index < 0)
        return;
    const TransformerVersion& entry = versions.at(index);
    // A pending edit of the version shown before is dropped, not pushed.
    pending_.reset();
    // Choices and pages come before the values in both branches, because
    // setPreviousVersionUpgradeProperties() does not write mappings into a table whose page is
    // hidden. The setters also write to pending_ if there is one, so it has to be gone by now.
    if (index + 1 == versions.size()) {
        initializeVersionSpecificUi(entry, nullptr);
        setPreviousVersionUpgradeProperties(std::nullopt);
    } else {
        initializeVersionSpecificUi(entry, &versions.at(index + 1));
        setPreviousVersionUpgradeProperties(versions.at(index + 1).upgradeProperties);
    }
    setCurrentVersionUpgradeProperties(entry.upgradeProperties);
    // The baseline is read back from the widgets, not taken from the entry, so a difference
    // between the stored data and what the form can show does not count as an edit.
    pending_ = std::make_unique<ZqxUpgradePropertiesOperation>(*this, shownPair());
}

// The replacement tables depend on the edited version alone and are set up in either case. The
// other two tables also need a previous version that is not itself replaced.
void ZqxUpgradePropertiesWidget::initializeVersionSpecificUi(const TransformerVersion& edited,
                                                             const TransformerVersion* previous)
{
    initializeCurrentPortChoices(edited.inputPorts, edited.outputPorts);
    currentChoices_ = choiceSettingsMap(edited.form);
    replacedByPortTable_->setPortChoices(currentInputs_, currentOutputs_, {}, {});
    currentOptionalNames_ = optionalInputNames(edited.inputPorts);
    replacedByParameterTable_->setParameterChoices({}, currentChoices_, currentOptionalNames_);
    replacedByParameterTable_->setParameterAliases({}, aliasesOf(edited));
    if (!previous || (previous->upgradeProperties && previous->upgradeProperties->replacedBy)) {
        // The tables are emptied as well as hidden, because getWarningMessage() asks them for
        // warnings whichever page is shown.
        portTable_->clearPortMapping();
        parameterTable_->clearParameterMapping();
        hidePortMappingTables();
        hideParameterMappingTable();
        return;
    }
    showPortMappingTables();
    showParameterMappingTable();
    initializePrevPortChoices(previous->inputPorts, previous->outputPorts);
    previousChoices_ = choiceSettingsMap(previous->form);
    const QString old = tr("Old (Version %1)").arg(previous->number);
    portTable_->setColumnHeaders(tr("New (This Version)"), old);
    portTable_->setPortChoices(currentInputs_, currentOutputs_, previousInputs_, previousOutputs_);
    parameterTable_->setColumnHeaders(tr("New (This Version)"), old, tr("Value Mapping"));
    // The optional input names belong to the old side of a table: the previous version here, but
    // the edited version in the replacement table, where this version is the old one.
    previousOptionalNames_ = optionalInputNames(previous->inputPorts);
    parameterTable_->setParameterChoices(currentChoices_, previousChoices_, previousOptionalNames_);
    parameterTable_->setParameterAliases(aliasesOf(edited), aliasesOf(*previous));
}

// Absent properties empty both tables, while present ones are written only to a table that is
// shown. A pending edit then takes them as the baseline for this half of its pair and keeps the
// other half, so values written by undo or redo are not taken for a new edit.
void ZqxUpgradePropertiesWidget::setPreviousVersionUpgradeProperties(const std::optional<UpgradeProperties>& properties)
{
    if (properties) {
        if (!arePortMappingTablesHidden())
            portTable_->setPortMapping(properties->portMappings);
        if (!isParameterMappingTableHidden())
            parameterTable_->setParameterMapping(properties->parameterMappings);
    } else {
        portTable_->setPortMapping({});
        parameterTable_->setParameterMapping({});
    }
    if (pending_) {
        auto pair = pending_->previous();
        pair.previousVersion = properties;
        pending_->setPrev(pair);
    }
}

void ZqxUpgradePropertiesWidget::setCurrentVersionUpgradeProperties(const std::optional<UpgradeProperties>& properties)
{
    // setReplacedBy() has to run before the mappings are written: for an absent replacement it
    // clears both tables and would wipe rows set earlier.
    if (properties) {
        setReplacedBy(properties->replacedBy);
        replacedByPortTable_->setPortMapping(properties->portMappings);
        replacedByParameterTable_->setParameterMapping(properties->parameterMappings);
    } else {
        setReplacedBy(std::nullopt);
        replacedByPortTable_->setPortMapping({});
        replacedByParameterTable_->setParameterMapping({});
    }
    if (pending_) {
        auto pair = pending_->previous();
        pair.currentVersion = properties;
        pending_->setPrev(pair);
    }
}

// The argument is input as well as output. Mappings of a hidden table and the previous version's
// replacement, which has no field here, keep the value passed in. If no replacement and no mapping
// remain, the argument becomes absent.
void ZqxUpgradePropertiesWidget::getPreviousVersionUpgradeProperties(std::optional<UpgradeProperties>& properties) const
{
    UpgradeProperties result = properties.value_or(UpgradeProperties());
    if (!arePortMappingTablesHidden())
        result.portMappings = portTable_->getPortMapping();
    if (!isParameterMappingTableHidden())
        result.parameterMappings = parameterTable_->getParameterMapping();
    properties = orAbsent(result);
}

void ZqxUpgradePropertiesWidget::getCurrentVersionUpgradeProperties(std::optional<UpgradeProperties>& properties) const
{
    UpgradeProperties result = properties.value_or(UpgradeProperties());
    getReplacedBy(result.replacedBy);
    result.portMappings = replacedByPortTable_->getPortMapping();
    result.parameterMappings = replacedByParameterTable_->getParameterMapping();
    properties = orAbsent(result);
}

// Both halves start out absent, so the previous version reads as having no properties while its
// tables are hidden.
ZqxUpgradePropertiesOperation::UpgradePropertiesPair ZqxUpgradePropertiesWidget::shownPair() const
{
    ZqxUpgradePropertiesOperation::UpgradePropertiesPair pair;
    getPreviousVersionUpgradeProperties(pair.previousVersion);
    getCurrentVersionUpgradeProperties(pair.currentVersion);
    return pair;
}

void ZqxUpgradePropertiesWidget::setReplacedBy(const std::optional<UpgradeProperties::ReplacedBy>& replacedBy)
{
    if (!replacedBy) {
        resetReplacedByGroup();
        return;
    }
    replacedByGroup_->setChecked(true);
    name_->setText(replacedBy->name);
    // An absent version becomes an empty field, which getReplacedBy() reads back as absent.
    version_->setText(replacedBy->version ? QString::number(*replacedBy->version) : QString());
}

// An unchecked group or an empty name means no replacement, even if a version is typed. If the
// edit started with version 4, then "7" gives 7, an empty field gives no version and "7a" gives 4
// again.
void ZqxUpgradePropertiesWidget::getReplacedBy(std::optional<UpgradeProperties::ReplacedBy>& replacedBy) const
{
    if (!replacedByGroup_->isChecked() || name_->text().isEmpty()) {
        replacedBy.reset();
        return;
    }
    UpgradeProperties::ReplacedBy result;
    result.name = name_->text();
    if (!version_->text().isEmpty()) {
        bool ok = false;
        const int number = version_->text().toInt(&ok, 10);
        if (ok) {
            result.version = number;
        } else if (pending_ && pending_->previous().currentVersion && pending_->previous().currentVersion->replacedBy) {
            // A version that is not a whole number (saved in spite of the warning) keeps the version the
            // edit started from, or none.
            result.version = pending_->previous().currentVersion->replacedBy->version;
        }
    }
    replacedBy = result;
}

// Unchecking alone would keep the texts and rows, and they would be back as soon as the group is
// checked again.
void ZqxUpgradePropertiesWidget::resetReplacedByGroup()
{
    name_->setText(QString());
    version_->setText(QString());
    replacedByPortTable_->clearPortMapping();
    replacedByParameterTable_->clearParameterMapping();
    unCheckReplacedBy();
}

void ZqxUpgradePropertiesWidget::unCheckReplacedBy()
{
    // An unchecked QGroupBox disables its children, and a disabled child loses the keyboard focus.
    // Moving the focus to the editor first settles where it goes.
    setFocus(Qt::OtherFocusReason);
    replacedByGroup_->setChecked(false);
}

// A field is written only if trimming changes it, since setText() on a QLineEdit moves the cursor
// and clears the field's own undo history.
void ZqxUpgradePropertiesWidget::trimTextFields()
{
    if (name_->text() != name_->text().trimmed())
        name_->setText(name_->text().trimmed());
    if (version_->text() != version_->text().trimmed())
        version_->setText(version_->text().trimmed());
}

// Only the current side changes; the previous version's names are passed on as stored. The choices
// are replaced before the tables are checked, so the check runs with the new names in place.
void ZqxUpgradePropertiesWidget::onPortListChanged(const QList<QString>& inputPorts, const QList<QString>& outputPorts)
{
    currentInputs_ = inputPorts;
    currentOutputs_ = outputPorts;
    portTable_->setPortChoices(currentInputs_, currentOutputs_, previousInputs_, previousOutputs_);
    replacedByPortTable_->setPortChoices(currentInputs_, currentOutputs_, {}, {});
    portTable_->validateTable();
    replacedByPortTable_->validateTable();
    // The arguments do not say which inputs are optional, so the port manager is asked. Without a
    // window or port manager, the optional names and the parameter choices stay as they were.
    ZqxEditorWindow* window = ZqxEditorWindow::instance();
    if (!window || !window->hasPortManager())
        return;
    currentOptionalNames_ = optionalInputNames(window->portManager()->inputPorts());
    replacedByParameterTable_->setParameterChoices({}, currentChoices_, currentOptionalNames_);
    replacedByParameterTable_->validateTable();
}

// The edited form is the new side of the first table and the old side of the replacement table, so
// both are refreshed. The optional names do not come from the form and are passed again unchanged.
void ZqxUpgradePropertiesWidget::onParameterListChanged(const ui::param::def::Form& form)
{
    currentChoices_ = choiceSettingsMap(form);
    parameterTable_->setParameterChoices(currentChoices_, previousChoices_, previousOptionalNames_);
    replacedByParameterTable_->setParameterChoices({}, currentChoices_, currentOptionalNames_);
    parameterTable_->validateTable();
    replacedByParameterTable_->validateTable();
}

// The flags are only raised here, never cleared, because the caller has already set them for its
// own tables. A bad name or version raises neither, as these two can go back to their starting
// values. An unchecked group gives no messages at all.
QList<QString> ZqxUpgradePropertiesWidget::getReplacedByWarningMessage(bool& portFlag, bool& parameterFlag) const
{
    QList<QString> messages;
    if (!replacedByGroup_->isChecked())
        return messages;
    if (!lineEditValid(name_))
        messages.append(tr("Replaced By Transformer Name: ") + lineEditMessage(name_));
    if (!lineEditValid(version_))
        messages.append(tr("Replaced By Version: ") + lineEditMessage(version_));
    const QList<QString> ports = replacedByPortTable_->getWarningMessages();
    const QList<QString> parameters = replacedByParameterTable_->getWarningMessages();
    if (!ports.isEmpty())
        portFlag = true;
    if (!parameters.isEmpty())
        parameterFlag = true;
    return messages + ports + parameters;
}

// The flags are first assigned from the previous version's tables, and then the replacement check
// may raise them further. In the opposite order the assignments would drop what that check found.
QString ZqxUpgradePropertiesWidget::getWarningMessage(bool& portFlag, bool& parameterFlag) const
{
    const QList<QString> ports = portTable_->getWarningMessages();
    const QList<QString> parameters = parameterTable_->getWarningMessages();
    portFlag = !ports.isEmpty();
    parameterFlag = !parameters.isEmpty();
    return (ports + parameters + getReplacedByWarningMessage(portFlag, parameterFlag)).join(QStringLiteral("<br>"));
}

QString ZqxUpgradePropertiesWidget::getWarningMessage() const
{
    bool ports = false;
    bool parameters = false;
    return getWarningMessage(ports, parameters);
}

// Returns true when the user agrees to revert and false to go on editing. The note on what cannot
// be reverted depends on the flags alone, so it is left out when just the name or version is
// invalid.
bool ZqxUpgradePropertiesWidget::showInvalidFieldError(const QString& warnings, bool portFlag, bool parameterFlag)
{
    QString note;
    if (portFlag && parameterFlag)
        note = tr("*Note*: Port Mappings and Parameter Mappings are not revertable. ");
    else if (portFlag)
        note = tr("*Note*: Port Mappings are not revertable. ");
    else if (parameterFlag)
        note = tr("*Note*: Parameter Mappings are not revertable. ");
    const QString text = note.isEmpty()
                             ? tr("Some of the inputs are invalid:")
                             : note + tr("The forced state might not be what you desired.<br><br>Some of the inputs "
                                         "are invalid:");
    const QString informative =
        QObject::tr("%1<br><br>Do you want to revert them to the previous valid state? Some fields might not be "
                    "revertable and will be forced into a valid state.<br><br>Press No to continue editing.")
            .arg(warnings);
    return QZYVMessageBox::showQuestion(this, text,
                                        {.informativeText = informative, .title = tr("Invalid Upgrade Properties")});
}

// The start value is used only for the replacement's name and version. The mapping tables get no
// start value and repair their invalid rows themselves.
void ZqxUpgradePropertiesWidget::revertInvalid(const std::optional<UpgradeProperties>& start)
{
    revertInvalidReplacedBy(start ? start->replacedBy : std::nullopt);
    fixInvalidAllMappings();
}

void ZqxUpgradePropertiesWidget::fixInvalidAllMappings()
{
    portTable_->fixInvalidMappings();
    parameterTable_->fixInvalidMappings();
    replacedByPortTable_->fixInvalidMappings();
    replacedByParameterTable_->fixInvalidMappings();
}

// Works field by field and leaves a valid version as typed. If the edit started with name A and
// version 4, a bad name next to "7" gives A and 7, and a good name next to "x" keeps the name and
// gives 4. Without a start, a bad name is cleared and the group unchecked, while a good name stays
// and a bad version becomes empty.
void ZqxUpgradePropertiesWidget::revertInvalidReplacedBy(const std::optional<UpgradeProperties::ReplacedBy>& start)
{
    const bool nameValid = lineEditValid(name_);
    auto revertVersion = [&] {
        if (!lineEditValid(version_))
            version_->setText(start && start->version ? QString::number(*start->version) : QString());
    };
    if (nameValid) {
        revertVersion();
        return;
    }
    if (!start) {
        name_->setText(QString());
        unCheckReplacedBy();
        if (!lineEditValid(version_))
            version_->setText(QString());
        return;
    }
    name_->setText(start->name);
    revertVersion();
}

// The flag warned is set when there are warnings and otherwise left alone, so the caller has to
// initialise it. Choosing to go on editing keeps the pending operation and its baseline.
int ZqxUpgradePropertiesWidget::endOperation(bool& warned)
{
    if (!pending_)
        return kNothingToPush;
    // Trimming comes before the check, so a name made of spaces is judged as an empty one.
    trimTextFields();
    bool ports = false;
    bool parameters = false;
    const QString warnings = getWarningMessage(ports, parameters);
    if (!warnings.isEmpty()) {
        warned = true;
        if (!showInvalidFieldError(warnings, ports, parameters))
            return kKeepEditing;
        revertInvalid(pending_->previous().currentVersion);
    }
    // This is asked after the revert, which may have brought the form back to its starting values.
    if (!pending_->isChanged())
        return kNothingToPush;
    // The pair has to be read while pending_ is still set: for a version that is not a whole
    // number, getReplacedBy() looks up the starting version through it. The move below leaves
    // pending_ null.
    const ZqxUpgradePropertiesOperation::UpgradePropertiesPair now = shownPair();
    std::unique_ptr<ZqxUpgradePropertiesOperation> operation = std::move(pending_);
    operation->setChanged(now);
    // The next edit starts from the values just pushed. It is in place before the operation goes
    // to the stack, so that setters called when the operation runs find a baseline to update.
    pending_ = std::make_unique<ZqxUpgradePropertiesOperation>(*this, now);
    if (ZqxEditorWindow* window = ZqxEditorWindow::instance())
        window->operationStack()->doOperation(std::move(operation));
    return kOperationPushed;
}
