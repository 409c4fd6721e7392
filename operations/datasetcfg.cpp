/*
 * Takes a snapshot of a reader's or writer's name, position, enabled flag and parameter values,
 * and puts it onto a dataset later, possibly under another keyword. Values are stored under
 * unmangled names, free of format and keyword, so that they match again after such a change. The
 * constructor fills values_ with raw values and links_ with the user parameters they refer to.
 * applyToDataset() then restores the parts in order, and the mode decides whether saved or freshly
 * read values win.
 */
#include "operations/datasetcfg.h"

#include "uicore/parsabletext.h"
#include "wsmodel/datasetmgr.h"
#include "wsmodel/globalparametermgr.h"
#include "params/defparameter.h"
#include "params/guitype.h"
#include "params/parametersettings.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlparameterdef.h"
#include "wsmodel/tlparameterownerentry.h"

#include <variant>

namespace {

// Unmangled names of a dataset's main dataset parameter.
bool isMainDatasetParameter(const QString& unmangled)
{
    return unmangled == QLatin1String("SourceDataset") || unmangled == QLatin1String("DestDataset")
        || unmangled == QLatin1String("DATASET");
}

bool isNamedConnectionType(const TLParameterDef& definition)
{
    const QString type = definition.type().getType();
    return type.startsWith(QLatin1String("NAMED_DB_CONNECTION")) || type.startsWith(QLatin1String("NAMED_CONNECTION"));
}

// Whether every owner referring to the user parameter is `owner` (and, unless `noneToo`, there is one).
bool referredToOnlyBy(const GlobalParameterMgr* parameters, const QString& name, const TLParameterOwner* owner,
                      bool noneToo)
{
    // `noneToo` decides the answer for a user parameter that nothing refers to.
    const QList<TLParameterOwnerEntry> owners = parameters->getOwners(name);
    if (owners.isEmpty())
        return noneToo;
    for (const TLParameterOwnerEntry& entry : owners)
        if (entry.owner() != owner)
            return false;
    return true;
}

// A text user parameter that runs as a script keeps its own value whatever the dataset brings.
bool isRunnableTextParameter(const GlobalParameterMgr* parameters, const QString& name)
{
    const TLParameterDef* definition = parameters->parameterDefinition(name);
    if (!definition)
        return false;
    // The local copy must outlive `text`, which points into its settings.
    const ui::param::def::Parameter full = definition->parameter();
    const auto* text = std::get_if<ui::param::def::TextSettings>(&full.settings());
    return text && text->runnable();
}

} // namespace

DatasetCfg::DatasetCfg(TLMainDoc* doc, const QString& keyword)
    : keyword_(keyword), format_(doc->keywordFormat(keyword)), name_(doc->datasetName(keyword)),
      index_(doc->keywordIdx(keyword)), enabled_(doc->datasetMgr(keyword) ? doc->datasetEnabled(keyword) : true)
{
    saveParameterValues(doc, keyword);
}

// For a reader of format "FMT" with keyword "FMT_1", "FMT_IN_COORDSYS_FMT_1" loses "FMT_IN_" and
// then "_FMT_1", which leaves "COORDSYS". A writer's names carry "_OUT_" instead. Without a
// document or dataset manager the name comes back unchanged.
QString DatasetCfg::getUnmangledParameterName(const QString& name, const QString& keyword, TLMainDoc* doc) const
{
    const DatasetMgr* mgr = doc ? doc->datasetMgr(keyword) : nullptr;
    if (!mgr)
        return name;
    const QString prefix = (mgr->isReader() ? QStringLiteral("%1_IN_") : QStringLiteral("%1_OUT_")).arg(mgr->getFormatName());
    const QString suffix = QStringLiteral("_%1").arg(keyword);
    QString out = name;
    out.remove(prefix, Qt::CaseSensitive);
    out.remove(suffix, Qt::CaseSensitive);
    // The model's own spelling: the keyword in front.
    if (out.startsWith(mgr->getKeywordPrefix()))
        out = out.mid(mgr->getKeywordPrefix().size());
    return out;
}

