/*
 * Pairs the parameters of two forms by a matching key, compares each pair and files the results as
 * identical, modified, deleted or added. Both constructors go through build, which derives the
 * keys, drops ignored parameters and hands each remaining pair to compareMatched; the type M
 * decides there whether only value and label or also the definition is compared. The lists hold
 * references into the two forms, so both forms must outlive the Parameters object.
 * ownersHoldSameParameters is a separate check that works on the owners directly, without forms.
 */
#include "parameters.h"

#include "comparisonerror.h"
#include "parameterdefinitioncomparison.h"

#include "catalogue/transformercfg.h"
#include "params/defparameter.h"
#include "params/modelform.h"
#include "params/modelparameter.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlparameterowner.h"
#include "wsmodel/tltransformernode.h"

#include <QtCore/QSet>
#include <QtCore/QUuid>
#include <QtCore/QVarLengthArray>

#include <algorithm>

namespace ui::wksp::diff {

namespace {

using ModelParameter = ui::param::model::Parameter;

// Matching key to parameter name, for the names of a form in their order.
QHash<QString, QString> pcMatchingKeys(const ui::param::model::Form& form, const QString& suffix,
                                       const ParameterMap& matching)
{
    // An entry in the matching map wins and its key is taken as it stands, without suffix removal.
    // Otherwise the suffix is cut off: with suffix "_1" on one side and "_2" on the other, LIMIT_1
    // and LIMIT_2 both get the key LIMIT and so match. Should two names of a form yield the same
    // key, the later one replaces the earlier.
    QHash<QString, QString> keys;
    const QStringList names = form.parameterNames();
    keys.reserve(names.size());
    for (const QString& name : names) {
        QString key;
        auto it = matching.constFind(name);
        if (it != matching.constEnd())
            key = it.value();
        else if (!suffix.isEmpty() && name.endsWith(suffix))
            key = name.left(name.size() - suffix.size());
        else
            key = name;
        keys.insert(key, name);
    }
    return keys;
}

bool pcIsCheckableGroup(const ModelParameter& p)
{
    const auto* g = p.definition().settingsAs<ui::param::def::GroupSettings>();
    return g && g->style() == ui::param::def::GroupStyle::Checkable;
}

// The stored text mixes the check state with a disclosure marker. Both markers are removed first,
// so "YESZYV_DISCLOSURE_CLOSED" and "yes" both count as checked; whatever is not exactly "yes"
// after that, including an empty text, counts as unchecked.
bool pcGroupIsChecked(const QString& stored)
{
    QString text = stored;
    static const QString kZyvGroupClosed = QStringLiteral("ZYV_DISCLOSURE_CLOSED");
    static const QString kZyvGroupOpen = QStringLiteral("ZYV_DISCLOSURE_OPEN");
    text.remove(kZyvGroupClosed);
    text.remove(kZyvGroupOpen);
    return text.toLower() == QLatin1String("yes");
}

std::optional<ModifiedParameterProperties::Label> pcLabel(const ModelParameter& b, const ModelParameter& a)
{
    const QString lb = b.captionNoColon(), la = a.captionNoColon();
    if (lb == la)
        return std::nullopt;
    return ModifiedParameterProperties::Label{lb, la};
}

// The replacement maps decide only whether the values differ; the result carries the parameters'
// own values. If "a" and "b" are both replaced by "x", there is no difference. A pair of checkable
// groups takes the other path and ignores the maps.
std::optional<ModifiedParameterProperties::Value> pcValue(const ModelParameter& b, const ModelParameter& a,
                                                          const ParameterMap& beforeValues,
                                                          const ParameterMap& afterValues)
{
    if (pcIsCheckableGroup(b) && pcIsCheckableGroup(a))
        return compareCheckableGroups(&b, &a);
    const QString vb = b.value(), va = a.value();
    const QString cb = beforeValues.value(b.name(), vb), ca = afterValues.value(a.name(), va);
    if (cb == ca)
        return std::nullopt;
    return ModifiedParameterProperties::Value{vb, va};
}

// Declared without a general body: only the two specialisations below exist, so another M needs
// its own.
template <class M>
std::optional<M> pcCompare(const ModelParameter& b, const ModelParameter& a, const ParameterMap& bv,
                           const ParameterMap& av);

template <>
std::optional<ModifiedParameterProperties> pcCompare(const ModelParameter& b, const ModelParameter& a,
                                                     const ParameterMap& bv, const ParameterMap& av)
{
    ModifiedParameterProperties p;
    p.value = pcValue(b, a, bv, av);
    p.label = pcLabel(b, a);
    if (!p.hasChanges())
        return std::nullopt;
    return p;
}

template <>
std::optional<ModifiedUserParameterProperties> pcCompare(const ModelParameter& b, const ModelParameter& a,
                                                         const ParameterMap& bv, const ParameterMap& av)
{
    ModifiedUserParameterProperties p;
    p.value = pcValue(b, a, bv, av);
    p.label = pcLabel(b, a);
    const ui::param::def::Parameter& bd = b.definition();
    const ui::param::def::Parameter& ad = a.definition();
    // Equal definitions with different values: the value was changed (LIMIT 10 to 20), which a merge
    // must not lose; the pair is modified in its value alone.
    if (bd.isEquivalent(ad)) {
        if (!p.value)
            return std::nullopt;
        // A differing caption is dropped here too, so equivalent definitions with equal values
        // count as identical whatever their captions.
        p.label.reset();
        return p;
    }
    // A definition without a default reads as an empty string, so a missing default and an empty
    // one compare equal.
    const QString db = bd.defaultValue().value_or(QVariant()).toString();
    const QString da = ad.defaultValue().value_or(QVariant()).toString();
    if (db != da)
        p.defaultValue = ModifiedUserParameterProperties::DefaultValue{db, da};
    // Stored negated, as required rather than optional: a parameter going from optional to not
    // optional gives (false, true). The next pair is negated in the same way.
    if (b.optional() != a.optional())
        p.required = std::make_pair(!b.optional(), !a.optional());
    if (b.literalOnly() != a.literalOnly())
        p.attributeAssignment = std::make_pair(!b.literalOnly(), !a.literalOnly());
    // May throw ComparisonError when a definition holds no settings; build catches it to add the
    // form's name.
    p.configuration = compareConfiguration(bd, ad);
    p.conditionalVisibility = compareDynamicVisibility(bd, ad);
    if (!p.hasChanges())
        return std::nullopt;
    return p;
}

QString pcFormName(const ui::param::model::Form* form)
{
    return form && !form->name().isEmpty() ? form->name() : QStringLiteral("a parameter form");
}

} // namespace

// A null side reads as an empty text and so as unchecked: null against a checked group is a
// difference, null against an unchecked one is not. The returned texts still contain their
// disclosure markers.
std::optional<ModifiedParameterProperties::Value> compareCheckableGroups(const ModelParameter* before,
                                                                         const ModelParameter* after)
{
    const QString b = before ? before->value() : QString();
    const QString a = after ? after->value() : QString();
    if (pcGroupIsChecked(b) == pcGroupIsChecked(a))
        return std::nullopt;
    return ModifiedParameterProperties::Value{b, a};
}

bool ownersHoldSameParameters(const TLParameterOwner& before, const TLParameterOwner& after)
{
    // The definitions of both in their order, read once: an owner holds each name once, so where the
    // names are the same in the same order, each pair of definitions stands at the same place and is
    // compared there rather than looked up by name on both sides.
    QVarLengthArray<const TLParameterDef*, 32> bd;
    QVarLengthArray<const TLParameterDef*, 32> ad;
    // The pointers are used after the callback has returned, so the definitions must stay in place
    // in their owners until the comparison ends.
    before.forEachParameterDefinition([&bd](const TLParameterDef& d) { bd.append(&d); });
    after.forEachParameterDefinition([&ad](const TLParameterDef& d) { ad.append(&d); });
    if (bd.size() != ad.size())
        return false;
    // All names are checked before any value is read, because the loop below uses the name of the
    // before side to read both owners.
    for (qsizetype i = 0; i < bd.size(); ++i)
        if (bd[i]->name != ad[i]->name)
            return false;
    // A transformer's raw values are its configuration's: read there directly (every transformer
    // pair of a comparison passes here).
    const auto* bt = dynamic_cast<const TLTransformerNode*>(&before);
    // Each step yields null when the one before it did, so bc and ac are both set only if both
    // owners are transformers with a configuration. Any other combination reads its values through
    // the owners.
    const auto* at = bt ? dynamic_cast<const TLTransformerNode*>(&after) : nullptr;
    const TransformerCfg* bc = at ? bt->transformerCfg() : nullptr;
    const TransformerCfg* ac = at ? at->transformerCfg() : nullptr;
    for (qsizetype i = 0; i < bd.size(); ++i) {
        const QString& name = bd[i]->name;
        if (bc && ac) {
            if (bc->getParameterValue(name, TransformerCfg::Raw) != ac->getParameterValue(name, TransformerCfg::Raw))
                return false;
        } else if (before.getParameterValue(name, TLParameterOwner::kUnpackRaw)
                   != after.getParameterValue(name, TLParameterOwner::kUnpackRaw)) {
            return false;
        }
        if (*bd[i] != *ad[i])
            return false;
    }
    return true;
}

// The one-sided flag has an effect only in meta mode. The remaining tests look at the definition
// and the name, and apply in both modes.
template <class M>
bool Parameters<M>::paramIgnored(const Member& parameter, bool metaMode, bool oneSided)
{
    const QString& name = parameter.name();
    if (metaMode) {
        static const QSet<QString> always = {
            QStringLiteral("ZYV_DOCUMENT_GUID"), QStringLiteral("ZYV_DOCUMENT_PRIORGUID"),
            QStringLiteral("LAST_SAVE_BUILD"), QStringLiteral("LAST_SAVE_DATE"), QStringLiteral("ZYV_NAMES_ENCODING")};
        if (always.contains(name))
            return true;
        if (oneSided && (name == QLatin1String("USE_MARKDOWN") || name == QLatin1String("TITLE"))
            && parameter.value().isEmpty())
            return true;
    }
    const ui::param::def::Parameter& def = parameter.definition();
    if (def.isMessage())
        return true;
    // A group is left out only if it has no delimiter, is no radio parameter, has no extra
    // settings and its style is 0 or 1; failing one of these keeps it in the comparison.
    if (const auto* g = def.settingsAs<ui::param::def::GroupSettings>()) {
        const int style = int(g->style());
        if (!g->has_delimiter() && !g->isRadioParameter() && !g->hasExtraSettings() && (style == 0 || style == 1))
            return true;
    }
    // fromString gives a null id for text that is not a UUID, so parameters named by a UUID are
    // left out.
    if (!QUuid::fromString(name).isNull())
        return true;
    return false;
}

template <class M>
Parameters<M>::Parameters(const ui::param::model::Form& before, const ui::param::model::Form& after, bool metaMode,
                          bool oneSided, const QString& beforeSuffix, const QString& afterSuffix,
                          const ParameterMap& beforeMatching, const ParameterMap& afterMatching,
                          const ParameterMap& beforeValues, const ParameterMap& afterValues)
{
    build(before, after, metaMode, oneSided, beforeSuffix, afterSuffix, beforeMatching, afterMatching, beforeValues,
          afterValues);
}

template <class M>
Parameters<M>::Parameters(const GlobalParameterMgr& before, const GlobalParameterMgr& after, GlobalParameterKind kind,
                          const ParameterMap& beforeMatching, const ParameterMap& afterMatching)
{
    // Neither mode is on, and there are no suffixes or replacement values: names match as they
    // stand or through the matching maps.
    build(before.diffForm(kind), after.diffForm(kind), false, false, QString(), QString(), beforeMatching,
          afterMatching, {}, {});
}

template <class M>
void Parameters<M>::build(const ui::param::model::Form& before, const ui::param::model::Form& after, bool metaMode,
                          bool oneSided, const QString& beforeSuffix, const QString& afterSuffix,
                          const ParameterMap& beforeMatching, const ParameterMap& afterMatching,
                          const ParameterMap& beforeValues, const ParameterMap& afterValues)
{
    before_ = &before;
    after_ = &after;
    const QHash<QString, QString> bk = pcMatchingKeys(before, beforeSuffix, beforeMatching);
    const QHash<QString, QString> ak = pcMatchingKeys(after, afterSuffix, afterMatching);

    // Keys in name order of the side that reports them, so that every run lists alike.
    auto byName = [](const QHash<QString, QString>& keys, auto&& keep) {
        // The name comes first in the pair so that the sort goes by name; hash iteration order is
        // not stable between runs.
        QList<std::pair<QString, QString>> out; // (name, key)
        for (auto it = keys.constBegin(); it != keys.constEnd(); ++it)
            if (keep(it.key()))
                out.append({it.value(), it.key()});
        std::sort(out.begin(), out.end());
        return out;
    };

    const auto common = byName(bk, [&](const QString& k) { return ak.contains(k); });
    // The name is the before side's; the after name is found through the shared key, as the two
    // may differ.
    for (const auto& [name, key] : common) {
        const Member* b = before.parameterByName(name, false);
        const Member* a = after.parameterByName(ak.value(key), false);
        // Ignoring either member drops the whole pair, so the other one does not turn up as
        // deleted or added.
        if (!b || !a || paramIgnored(*b, metaMode, oneSided) || paramIgnored(*a, metaMode, oneSided))
            continue;
        std::optional<M> diff;
        try {
            diff = compareMatched(*b, *a, beforeValues, afterValues);
        } catch (const ComparisonError& e) {
            // An error that already names a document passes through unchanged; otherwise it is
            // thrown again with the before form's name, keeping object and reason.
            if (!e.document().isEmpty())
                throw;
            throw ComparisonError(pcFormName(before_), e.object(), e.reason());
        }
        if (diff)
            modified_.append({std::cref(*b), std::cref(*a), std::move(*diff)});
        else
            identical_.append({std::cref(*b), std::cref(*a)});
    }
    // Keys present on one side only. Here each parameter is judged by paramIgnored alone, having
    // no partner.
    for (const auto& [name, key] : byName(bk, [&](const QString& k) { return !ak.contains(k); }))
        if (const Member* b = before.parameterByName(name, false); b && !paramIgnored(*b, metaMode, oneSided))
            deleted_.append({std::cref(*b)});
    for (const auto& [name, key] : byName(ak, [&](const QString& k) { return !bk.contains(k); }))
        if (const Member* a = after.parameterByName(name, false); a && !paramIgnored(*a, metaMode, oneSided))
            added_.append({std::cref(*a)});
}

template <class M>
std::optional<M> Parameters<M>::compareMatched(const Member& before, const Member& after,
                                               const ParameterMap& beforeValues, const ParameterMap& afterValues) const
{
    return pcCompare<M>(before, after, beforeValues, afterValues);
}

// The member bodies are in this source file and the header declares these two instantiations
// extern, so a further M must be added in both places.
template class Parameters<ModifiedParameterProperties>;
template class Parameters<ModifiedUserParameterProperties>;

} // namespace ui::wksp::diff
