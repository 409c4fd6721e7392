// The parameter mappings of one upgrade step: for a parameter of the newer side (column 0), where its
// value comes from (column 1: a parameter of the older side, or a constant text), and how single values
// translate (column 2, the value mappings as "new,old" entries). Parameters are also known by the
// aliases of the versions' alias tables; "<Unused>", "<NonEmpty>" and "<Empty>" stand for an old value
// that was unused, not empty or empty. A Regular table maps the previous version onto the shown one; a
// ReplacedBy table maps the shown version onto its replacement, whose names are typed freely.
#pragma once

#include <params/modelformlist.h>

#include "zqxmappingtablecommon.h"

#include <params/choicesettings.h>
#include <xformdef/upgradeproperties.h>

#include <QHash>
#include <QMap>
#include <QSet>
#include <QWidget>

#include <memory>
#include <optional>

class QStandardItemModel;
class QZYVChoiceDelegate;
class QZYVParameterDelegate;

namespace ui::param::def {
class IUIContext;
}

class ZqxParameterMappingTable : public QWidget
{
    Q_OBJECT

public:
    using ParameterMapping = ui::xform::def::UpgradeProperties::ParameterMapping;
    // Parameter name to its choices (null for a parameter without any). Shared, not held in each entry:
    // a version of 100,000 parameters kept 100,000 empty settings twice over.
    using ChoiceMap = QHash<QString, std::shared_ptr<const ui::param::def::ChoiceSettings>>;
    // Parameter name to its alias entries ("ALIAS choice%choice").
    using AliasMap = QMap<QString, QStringList>;

    ZqxParameterMappingTable(ZqxMappingTableCommon::TableType type, const QString& name,
                             const ui::param::def::IUIContext& context, QWidget* parent);
    ~ZqxParameterMappingTable() override;

    void setColumnHeaders(const QString& first, const QString& second, const QString& third);
    void setParameterChoices(const ChoiceMap& newChoices, const ChoiceMap& oldChoices,
                             const QList<QString>& optionalInputNames);
    void setParameterAliases(const AliasMap& newAliases, const AliasMap& oldAliases);
    void setParameterMapping(const QList<ParameterMapping>& mappings);
    QList<ParameterMapping> getParameterMapping() const;
    void clearParameterMapping();
    void validateTable();
    QList<QString> getWarningMessages() const;
    void fixInvalidMappings();

    void updateAllValueMappingEnabled();
    void updateValueMappingEnabledForRow(int row);
    void updateValueMappingChoicesForRow(int row);
    bool isRegularParameterMapping() const { return type_ == ZqxMappingTableCommon::TableType::Regular; }
    bool isParamName(const QString& name) const;
    bool isSourceValue(const QString& name) const;
    QString resolveToActualParameterName(const QString& name) const;
    QString resolveToActualSourceValueName(const QString& name) const;

    static QString resolveToActualName(const QString& name, const ChoiceMap& choices, const AliasMap& aliases);
    // The value-mapping cell's text of a mapping's value mappings, and the value mappings of a text.
    static QString valueMappingsText(const ui::xform::def::UpgradeProperties::ValueMappings& mappings);
    static std::optional<ui::xform::def::UpgradeProperties::ValueMappings> valueMappingsFromText(const QString& text);

    QZYVTableWidget* tableWidget() const { return table_.widget; }
    QStandardItemModel* sourceModel() const { return table_.source; }
    QZYVParameterDelegate* valueMappingDelegate() const { return valueMapping_; }

private:
    void setupDelegates(const ui::param::def::IUIContext& context);
    QList<ParameterMapping> readRows() const;

    ZqxMappingTableCommon::Table table_;
    QZYVChoiceDelegate* newDelegate_ = nullptr;
    QZYVChoiceDelegate* oldDelegate_ = nullptr;
    QZYVParameterDelegate* valueMapping_ = nullptr;
    // One form per row, holding the row's value-mapping parameter (its choices); made before the rows.
    ui::param::model::FormList forms_;
    class ParameterMappingChoiceValidateFunc;
    ParameterMappingChoiceValidateFunc* newCheck_ = nullptr;
    ChoiceMap newChoices_;
    ChoiceMap oldChoices_;
    AliasMap newAliases_;
    AliasMap oldAliases_;
    ZqxMappingTableCommon::TableType type_;
    // The mappings last loaded, and how the rows read right after loading them.
    QList<ParameterMapping> loaded_;
    QList<ParameterMapping> loadedRead_;
};
