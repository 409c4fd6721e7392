#include "compare/tldiffsummaryparameteritems.h"

#include "params/modelparameter.h"

namespace tldiffsummary {

QString parameterDisplayName(const Parameter& parameter)
{
    return QStringLiteral("[%0] %1").replace(QStringLiteral("%0"), parameter.name()).arg(parameter.captionNoColon());
}

bool parameterMatches(const Parameter& parameter, const QString& text)
{
    return parameter.value().contains(text, Qt::CaseInsensitive)
        || parameter.name().contains(text, Qt::CaseInsensitive)
        || parameter.captionNoColon().contains(text, Qt::CaseInsensitive);
}

TLDiffSummaryItem::ComponentType parameterComponentType(TLDiffSummaryItem::RegularParamType type)
{
    switch (type) {
    case TLDiffSummaryItem::ServerParamType:
        return TLDiffSummaryItem::ServerParameters;
    case TLDiffSummaryItem::UserParamType:
        return TLDiffSummaryItem::UserParameters;
    case TLDiffSummaryItem::MetaParamType:
        break;
    }
    return TLDiffSummaryItem::DocumentParameters;
}

QString parameterName(const Parameter& parameter)
{
    return parameter.name();
}

} // namespace tldiffsummary

TLDiffSummaryAddDeleteParameterItem::TLDiffSummaryAddDeleteParameterItem(
    const ui::wksp::diff::AddDeleteChange<tldiffsummary::Parameter>& change, RegularParamType type,
    TLDiffSummaryItem* parent)
    : TLDiffSummaryItem(parent), name_(tldiffsummary::parameterDisplayName(change.get())), change_(change), type_(type)
{ }

bool TLDiffSummaryAddDeleteParameterItem::nameMatches(const QString& text) const
{
    return tldiffsummary::parameterMatches(change_.get(), text);
}

QString TLDiffSummaryAddDeleteParameterItem::parameterName() const
{
    return change_.get().name();
}

TLDiffSummaryModifiedUserParametersItem::TLDiffSummaryModifiedUserParametersItem(
    const QList<tldiffsummary::ModifiedUserParameter>& list, TLDiffSummaryItem* parent)
    : TLDiffSummaryItem(parent)
{
    for (const auto& entry : list)
        appendChild(std::make_unique<TLDiffSummaryModifiedUserParameterItem>(entry, this));
}

QString TLDiffSummaryModifiedUserParametersItem::displayName() const
{
    return componentTypeText(UserParameters, MainDoc);
}
