#include "zqxupgradepropertieswidget.h"

#include <params/defform.h>
#include <params/dynamicproperty.h>

#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

QString upgradeText(const QString& heading, const std::optional<ui::xform::def::UpgradeProperties>& properties)
{
    QStringList lines{heading};
    if (!properties) {
        lines.append(QObject::tr("  (none)"));
        return lines.join(QLatin1Char('\n'));
    }
    if (properties->replacedBy)
        lines.append(QObject::tr("  Replaced by %1%2")
                         .arg(properties->replacedBy->name,
                              properties->replacedBy->version
                                  ? QObject::tr(" version %1").arg(*properties->replacedBy->version)
                                  : QString()));
    for (const auto& mapping : properties->portMappings)
        lines.append(QObject::tr("  Port %1 -> %2").arg(mapping.portName, mapping.newName));
    for (const auto& mapping : properties->parameterMappings)
        lines.append(QObject::tr("  Parameter %1 <- %2")
                         .arg(mapping.newName, ui::param::def::parameterOrStringToString(mapping.newValue)));
    return lines.join(QLatin1Char('\n'));
}

} // namespace

ZqxUpgradePropertiesWidget::ZqxUpgradePropertiesWidget(const ui::param::def::IUIContext&, QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    view_ = new QPlainTextEdit(this);
    view_->setObjectName(QStringLiteral("UpgradePropertiesView"));
    view_->setReadOnly(true);
    layout->addWidget(view_);
}

ZqxUpgradePropertiesWidget::~ZqxUpgradePropertiesWidget() = default;

void ZqxUpgradePropertiesWidget::initializeUpgradeProperties(int version,
                                                             const QList<ui::xform::def::TransformerVersion>& versions)
{
    version_ = version;
    shown_ = {};
    hasPrevious_ = false;
    for (qsizetype i = 0; i < versions.size(); ++i) {
        if (versions.at(i).number != version)
            continue;
        shown_.currentVersion = versions.at(i).upgradeProperties;
        // The list is newest first: the version that follows is the previous one.
        if (i + 1 < versions.size()) {
            hasPrevious_ = true;
            shown_.previousVersion = versions.at(i + 1).upgradeProperties;
        }
        break;
    }
    pending_ = std::make_unique<ZqxUpgradePropertiesOperation>(*this, shown_);
    refresh();
}

void ZqxUpgradePropertiesWidget::onParameterListChanged(const ui::param::def::Form& form)
{
    parameterNames_ = form.parameterNames(ui::param::def::Form::NameFlag::ValueParameters);
}

void ZqxUpgradePropertiesWidget::onPortListChanged(const QList<QString>& inputPorts, const QList<QString>& outputPorts)
{
    inputPorts_ = inputPorts;
    outputPorts_ = outputPorts;
}

void ZqxUpgradePropertiesWidget::getPreviousVersionUpgradeProperties(
    std::optional<ui::xform::def::UpgradeProperties>& properties) const
{
    if (hasPrevious_)
        properties = shown_.previousVersion;
}

void ZqxUpgradePropertiesWidget::getCurrentVersionUpgradeProperties(
    std::optional<ui::xform::def::UpgradeProperties>& properties) const
{
    properties = shown_.currentVersion;
}

void ZqxUpgradePropertiesWidget::setPreviousVersionUpgradeProperties(
    const std::optional<ui::xform::def::UpgradeProperties>& properties)
{
    shown_.previousVersion = properties;
    if (pending_)
        pending_->setPrev(shown_);
    refresh();
}

void ZqxUpgradePropertiesWidget::setCurrentVersionUpgradeProperties(
    const std::optional<ui::xform::def::UpgradeProperties>& properties)
{
    shown_.currentVersion = properties;
    if (pending_)
        pending_->setPrev(shown_);
    refresh();
}

int ZqxUpgradePropertiesWidget::endOperation(bool&)
{
    // The editor is read-only: nothing it shows can differ from what it was given.
    return kNothingToPush;
}

QString ZqxUpgradePropertiesWidget::shownText() const
{
    return view_->toPlainText();
}

void ZqxUpgradePropertiesWidget::refresh()
{
    QStringList parts{upgradeText(tr("Version %1").arg(version_), shown_.currentVersion)};
    if (hasPrevious_)
        parts.append(upgradeText(tr("From the previous version"), shown_.previousVersion));
    view_->setPlainText(parts.join(QStringLiteral("\n\n")));
}

#include "moc_zqxupgradepropertieswidget.cpp"
