/*
 * Swaps a group of dataset parameters for one connection parameter, or the other way round,
 * together with the header lines and user parameters that go with them. The constructors only read
 * the dataset and prepare names, types and values. The first do composes the change from these and
 * takes snapshots on both sides of it; later runs write the snapshots back. Two cleanup
 * operations, one for each direction, remove user parameters left without references, and each is
 * undone before the opposite direction restores its state.
 */
#include "operations/tlswapnamedconnectionoperation.h"

#include "operations/deleteunreferenceduserparametersoperation.h"
#include "wsmodel/datasetmgr.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/headermgr.h"

namespace {

bool swapIsDatasetParameterName(const QString& name)
{
    return name.startsWith(QLatin1String("SourceDataset_")) || name.startsWith(QLatin1String("DestDataset_"));
}

bool swapContainsDatasetParameterName(const QString& name)
{
    return name.contains(QLatin1String("SourceDataset_")) || name.contains(QLatin1String("DestDataset_"));
}

} // namespace

// Prepares the direction that puts the connection parameter in place of the exposed ones. The step
// stays invalid, and its do a no-op, when the keyword has no dataset or the GUI line yields no
// name. Exposed names without a known type are left out of the swap.
TLSwapNamedConnectionOperation::TLSwapNamedConnectionOperation(TLMainDoc* doc, const QString& keyword,
                                                               const QString& namePrefix,
                                                               const QList<QString>& exposedNames,
                                                               const QString& connectionGuiLine,
                                                               const QString& connectionValue)
    : TLDocOperation<TLMainDoc>(doc),
      cleanupAfterDo_(std::make_unique<DeleteUnreferencedUserParametersOperation>(doc, QStringList())),
      cleanupAfterUndo_(std::make_unique<DeleteUnreferencedUserParametersOperation>(doc, QStringList())),
      datasetKeyword_(keyword),
      namePrefix_(namePrefix),
      connectionType_(ui::param::def::guitype::Type::fromGuiLine(connectionGuiLine, true)),
      connectionValue_(connectionValue),
      exposeOnDo_(false)
{
    const DatasetMgr* dataset = doc->datasetMgr(keyword);
    if (!dataset || connectionType_.getName().isEmpty())
        return;
    valid_ = true;
    const QStringList names = dataset->parameterNames();
    // The connection parameter takes the place of the first exposed name: with parameters A, B, C
    // and B, C exposed, the position is 1. It is -1 when nothing is exposed or the dataset lacks
    // that name.
    position_ = exposedNames.isEmpty() ? -1 : int(names.indexOf(exposedNames.first()));
    const QHash<QString, ui::param::def::guitype::Type> types = dataset->parameterGuiTypes();
    for (const QString& name : exposedNames) {
        const auto type = types.constFind(name);
        if (type == types.constEnd() || type->getType().isEmpty())
            continue;
        exposedNames_.append(name);
        exposedTypes_.insert(name, *type);
        exposedValues_.insert(name, dataset->getParameterValue(name, TLParameterOwner::kUnpackDecoded));
    }
}

// Prepares the opposite direction. Type, value and position of the connection parameter are read
// from the dataset now, because the swap removes it; the parameters to expose come from the GUI
// lines and the value map.
TLSwapNamedConnectionOperation::TLSwapNamedConnectionOperation(TLMainDoc* doc, const QString& keyword,
                                                               const QString& namePrefix,
                                                               const QString& connectionName,
                                                               const QList<QString>& exposedGuiLines,
                                                               const QHash<QString, QString>& values)
    : TLDocOperation<TLMainDoc>(doc),
      cleanupAfterDo_(std::make_unique<DeleteUnreferencedUserParametersOperation>(doc, QStringList())),
      cleanupAfterUndo_(std::make_unique<DeleteUnreferencedUserParametersOperation>(doc, QStringList())),
      datasetKeyword_(keyword),
      namePrefix_(namePrefix),
      exposeOnDo_(true)
{
    const DatasetMgr* dataset = doc->datasetMgr(keyword);
    // Nothing to expose without the named-connection parameter.
    if (!dataset || !dataset->hasParameter(connectionName))
        return;
    valid_ = true;
    connectionType_ = dataset->parameterGuiTypes().value(connectionName);
    connectionType_.setName(connectionName);
    connectionValue_ = dataset->getParameterValue(connectionName, TLParameterOwner::kUnpackDecoded);
    position_ = int(dataset->parameterNames().indexOf(connectionName));
    const QString ownDatasetParameter = dataset->getKeywordSpecificParameterName(QStringLiteral("DATASET"));
    for (const QString& line : exposedGuiLines) {
        ui::param::def::guitype::Type type = ui::param::def::guitype::Type::fromGuiLine(line, true);
        if (type.getName().isEmpty())
            continue;
        // The value is fetched under the line's own name, before the renaming below can change it.
        // The dataset's own DATASET parameter takes over the connection's name when that name has
        // a source or destination prefix.
        const QString value = values.value(type.getName());
        if (type.getName() == ownDatasetParameter && swapIsDatasetParameterName(connectionName))
            type.setName(connectionName);
        exposedNames_.append(type.getName());
        exposedTypes_.insert(type.getName(), type);
        exposedValues_.insert(type.getName(), value);
    }
}

