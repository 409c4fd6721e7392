// The change-summary items of parameters: workspace (or custom-transformer) parameters, server
// parameters and user parameters, one container per list and change type and one leaf per
// compared parameter.
#pragma once

#include "compare/modifiedparameterproperties.h"
#include "compare/modifieduserparameterproperties.h"
#include "compare/diffcontainers.h"
#include "compare/tldiffsummaryitem.h"

namespace ui::param::model {
class Parameter;
}

namespace tldiffsummary {
using Parameter = ui::param::model::Parameter;
using ModifiedParameter = ui::wksp::diff::ModifyChange<Parameter, ui::wksp::diff::ModifiedParameterProperties>;
using ModifiedUserParameter =
    ui::wksp::diff::ModifyChange<Parameter, ui::wksp::diff::ModifiedUserParameterProperties>;
// "[name] label" of a parameter.
QString parameterDisplayName(const Parameter& parameter);
bool parameterMatches(const Parameter& parameter, const QString& text);
TLDiffSummaryItem::ComponentType parameterComponentType(TLDiffSummaryItem::RegularParamType type);
} // namespace tldiffsummary

class TLDiffSummaryAddDeleteParameterItem : public TLDiffSummaryItem
{
public:
    TLDiffSummaryAddDeleteParameterItem(const ui::wksp::diff::AddDeleteChange<tldiffsummary::Parameter>& change,
                                        RegularParamType type, TLDiffSummaryItem* parent);
    QString displayName() const override { return name_; }
    bool nameMatches(const QString& text) const override;
    ComponentType componentType() const override { return tldiffsummary::parameterComponentType(type_); }
    bool propertyViewSupported() const override { return true; }
    QString parameterName() const override;
    QString uniqueIdentifier() const override { return parameterName(); }

private:
    QString name_;
    const ui::wksp::diff::AddDeleteChange<tldiffsummary::Parameter>& change_;
    RegularParamType type_;
};

class TLDiffSummaryModifiedParameterItem : public TLDiffSummaryItem
{
public:
    TLDiffSummaryModifiedParameterItem(const tldiffsummary::ModifiedParameter& change, RegularParamType type,
                                       TLDiffSummaryItem* parent);
    QString displayName() const override { return name_; }
    bool nameMatches(const QString& text) const override;
    ComponentType componentType() const override { return tldiffsummary::parameterComponentType(type_); }
    bool propertyViewSupported() const override { return true; }
    int numChanges() const override { return change_.properties.count(ui::wksp::diff::kAllChanges); }
    QString parameterName() const override;
    QString uniqueIdentifier() const override { return parameterName(); }

private:
    QString name_;
    const tldiffsummary::ModifiedParameter& change_;
    RegularParamType type_;
};

class TLDiffSummaryModifiedUserParameterItem : public TLDiffSummaryItem
{
public:
    TLDiffSummaryModifiedUserParameterItem(const tldiffsummary::ModifiedUserParameter& change,
                                           TLDiffSummaryItem* parent);
    QString displayName() const override { return name_; }
    bool nameMatches(const QString& text) const override;
    ComponentType componentType() const override { return UserParameters; }
    bool propertyViewSupported() const override { return true; }
    int numChanges() const override { return change_.properties.count(ui::wksp::diff::kAllChanges); }
    QString parameterName() const override;
    QString uniqueIdentifier() const override { return parameterName(); }

private:
    QString name_;
    const tldiffsummary::ModifiedUserParameter& change_;
};

// A parameter container: one leaf per entry of its list, named after the parameter list.
template <class Leaf, class List>
class TLDiffSummaryParameterContainer : public TLDiffSummaryItem
{
public:
    TLDiffSummaryParameterContainer(RegularParamType type, const List& list, TLDiffSummaryItem* parent)
        : TLDiffSummaryItem(parent), type_(type), list_(list)
    {
        for (const auto& entry : list)
            appendChild(std::make_unique<Leaf>(entry, type, this));
    }
    QString displayName() const override
    {
        return componentTypeText(tldiffsummary::parameterComponentType(type_), MainDoc);
    }

private:
    RegularParamType type_;
    const List& list_;
};

class TLDiffSummaryAddedParametersItem
    : public TLDiffSummaryParameterContainer<TLDiffSummaryAddDeleteParameterItem,
                                             ui::wksp::diff::Added<tldiffsummary::Parameter>>
{
public:
    using TLDiffSummaryParameterContainer::TLDiffSummaryParameterContainer;
};

class TLDiffSummaryDeletedParametersItem
    : public TLDiffSummaryParameterContainer<TLDiffSummaryAddDeleteParameterItem,
                                             ui::wksp::diff::Deleted<tldiffsummary::Parameter>>
{
public:
    using TLDiffSummaryParameterContainer::TLDiffSummaryParameterContainer;
};

class TLDiffSummaryModifiedParametersItem
    : public TLDiffSummaryParameterContainer<TLDiffSummaryModifiedParameterItem,
                                             QList<tldiffsummary::ModifiedParameter>>
{
public:
    using TLDiffSummaryParameterContainer::TLDiffSummaryParameterContainer;
};

class TLDiffSummaryModifiedUserParametersItem : public TLDiffSummaryItem
{
public:
    TLDiffSummaryModifiedUserParametersItem(const QList<tldiffsummary::ModifiedUserParameter>& list,
                                            TLDiffSummaryItem* parent);
    QString displayName() const override;
};
