/*
 * Answers what the dataset's dialog asks and keeps two settings in shape, the coordinate system
 * and the feature types to read. Format facts come from FormatUtil, while the settings live in the
 * dataset's own parameters. The feature-types parameter is either dynamic, its choices taken from
 * the document's record nodes, or static, its choices taken from the list last saved here. Both
 * forms go through one helper that changes the GUI type and leaves the value alone.
 */
#include "datasetmgr.h"

#include "recordnodemgr.h"
#include "tlmaindoc.h"
#include "tlrecordnode.h"

#include "catalogue/formatdefinition.h"
#include "catalogue/formatutil.h"
#include "params/defparameter.h"
#include "params/guitype.h"
#include "params/parametersettings.h"
#include "uicore/parsabletext.h"

const QString DatasetMgr::kDynamicGuiTypeFeatureTypesToRead = QStringLiteral("DYNAMIC_FEATURE_TYPES");

namespace {

// These two names carry no keyword prefix, which is why isDialogParameter() tests for "FANOUT_"
// separately.
const QString kDatasetFanoutGroup = QStringLiteral("FANOUT_GROUP");
const QString kDatasetFanoutExpression = QStringLiteral("FANOUT_EXPRESSION");

} // namespace

bool DatasetMgr::supportsDatasetFanout() const
{
    return !reader_ && hasParameter(kDatasetFanoutGroup) && hasParameter(kDatasetFanoutExpression);
}

bool DatasetMgr::fanoutMode() const
{
    // An expression of blanks counts as none, so having the parameters is not enough to fan out.
    return supportsDatasetFanout() && !getParameterValue(kDatasetFanoutExpression, kUnpackDecoded).trimmed().isEmpty();
}

bool DatasetMgr::zipMode() const
{
    // Only the end of the text counts, in either case: "a.ZIP" is a match, "a.zip/b.csv" is not.
    return dataset(kUnpackDecoded).trimmed().endsWith(QLatin1String(".zip"), Qt::CaseInsensitive);
}

QStringList DatasetMgr::embeddedConnectionParameters() const
{
    const QString listed = ui::param::model::FormatUtil::instance().formatInfo(format_).value(QStringLiteral("CONNECTION_PARAMETERS"));
    // Each under the dataset's own name, or under the format's prefix that embedding a named connection
    // gives it ("<FORMAT>_IN_<KEYWORD>_HOST" for a reader, "_OUT_" for a writer).
    const QString prefix = format_ + (reader_ ? QStringLiteral("_IN_") : QStringLiteral("_OUT_"));
    // Both spellings go into a set, and the dataset's parameters are then walked against it. That
    // gives the dataset's order instead of the format's and drops listed parameters the dataset
    // does not have.
    QSet<QString> wanted;
    for (const QString& part : listed.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        wanted.insert(getKeywordSpecificParameterName(part.trimmed()));
        wanted.insert(prefix + getKeywordSpecificParameterName(part.trimmed()));
    }
    QStringList names;
    for (const QString& name : parameterNames())
        if (wanted.contains(name))
            names.append(name);
    return names;
}

void DatasetMgr::getConnectionParameters(QString& format, QString& dataset, QString& connection) const
{
    format = format_;
    // The output argument hides the method of the same name, hence `this->`.
    dataset = this->dataset(kUnpackDecoded);
    QStringList pairs;
    for (const QString& name : embeddedConnectionParameters()) {
        // Secrets stay out of texts that others show or pass on.
        const ui::param::def::Parameter* definition = getParameterDefinition(name);
        if (definition && definition->holds<ui::param::def::PasswordSettings>())
            continue;
        // Two prefixes may have to go: "PG_IN_PG_1_HOST" of a reader with keyword "PG_1" loses
        // "PG_IN_" here and "PG_1_" in getGenericParameterName(), leaving "HOST".
        QString own = name;
        const QString prefix = format_ + (reader_ ? QStringLiteral("_IN_") : QStringLiteral("_OUT_"));
        if (own.startsWith(prefix))
            own.remove(0, prefix.size());
        // Decoding before encoding brings stored values to one spelling, whichever way they were
        // encoded.
        pairs.append(getGenericParameterName(own, false) + QLatin1Char(' ')
                     + ui::core::zyvParsableTextEncode(ui::core::zyvParsableTextDecode(getParameterValue(name, kUnpackRaw))));
    }
    connection = pairs.join(QLatin1Char(' '));
}