void DatasetCfg::saveParameterValues(TLMainDoc* doc, const QString& keyword)
{
    const DatasetMgr* mgr = doc->datasetMgr(keyword);
    if (!mgr)
        return;
    const GlobalParameterMgr* globals = doc->globalParameterManager();
    for (const QString& name : mgr->parameterNames()) {
        const QString raw = mgr->getParameterValue(name, DatasetMgr::kUnpackRaw);
        const QString unmangled = getUnmangledParameterName(name, keyword, doc);
        values_.insert(unmangled, raw);
        QString reference;
        if (globals && globals->getIsParameterReference(raw, &reference)) {
            // Keeps the user parameter's name with the value it had. For a runnable text parameter
            // the raw reference is kept instead of a decoded value, and setParameterValues() does
            // not write it back.
            links_.insert(unmangled, {reference, isRunnableTextParameter(globals, reference)
                                                     ? raw
                                                     : mgr->getParameterValue(name, DatasetMgr::kUnpackDecoded)});
        } else if (isMainDatasetParameter(unmangled)) {
            // Remembered so that setParameterValues() can dissolve a user parameter that the
            // dataset gains later.
            datasetValueLinked_ = false;
        }
    }
}

// SavedValues writes the whole snapshot back. NewValues keeps what the re-read set and takes the
// rest from the snapshot. In both modes a parameter that was linked before is linked again.
void DatasetCfg::setParameterValues(TLMainDoc* doc, const QString& keyword, ValuesToUse mode) const
{
    DatasetMgr* mgr = doc->datasetMgr(keyword);
    if (!mgr)
        return;
    GlobalParameterMgr* globals = doc->globalParameterManager();
    // What the re-read set: its generation directives and its dataset.
    QHash<QString, QString> reread;
    if (mode == NewValues) {
        // The list alternates names and values: "A,1,B,2" gives A = 1 and B = 2. A last name
        // without a value is dropped.
        const QStringList list = ui::core::zyvParsableTextDecodedSplit(
            mgr->isReader() ? doc->readerGenDirectives(keyword) : doc->writerGenDirectives(keyword), QStringLiteral(","));
        for (qsizetype i = 0; i + 1 < list.size(); i += 2)
            reread.insert(list.at(i), list.at(i + 1));
        // These entries go in after the directives and replace any of the same name. For unlinked
        // parameters it is the presence of the key that counts: it makes the code below leave the
        // dataset's current value alone.
        reread.insert(QStringLiteral("DATASET"), mgr->getParameterValue(mgr->getDatasetParameterName(), DatasetMgr::kUnpackDecoded));
        reread.insert(QStringLiteral("GEN_DIRECTIVES"), QString());
        reread.insert(QStringLiteral("COORDSYS"), QString());
    }
    for (const QString& name : mgr->parameterNames()) {
        const QString unmangled = getUnmangledParameterName(name, keyword, doc);
        if (links_.contains(unmangled)) {
            const auto& [reference, saved] = links_.value(unmangled);
            if (globals && globals->hasParameter(reference)) {
                // This comes before the reference is put back, when the user parameter may have no
                // owner at all. That is why the check in updateUserParameterType() accepts one
                // without owners.
                if (isMainDatasetParameter(unmangled))
                    updateUserParameterType(globals, mgr, reference, saved, name);
                // The raw saved text is the reference itself, so this restores the link. The value
                // goes into the user parameter below.
                mgr->setParameterValue(name, values_.value(unmangled), false);
                if (!isRunnableTextParameter(globals, reference)) {
                    // A saved value is written even when other owners share the user parameter; a
                    // re-read value must not reach them.
                    if (mode == SavedValues)
                        globals->setParameterValue(reference, saved, true);
                    else if (reread.contains(unmangled) && referredToOnlyBy(globals, reference, mgr, false))
                        // The user parameter is this dataset's alone: it takes what the re-read set.
                        globals->setParameterValue(reference, reread.value(unmangled), true);
                }
            } else if (globals) {
                // The user parameter went meanwhile: a new one of the dataset parameter's type.
                const TLParameterDef* type = mgr->parameterDefinition(name);
                TLParameterDef definition = type ? *type : TLParameterDef();
                definition.name = reference;
                // The value is read before the reference overwrites it below.
                const QString value = mode == SavedValues ? saved : mgr->getParameterValue(name, DatasetMgr::kUnpackRaw);
                const QString added = globals->addParameterToDefaultLocation(nullptr, reference, definition, 1, mgr, value);
                // The link uses the name the manager returned, which need not be the one asked
                // for: "PARAM" gives "$(PARAM)".
                mgr->setParameterValue(name, QStringLiteral("$(%1)").arg(added), false);
            }
            continue;
        }
        // A parameter the snapshot does not know, such as one new since then, keeps its present
        // value.
        if (!values_.contains(unmangled))
            continue;
        if (mode == SavedValues || (mode == NewValues && !reread.contains(unmangled)))
            mgr->setParameterValue(name, values_.value(unmangled), false);
    }
    // The dataset was a plain value before: a user parameter the re-read gave it goes again, its value
    // taken back into the dataset, unless something else refers to it too.
    if (!datasetValueLinked_ && globals) {
        const QString datasetParameter = mgr->getDatasetParameterName();
        QString reference;
        if (globals->getIsParameterReference(mgr->getParameterValue(datasetParameter, DatasetMgr::kUnpackRaw), &reference)
            && !links_.contains(getUnmangledParameterName(datasetParameter, keyword, doc))
            && referredToOnlyBy(globals, reference, mgr, false)) {
            // The value must be copied into the dataset before the user parameter that holds it is
            // deleted.
            mgr->setParameterValue(datasetParameter, globals->getParameterValue(reference, DatasetMgr::kUnpackRaw), false);
            globals->deleteParameter(reference);
        }
    }
}