TLSwapNamedConnectionOperation::~TLSwapNamedConnectionOperation() = default;

// Builds the header key by moving the keyword from the end of the name to its front. With keyword
// DB_1 and prefix "P_", the name P_HOST_DB_1 loses "_DB_1" and "P_" and becomes DB_1_HOST. Names
// with a dataset prefix share the one key DB_1_DATASET.
QString TLSwapNamedConnectionOperation::headerKey(const QString& name) const
{
    if (swapIsDatasetParameterName(name))
        return datasetKeyword_ + QStringLiteral("_DATASET");
    QString rest = name;
    rest.remove(QLatin1Char('_') + datasetKeyword_);
    if (!namePrefix_.isEmpty())
        rest.remove(namePrefix_);
    return datasetKeyword_ + QLatin1Char('_') + rest;
}

QString TLSwapNamedConnectionOperation::keyLine(const QString& name) const
{
    return headerKey(name) + QStringLiteral(" \"$(") + name + QStringLiteral(")\"");
}

// Returns the name the manager reports for the new user parameter; callers build their reference
// from that, not from the name they asked for.
QString TLSwapNamedConnectionOperation::addUserParameter(TLMainDoc* doc, const ui::param::def::guitype::Type& type,
                                                         const QString& value) const
{
    TLParameterDef definition;
    definition.name = type.getName();
    definition.guiType = type.getConfig().isEmpty() ? type.getType() : type.getType() + QLatin1Char(' ') + type.getConfig();
    definition.prompt = type.getDescription();
    definition.optional = type.isOptional();
    definition.defaultValue = value;
    return doc->globalParameterManager()->addParameterToDefaultLocation(nullptr, QString(), definition, 1, nullptr,
                                                                        value);
}

void TLSwapNamedConnectionOperation::exposeParameters(TLMainDoc* doc)
{
    DatasetMgr* dataset = doc->datasetMgr(datasetKeyword_);
    // The connection parameter goes first, since an exposed parameter may have been given its name
    // and its old index becomes the first insertion point.
    dataset->removeFormatParameter(connectionType_.getName());
    int index = position_;
    for (const QString& name : std::as_const(exposedNames_)) {
        const ui::param::def::guitype::Type type = exposedTypes_.value(name);
        const QString value = exposedValues_.value(name);
        if (swapIsDatasetParameterName(name)) {
            const QString user = addUserParameter(doc, type, value);
            dataset->addFormatParameter(type, GlobalParameterMgr::getParameterReference(user), index);
        } else {
            dataset->addFormatParameter(type, value, index);
        }
        // From position 2, three parameters go to 2, 3 and 4; a negative index is passed on
        // unchanged for each.
        if (index >= 0)
            ++index;
    }
    HeaderMgr* header = doc->headerMgr();
    QString connection = connectionType_.getName();
    header->removeLinesContaining(datasetKeyword_, connection.remove(QLatin1Char('_') + datasetKeyword_));
    QStringList lines;
    // The types are read back after the additions; before them the lookup by exposed name would
    // yield empty types for the GUI lines.
    const QHash<QString, ui::param::def::guitype::Type> types = dataset->parameterGuiTypes();
    for (const QString& name : std::as_const(exposedNames_)) {
        lines.append(keyLine(name));
        lines.append(types.value(name).getAsString());
    }
    header->addLines(datasetKeyword_, lines, 0);
}

// Mirror of exposeParameters: the exposed parameters leave before the connection parameter takes
// position_. Its value goes into a user parameter, and the dataset holds a reference to that.
void TLSwapNamedConnectionOperation::useNcParameter(TLMainDoc* doc)
{
    DatasetMgr* dataset = doc->datasetMgr(datasetKeyword_);
    for (const QString& name : std::as_const(exposedNames_))
        dataset->removeFormatParameter(name);
    const QString user = addUserParameter(doc, connectionType_, connectionValue_);
    dataset->addFormatParameter(connectionType_, GlobalParameterMgr::getParameterReference(user), position_);
    HeaderMgr* header = doc->headerMgr();
    for (auto it = exposedValues_.cbegin(); it != exposedValues_.cend(); ++it) {
        QString name = it.key();
        header->removeLinesContaining(datasetKeyword_, name.remove(QLatin1Char('_') + datasetKeyword_));
    }
    const QString connection = connectionType_.getName();
    const QString guiLine = dataset->parameterGuiTypes().value(connection).getAsString();
    // The order of the lines depends on the name: the key line precedes the GUI line for ordinary
    // connections and follows it for names containing a dataset prefix.
    if (!swapContainsDatasetParameterName(connection))
        header->addLines(datasetKeyword_, {keyLine(connection), guiLine, QString()}, 0);
    else
        header->addLines(datasetKeyword_, {guiLine, keyLine(connection)}, 0);
}