bool DatasetMgr::formatSupportsCoordinateSystem(const QString& format)
{
    const QHash<QString, QString> info = ui::param::model::FormatUtil::instance().formatInfo(format);
    // A format that FormatUtil has no information on counts as having no coordinate system.
    if (info.isEmpty())
        return false;
    const QString stated = info.value(QStringLiteral("COORDINATE_SYSTEM")).toUpper();
    // A stated value decides alone: a vector format that says "NO" gets false, and so does one
    // with any word other than "YES".
    if (!stated.isEmpty())
        return stated == QLatin1String("YES");
    const QString type = info.value(QStringLiteral("FORMAT_TYPE")).toUpper();
    return type == QLatin1String("VECTOR") || type == QLatin1String("RASTER") || type == QLatin1String("DATABASE");
}

bool DatasetMgr::formatParametersIncludeCoordinateSystem() const
{
    // The format's own parameters: the dataset's coordinate-system setting is not one of them.
    const QString own = getKeywordSpecificParameterName(QStringLiteral("COORDSYS"));
    const auto types = parameterGuiTypes();
    // The GUI type is compared by its beginning, so types that extend the word "COORDSYS" count as
    // well.
    for (auto it = types.cbegin(); it != types.cend(); ++it)
        if (it.key() != own && it.value().getType().startsWith(QLatin1String("COORDSYS")))
            return true;
    return false;
}

QString DatasetMgr::getCoordinateSystemParameterValue(UnpackLevel level) const
{
    const QString name = getKeywordSpecificParameterName(QStringLiteral("COORDSYS"));
    return hasParameter(name) ? getParameterValue(name, level) : QString();
}

void DatasetMgr::setCoordinateSystemParameterValue(const QString& value)
{
    const QString name = getKeywordSpecificParameterName(QStringLiteral("COORDSYS"));
    TLParameterDef definition;
    definition.name = name;
    definition.guiType = QStringLiteral("COORDSYS");
    definition.prompt = QStringLiteral("Coordinate System");
    definition.optional = true;
    if (!hasParameter(name)) {
        addParameter(definition, value);
        return;
    }
    // One that came as a bare value (a generated workspace writes it so) takes the definition: without
    // it the setting would read as a required, unnamed parameter.
    if (const TLParameterDef* had = parameterDefinition(name); had && !had->full && had->prompt.isEmpty()) {
        // The new definition replaces the old one whole, so what the bare parameter already had is
        // copied over first.
        definition.kind = had->kind;
        definition.scope = had->scope;
        definition.group = had->group;
        setParameterDefinition(definition);
    }
    setParameterValue(name, value, true);
}

void DatasetMgr::addOrRemoveCoordSysParameter()
{
    const QString name = getKeywordSpecificParameterName(QStringLiteral("COORDSYS"));
    const bool supported = formatSupportsCoordinateSystem(getFormatName());
    if (supported && !hasParameter(name))
        setCoordinateSystemParameterValue(QString());
    else if (!supported && hasParameter(name) && getParameterValue(name).isEmpty())
        removeParameter(name);
}

bool DatasetMgr::isDialogParameter(const QString& name) const
{
    // A visibility state of 0 keeps a parameter out of the dialog whatever its name.
    if (!hasParameter(name) || parameterVisibilityState(name) == 0)
        return false;
    return name.startsWith(getKeywordPrefix()) || name.startsWith(QLatin1String("FANOUT_"));
}

QString DatasetMgr::helpContext(const QString&) const
{
    return ui::param::model::FormatUtil::helpContext(format_, reader_ ? 6 : 7);
}