// Replaces a user parameter by one of the dataset parameter's type, by deleting it and adding it
// again with the saved value. It leaves the parameter alone when another owner refers to it, since
// that owner may rely on the old type.
void DatasetCfg::updateUserParameterType(GlobalParameterMgr* parameters, DatasetMgr* dataset,
                                         const QString& userParameter, const QString& savedValue,
                                         const QString& parameterName) const
{
    if (!parameters || !dataset || !parameters->hasParameter(userParameter)
        || !referredToOnlyBy(parameters, userParameter, dataset, true))
        return;
    const TLParameterDef* datasetType = dataset->parameterDefinition(parameterName);
    const TLParameterDef* userType = parameters->parameterDefinition(userParameter);
    // Only a mismatch counts: a named connection on one side and something else on the other. If
    // both or neither are named connections, the type stays.
    if (!datasetType || !userType || isNamedConnectionType(*datasetType) == isNamedConnectionType(*userType))
        return;
    // The dataset parameter's type under the user parameter's name, prompt and kind.
    TLParameterDef definition = *datasetType;
    definition.setName(userParameter);
    if (!userType->prompt.isEmpty())
        definition.prompt = userType->prompt;
    definition.kind = userType->kind;
    // Group and position are read before the deletion, which loses them.
    const QString group = parameters->getParameterGroupLocation(userParameter);
    definition.group = group;
    // Its place: after the parameter before it in its group (none: first in the group).
    QString preceding;
    const QStringList names = parameters->parameterNames();
    // With A and C in one group and B in another, in the order A, B, C, the search for C passes B
    // and stops at A.
    for (qsizetype i = names.indexOf(userParameter) - 1; i >= 0; --i)
        if (parameters->getParameterGroupLocation(names.at(i)) == group) {
            preceding = names.at(i);
            break;
        }
    // Frees the name for the new parameter. `userType` must not be used from here on; `definition`
    // is a copy and stays valid.
    parameters->deleteParameter(userParameter);
    if (!group.isEmpty()) {
        const QString added = parameters->addGlobalParameter(dataset, userParameter, group, -1, definition, 1, nullptr,
                                                             savedValue);
        // The parameter is added to its group first, then moved to its old place behind
        // `preceding`.
        parameters->moveParameter(added, group, preceding);
    } else {
        parameters->addParameterToDefaultLocation(dataset, userParameter, definition, 1, nullptr, savedValue);
    }
}

void DatasetCfg::moveDataset(TLMainDoc* doc, const QString& keyword, int index) const
{
    const int current = doc->keywordIdx(keyword);
    // A negative index means there is no position to restore or no dataset to move. The second
    // argument is true for a move towards the front, as from 4 to 1.
    if (index >= 0 && current >= 0 && current != index)
        doc->moveDataset(keyword, index < current, index, true);
}

void DatasetCfg::applyToDataset(TLMainDoc* doc, const QString& keyword, ValuesToUse mode) const
{
    if (!doc->datasetMgr(keyword))
        return;
    // In the other modes the dataset keeps the name it has now.
    if (mode == SavedValues && !name_.isEmpty())
        doc->setDatasetName(keyword, name_);
    // The manager is fetched again, so no pointer is held across the renaming.
    if (DatasetMgr* mgr = doc->datasetMgr(keyword))
        mgr->setEnabled(enabled_);
    setParameterValues(doc, keyword, mode);
    moveDataset(doc, keyword, index_);
}
