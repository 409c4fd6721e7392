// Compares the parameters of two parameter forms into identical, deleted, added and modified
// parameters. Parameters are matched by name (through the suffixes and matching-name maps), not
// by persistent identifier. `Parameters<ModifiedParameterProperties>` compares labels and values
// (documents' own parameters, server parameters, the forms of single objects);
// `Parameters<ModifiedUserParameterProperties>` also compares what user-parameter definitions say.
// Each list is sorted by parameter name (the before name for pairs), so that a comparison reads
// the same on every run.
#pragma once

#include "diffcontainers.h"
#include "modifiedparameterproperties.h"
#include "modifieduserparameterproperties.h"

#include "wsmodel/tlparameterdef.h"

#include <QtCore/QHash>
#include <QtCore/QString>

#include <optional>

class GlobalParameterMgr;
class TLParameterOwner;

namespace ui::param::model {
class Form;
class Parameter;
} // namespace ui::param::model

namespace ui::wksp::diff {

using ParameterMap = QHash<QString, QString>;

template <class M>
class Parameters
{
public:
    using Member = ui::param::model::Parameter;

    // Meta mode leaves out the document bookkeeping parameters; one-sided mode (a document present
    // on one side only) also leaves out some parameters with empty values. The suffixes and the
    // matching-name maps decide which names match across the forms; the value maps replace values
    // for the comparison of values only.
    Parameters(const ui::param::model::Form& before, const ui::param::model::Form& after, bool metaMode, bool oneSided,
               const QString& beforeSuffix, const QString& afterSuffix, const ParameterMap& beforeMatching,
               const ParameterMap& afterMatching, const ParameterMap& beforeValues, const ParameterMap& afterValues);
    // The parameters of one kind of two documents' global parameter managers.
    Parameters(const GlobalParameterMgr& before, const GlobalParameterMgr& after, GlobalParameterKind kind,
               const ParameterMap& beforeMatching, const ParameterMap& afterMatching);

    static Parameters compare(const ui::param::model::Form& before, const ui::param::model::Form& after, bool metaMode,
                              bool oneSided, const QString& beforeSuffix, const QString& afterSuffix,
                              const ParameterMap& beforeValues, const ParameterMap& afterValues)
    {
        return Parameters(before, after, metaMode, oneSided, beforeSuffix, afterSuffix, {}, {}, beforeValues,
                          afterValues);
    }

    // Whether a parameter takes no part in a comparison.
    static bool paramIgnored(const Member& parameter, bool metaMode, bool oneSided);

    int count(TypeMask mask) const { return countLists(mask, identical_, deleted_, added_, modified_.size()); }
    // Deleted, added and modified parameters together.
    int changeCount() const { return int(deleted_.size() + added_.size() + modified_.size()); }

    const Identical<Member>& identical() const { return identical_; }
    const Deleted<Member>& deleted() const { return deleted_; }
    const Added<Member>& added() const { return added_; }
    const Modified<Member, M>& modified() const { return modified_; }

private:
    void build(const ui::param::model::Form& before, const ui::param::model::Form& after, bool metaMode, bool oneSided,
               const QString& beforeSuffix, const QString& afterSuffix, const ParameterMap& beforeMatching,
               const ParameterMap& afterMatching, const ParameterMap& beforeValues, const ParameterMap& afterValues);
    std::optional<M> compareMatched(const Member& before, const Member& after, const ParameterMap& beforeValues,
                                    const ParameterMap& afterValues) const;

    Identical<Member> identical_;
    Deleted<Member> deleted_;
    Added<Member> added_;
    Modified<Member, M> modified_;
    const ui::param::model::Form* before_ = nullptr;
    const ui::param::model::Form* after_ = nullptr;
};

// Two checkable groups differ only when their check states differ: opening or closing a group
// is no change. Empty when the states agree, else the two stored texts.
std::optional<ModifiedParameterProperties::Value> compareCheckableGroups(const ui::param::model::Parameter* before,
                                                                         const ui::param::model::Parameter* after);

// Whether two owners hold the same parameters: names in order, definitions and stored values. Their
// comparison forms would then compare all identical, so the comparison of objects skips making them.
bool ownersHoldSameParameters(const TLParameterOwner& before, const TLParameterOwner& after);

extern template class Parameters<ModifiedParameterProperties>;
extern template class Parameters<ModifiedUserParameterProperties>;

} // namespace ui::wksp::diff