void DatasetMgr::saveModifiedFeatureTypesList(const QList<QString>& names, const QSet<QString>& set)
{
    // The order is that of `names`, `set` only filters, and repeats are dropped: names B, A, B, C
    // with the set A, B give B, A. The parameter itself is untouched until
    // makeFeatureTypesToReadStatic() uses the list.
    modifiedFeatureTypes_.clear();
    for (const QString& name : names)
        if (set.contains(name) && !modifiedFeatureTypes_.contains(name))
            modifiedFeatureTypes_.append(name);
}

namespace {

// Gives the dataset's feature-types-to-read parameter the GUI type `guiType` (adding the parameter when
// it has none), its prompt and value kept.
void setFeatureTypesToReadGuiType(DatasetMgr& dataset, const QString& guiType)
{
    const QString name = dataset.getFeatureTypesToReadParameterName();
    TLParameterDef definition;
    if (const TLParameterDef* existing = dataset.parameterDefinition(name))
        definition = *existing;
    definition.name = name;
    // `full` came along with the copy of the old definition and is cleared so that it does not
    // travel on beside the new GUI type.
    definition.full.reset();
    // An empty value means all feature types, so the parameter must be allowed to stay empty.
    definition.optional = true;
    if (definition.prompt.isEmpty())
        definition.prompt = QStringLiteral("Feature Types to Read");
    definition.guiType = guiType;
    if (dataset.hasParameter(name))
        dataset.setParameterDefinition(definition);
    else
        dataset.addParameter(definition, QString());
}

} // namespace

void DatasetMgr::makeFeatureTypesToReadDynamic()
{
    // The GUI type has to be set first, because updateFeatureTypesToRead() returns at once for a
    // parameter that is not dynamic.
    setFeatureTypesToReadGuiType(*this, kDynamicGuiTypeFeatureTypesToRead);
    updateFeatureTypesToRead();
}

void DatasetMgr::makeFeatureTypesToReadStatic()
{
    QStringList encoded;
    // The choices are whatever saveModifiedFeatureTypesList() stored last, so it has to run before
    // this; otherwise the list box has no choices.
    for (const QString& name : std::as_const(modifiedFeatureTypes_))
        encoded.append(ui::core::zyvParsableTextEncode(name));
    updateFeatureTypesToReadGuiType(encoded.join(QLatin1Char('%')));
}

void DatasetMgr::updateFeatureTypesToReadGuiType(const QString& choices)
{
    setFeatureTypesToReadGuiType(*this, QStringLiteral("LISTBOX_ENCODED ") + choices);
}

void DatasetMgr::updateFeatureTypesToRead()
{
    const QString name = getFeatureTypesToReadParameterName();
    const TLParameterDef* existing = parameterDefinition(name);
    // A static list is left alone here, so its fixed choices are not overwritten by the
    // workspace's.
    if (!existing || !existing->guiType.startsWith(kDynamicGuiTypeFeatureTypesToRead))
        return;
    QStringList encoded;
    if (doc_ && doc_->recordNodeMgr())
        for (TLRecordNode* node : doc_->recordNodeMgr()->getList(keyword_)) {
            const QString item = ui::core::zyvParsableTextEncode(node->name());
            // Several nodes may share a name; it is offered once, at its first place.
            if (!encoded.contains(item))
                encoded.append(item);
        }
    TLParameterDef definition = *existing;
    definition.full.reset();
    // Nodes "Roads" and "Rivers" give "DYNAMIC_FEATURE_TYPES Roads%Rivers"; without nodes the bare
    // word remains, which still marks the list as dynamic.
    definition.guiType = kDynamicGuiTypeFeatureTypesToRead
        + (encoded.isEmpty() ? QString() : QLatin1Char(' ') + encoded.join(QLatin1Char('%')));
    // An unchanged list is not set again, so a refresh that finds nothing new leaves the parameter
    // untouched.
    if (definition != *existing)
        setParameterDefinition(definition);
}