// The list keeps the dataset's parameter order, which restoreDatasetState relies on as the target
// index, and holds raw values so that they can be written back undecoded.
QList<TLSwapNamedConnectionOperation::StoredParameter>
TLSwapNamedConnectionOperation::datasetState(const DatasetMgr* dataset) const
{
    QList<StoredParameter> state;
    for (const QString& name : dataset->parameterNames())
        state.append({*dataset->parameterDefinition(name), dataset->getParameterValue(name, TLParameterOwner::kUnpackRaw)});
    return state;
}

// Removes parameters foreign to the state first, then works upwards by index. Going from A, X, C
// to A, B, C, X is dropped, A matches at 0 and only has its value set, and B is added at 1. The
// position is looked up afresh in each turn because earlier additions can shift it.
void TLSwapNamedConnectionOperation::restoreDatasetState(DatasetMgr* dataset, const QList<StoredParameter>& state) const
{
    QSet<QString> kept;
    for (const StoredParameter& p : state)
        kept.insert(p.definition.name);
    for (const QString& name : dataset->parameterNames())
        if (!kept.contains(name))
            dataset->removeFormatParameter(name);
    for (int i = 0; i < state.size(); ++i) {
        const StoredParameter& p = state[i];
        const TLParameterDef* current = dataset->parameterDefinition(p.definition.name);
        if (current && *current == p.definition && dataset->parameterNames().indexOf(p.definition.name) == i) {
            dataset->setParameterValue(p.definition.name, p.value, true);
            continue;
        }
        dataset->addFormatParameter(p.definition, p.value, i);
    }
}

// A changed value counts as removed too: from A=1, B=2 to A=1, B=3 the result is the single value
// 2.
QStringList TLSwapNamedConnectionOperation::removedValues(const QList<StoredParameter>& from,
                                                          const QList<StoredParameter>& to)
{
    QStringList values;
    for (const StoredParameter& p : from) {
        const bool stays = std::any_of(to.cbegin(), to.cend(), [&p](const StoredParameter& q) {
            return q.definition.name == p.definition.name && q.value == p.value;
        });
        if (!stays)
            values.append(p.value);
    }
    return values;
}

void TLSwapNamedConnectionOperation::doOperation(TLMainDoc* doc)
{
    DatasetMgr* dataset = valid_ ? doc->datasetMgr(datasetKeyword_) : nullptr;
    if (!dataset) {
        setNoOp(true);
        return;
    }
    const GlobalParameterMgr::ReferenceScope scope(doc->globalParameterManager());
    // User parameters deleted by a preceding undo must be back before the state that refers to
    // them is restored. On the first do this cleanup has no candidates yet.
    cleanupAfterUndo_->undoOperation(doc);
    if (!composed_) {
        datasetBefore_ = datasetState(dataset);
        headerBefore_ = doc->headerMgr()->lines();
        if (exposeOnDo_)
            exposeParameters(doc);
        else
            useNcParameter(doc);
        datasetAfter_ = datasetState(dataset);
        headerAfter_ = doc->headerMgr()->lines();
        // Candidates are gathered before cleanupAfterDo_ runs, while the user parameters of both
        // states are still there to be found.
        GlobalParameterMgr* manager = doc->globalParameterManager();
        // What each direction takes away may leave user parameters without references: those go.
        cleanupAfterDo_->addCandidates(DeleteUnreferencedUserParametersOperation::candidatesReferencedBy(
            manager, removedValues(datasetBefore_, datasetAfter_)));
        cleanupAfterUndo_->addCandidates(DeleteUnreferencedUserParametersOperation::candidatesReferencedBy(
            manager, removedValues(datasetAfter_, datasetBefore_)));
        composed_ = true;
    } else {
        // Composing again would add user parameters a second time, so a redo writes the recorded
        // result back.
        restoreDatasetState(dataset, datasetAfter_);
        doc->headerMgr()->replaceLines(headerAfter_);
    }
    cleanupAfterDo_->doOperation(doc);
}

// Runs the do backwards: deleted user parameters return first, then the dataset and header that
// refer to them, and last the user parameters the do had added are cleaned up if nothing refers to
// them. Without a composed change there is nothing to take back.
void TLSwapNamedConnectionOperation::undoOperation(TLMainDoc* doc)
{
    DatasetMgr* dataset = composed_ ? doc->datasetMgr(datasetKeyword_) : nullptr;
    if (!dataset)
        return;
    const GlobalParameterMgr::ReferenceScope scope(doc->globalParameterManager());
    cleanupAfterDo_->undoOperation(doc);
    restoreDatasetState(dataset, datasetBefore_);
    doc->headerMgr()->replaceLines(headerBefore_);
    cleanupAfterUndo_->doOperation(doc);
}
