/*
 * Answers a parameter dialog's questions by going from the stored document and node id to the live
 * transformer, its configuration, the document's parameter manager or the main document. Each
 * lookup is repeated per call, and a missing link in that chain yields an empty, null or false
 * answer, or leaves the output arguments alone. The exception to fresh lookup is the attribute
 * types: the inputAttributes overloads build them, inputAttributeType only reads them, and so the
 * former must run first. The types are owned here and shared by all callers until the dictionaries
 * are cleared. Source and destination attribute lists both run through getAttrs.
 */
#include "parameters/tltransformeruicontext.h"

#include "catalogue/attributetype.h"
#include "catalogue/formatutil.h"
#include "catalogue/transformercfg.h"
#include "catalogue/zyvdatatypemgr.h"
#include "engine/zyvexpression.h"
#include "engine/zyvparametercheck.h"
#include "parameters/tlfeaturewriterattributes.h"
#include "wsmodel/datasetmgr.h"
#include "wsmodel/recordnodemgr.h"
#include "wsmodel/tlsourcefeaturetypes.h"
#include "document/basictrellanuicontext.h"
#include "prompter/qzyvformatprompt.h"
#include "xformview/formatprompt.h"
#include "uicore/textutil.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlzyvformat.h"
#include "params/defform.h"
#include "params/modelform.h"
#include "uicore/naturalsort.h"
#include "uicore/parsabletext.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tlattribute.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocdelegate.h"
#include "wsmodel/tltransformernode.h"
#include "wsmodel/zqwattributedef.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

// The node must not be null, since its id and document are read at once. The document pointer is
// kept as given and never reset here, so the document has to outlive the context.
TLTransformerUIContext::TLTransformerUIContext(const TLTransformerNode* node)
    : ui::xform::view::UIContext(nullptr), nodeId_(node->id()), doc_(node->document())
{ }

TLTransformerUIContext::~TLTransformerUIContext()
{
    // The dictionaries hold plain pointers, so their types must be deleted explicitly; the hashes
    // would free only the pointers.
    clearAttributeTypeDictionaries();
}

// Const because the dictionaries are mutable caches. Pointers obtained earlier from
// inputAttributeType dangle after this call.
void TLTransformerUIContext::clearAttributeTypeDictionaries() const
{
    // Deletion has to come before clear(), which would drop the only pointers to the types.
    qDeleteAll(attributeTypes_);
    attributeTypes_.clear();
    // The const view iterates without detaching the hash.
    for (const QHash<QString, AttributeType*>& port : std::as_const(portAttributeTypes_))
        qDeleteAll(port);
    portAttributeTypes_.clear();
}

const ZYVDataTypeMgr* TLTransformerUIContext::storeTypes() const
{
    // Created on first need and then kept for the life of the context. If creation gives null, the
    // next call tries again.
    if (!storeTypes_)
        storeTypes_ = ZYVDataTypeMgr::create(QStringLiteral("KDQ"), true);
    return storeTypes_.get();
}

// Tries the attribute's own format type or the converted store type first, then the target's
// default. Callers put the result into a dictionary, which deletes it later.
AttributeType* TLTransformerUIContext::attributeTypeFor(const zqw::AttributeDef& attribute, ZYVDataTypeMgr* target,
                                                        bool useFormatType) const
{
    AttributeType* type = nullptr;
    // With a matching format the type string is already in the target's vocabulary and needs no
    // conversion. If it cannot be turned into a type, the default is next; the store conversion is
    // not tried.
    if (useFormatType && attribute.formatName == target->format()) {
        type = target->createAttributeTypeFromString(attribute.formatType, AttributeType::Plain);
    } else if (const ZYVDataTypeMgr* store = storeTypes()) {
        // The definition's general type is expressed in the store's vocabulary, so the store's
        // manager does the conversion to the target. An empty answer means no counterpart and
        // leaves the type null for the default below.
        const QString converted = store->convert(attribute.type, target);
        if (!converted.isEmpty())
            type = target->createAttributeTypeFromString(converted, AttributeType::Plain);
    }
    if (!type)
        type = target->defaultAttributeType();
    if (!type)
        logMessage(QObject::tr("Skipping attribute '%1' - unable to determine type for format '%2'")
                       .arg(attribute.name, ui::param::model::FormatUtil::instance().longName(target->format())),
                   ui::core::LogLevel::kError);
    // Can still be null, so callers test it before storing; such an attribute keeps its place in
    // the name list but has no type.
    return type;
}

const TLTransformerNode* TLTransformerUIContext::node() const
{
    // The cast also gives null when the id belongs to a node that is not a transformer.
    return doc_ ? dynamic_cast<const TLTransformerNode*>(doc_->nodeWithID(nodeId_)) : nullptr;
}

const TransformerCfg* TLTransformerUIContext::xformCfg() const
{
    const TLTransformerNode* transformer = node();
    return transformer ? transformer->transformerCfg() : nullptr;
}

bool TLTransformerUIContext::promptParameterCreation(QWidget* parent, ui::param::def::Parameter& parameter,
                                                     const QList<QString>& takenNames) const
{
    // A user parameter made inside a format's settings may not take the name of one of them.
    QSet<QString> settingNames;
    if (const QZYVFormatPrompt* prompt = ui::xform::view::FormatPrompt::nearest(parent)) {
        // The macros come as one comma-separated list alternating name and value. For "A,1,B,2"
        // the loop takes index 0 and 2, so A and B are reserved; for "A,1,B" the bound i + 1 < 3
        // stops before the unpaired B.
        const QStringList macros = ui::core::sdfStringToList(prompt->runtimeMacros(), ',');
        for (qsizetype i = 0; i + 1 < macros.size(); i += 2)
            settingNames.insert(macros.at(i));
    }
    // Takes two separate lists of names: those the caller already knows to be taken and the
    // format's settings found above.
    return BasicTrellanUIContext::createUserParameter(doc_ ? doc_->globalParameterManager() : nullptr, parent,
                                                      parameter, takenNames, settingNames, *this);
}

bool TLTransformerUIContext::createDeploymentParameter(QWidget* parent, ui::param::def::Parameter& parameter) const
{
    return BasicTrellanUIContext::createDeploymentParameter(doc_ ? doc_->globalParameterManager() : nullptr, parent,
                                                            parameter);
}

const ui::param::def::Form* TLTransformerUIContext::getUserParameters() const
{
    const GlobalParameterMgr* manager = doc_ ? doc_->globalParameterManager() : nullptr;
    const ui::param::model::Form* query = manager ? manager->getQuery(kUserParameter) : nullptr;
    // The result points into the manager's own form rather than to a copy, so it must not be kept
    // beyond that form's life.
    return query ? &query->definition() : nullptr;
}

QStringList TLTransformerUIContext::getDeploymentParameters() const
{
    const GlobalParameterMgr* manager = doc_ ? doc_->globalParameterManager() : nullptr;
    if (!manager)
        return {};
    QStringList names = manager->getParameters(kDeploymentParameter);
    names.removeDuplicates();
    ui::core::naturalSortStringList(names);
    return names;
}

QString TLTransformerUIContext::getHelpContext() const
{
    const TransformerCfg* cfg = xformCfg();
    if (!cfg)
        return QString();
    const auto contexts = cfg->getHelpContexts();
    // Without a registered context the key is built from the lower-cased name: a transformer
    // called "Tester" gives "tl_transformer_tester". Otherwise the first registered context wins.
    return contexts.isEmpty() ? QStringLiteral("tl_transformer_%1").arg(cfg->getName().toLower())
                              : contexts.first().first;
}

QList<zqw::AttributeDef> TLTransformerUIContext::inputAttributeDefs(const QString& port) const
{
    const TLTransformerNode* transformer = node();
    return transformer ? transformer->inputAttributeDefs(port) : QList<zqw::AttributeDef>();
}

QStringList TLTransformerUIContext::getAttributeListByPort(const QString& port) const
{
    QStringList names;
    // Dialog ports arrive encoded while the node knows them by plain name, hence the decoding
    // before the lookup.
    for (const zqw::AttributeDef& def : inputAttributeDefs(ui::core::zyvParsableTextDecode(port)))
        names.append(def.name);
    return names;
}

// The names are worked out anew on every call, but the types only while the dictionary is empty.
// If a first call finds no type at all, the next call with a target tries again.
QStringList TLTransformerUIContext::inputAttributes(ZYVDataTypeMgr* target) const
{
    const QStringList names = ui::xform::view::UIContext::getAttributeList();
    const TLTransformerNode* transformer = node();
    // A filled dictionary is left as it is even when the target differs;
    // clearAttributeTypeDictionaries has to be called before types for another target can appear.
    if (!attributeTypes_.isEmpty() || !transformer || !target)
        return names;
    QHash<QString, zqw::AttributeDef> defs;
    // The same name may arrive at several ports with different types. The first port in the node's
    // order decides, as later definitions of a known name are ignored.
    for (const auto& [port, attributes] : transformer->getInputAttributes())
        for (const zqw::AttributeDef& attribute : attributes)
            if (!defs.contains(attribute.name))
                defs.insert(attribute.name, attribute);
    for (const QString& name : names) {
        const auto def = defs.constFind(name);
        if (def == defs.cend())
            continue;
        // Passing false skips the attribute's own format type, so here every type goes through the
        // store conversion or the default.
        if (AttributeType* type = attributeTypeFor(*def, target, false)) {
            // value() gives null for a new name, and deleting null does nothing. A name listed
            // twice frees its earlier type before being replaced.
            delete attributeTypes_.value(name);
            attributeTypes_.insert(name, type);
        }
    }
    return names;
}

// Takes the port unencoded, unlike getAttributeListByPort, and uses the encoded form as dictionary
// key; inputAttributeType with a port encodes in the same way, so the two must stay in step.
QStringList TLTransformerUIContext::inputAttributes(const QString& port, ZYVDataTypeMgr* target) const
{
    const QString encoded = ui::core::zyvParsableTextEncode(port);
    const QStringList names = getAttributeListByPort(encoded);
    if (!target)
        return names;
    // The kept types belong to a single format. After port A was worked out for one format, asking
    // about port B for another drops A's types too, and also those kept by the overload without a
    // port.
    if (target->format() != dictionaryFormat_)
        clearAttributeTypeDictionaries();
    // Testing for the key rather than for content means that a port without attributes is
    // remembered as well and not worked out again.
    if (!portAttributeTypes_.contains(encoded)) {
        if (const TLTransformerNode* transformer = node()) {
            QHash<QString, AttributeType*> types;
            for (const zqw::AttributeDef& attribute : transformer->inputAttributeDefs(port)) {
                if (!names.contains(attribute.name))
                    continue;
                // Passing true lets an attribute read from the target's own format keep its exact
                // format type instead of a converted one.
                if (AttributeType* type = attributeTypeFor(attribute, target, true)) {
                    delete types.value(attribute.name);
                    types.insert(attribute.name, type);
                }
            }
            portAttributeTypes_.insert(encoded, types);
        }
    }
    // Recorded even when the port was already known, so that the next call compares against the
    // latest target.
    dictionaryFormat_ = target->format();
    return names;
}

const AttributeType* TLTransformerUIContext::inputAttributeType(const QString& attribute) const
{
    // A name that was never worked out gives null, the default value of a pointer in the hash. The
    // dictionary keeps ownership.
    return attributeTypes_.value(attribute);
}

const AttributeType* TLTransformerUIContext::inputAttributeType(const QString& port, const QString& attribute) const
{
    // An unknown port yields an empty inner hash, so the second lookup gives null without a
    // separate test.
    return portAttributeTypes_.value(ui::core::zyvParsableTextEncode(port)).value(attribute);
}

QStringList TLTransformerUIContext::inputGeometries(const QString& port) const
{
    QStringList names;
    const TLTransformerNode* transformer = node();
    if (const TLFeatureType* input = transformer ? transformer->featureType(port, TLObjProps::InputPort) : nullptr)
        for (const zqw::GeometryDef& geometry : input->inputGeometries())
            names.append(geometry.name);
    return names;
}

bool TLTransformerUIContext::isPortConnected(const QString& port) const
{
    const TLTransformerNode* transformer = node();
    if (!transformer)
        return false;
    // Input ports are searched before output ports, so if both sides have a port of this name, the
    // input port decides.
    const TLFeatureType* featureType = transformer->featureType(port, TLObjProps::InputPort);
    if (!featureType)
        featureType = transformer->featureType(port, TLObjProps::OutputPort);
    return featureType && featureType->port() && featureType->port()->isConnected();
}

QList<TLRecordNode*> TLTransformerUIContext::sourceFeatureTypes() const
{
    const TLTransformerNode* transformer = node();
    if (!transformer)
        return {};
    // The collector takes a non-const node, while node() hands out a const one; the cast bridges
    // the two.
    return TLSourceFeatureTypes(const_cast<TLTransformerNode*>(transformer)).sourceFeatureTypes();
}

TLMainDoc* TLTransformerUIContext::mainDocument() const
{
    return doc_ && doc_->parent() ? doc_->parent()->mainDocument() : nullptr;
}

// Merges names from the given nodes into a set, adds those of the FeatureWriters downstream and
// sorts the result. The writers' attributes are added whatever own and format say, so even with
// both false the list may hold names.
QStringList TLTransformerUIContext::getAttrs(const QList<TLRecordNode*>& nodes, bool own, bool format) const
{
    const TLMainDoc* main = mainDocument();
    if (!main || !main->recordNodeMgr())
        return {};
    QSet<QString> names;
    for (const TLRecordNode* source : nodes) {
        // Fetched even when only own attributes are wanted, because the feature types list both
        // kinds together and this set is what tells them apart.
        const QSet<QString> formatAttributes = main->recordNodeMgr()->getFormatAttributes(source->keyword());
        if (format)
            names |= formatAttributes;
        if (own)
            for (const TLFeatureType* featureType : source->featureTypes())
                for (const TLAttribute* attribute : featureType->attributes())
                    if (!formatAttributes.contains(attribute->attributeDef().name))
                        names.insert(attribute->attributeDef().name);
    }
    // The traversal starts from this transformer. When the node is gone this part is skipped, and
    // only the names from the given nodes remain.
    if (const TLTransformerNode* transformer = node()) {
        TLFeatureWriterAttributes writers(TLNetworkVisitor::BreadthFirst, TLNetworkNode::Downstream);
        writers.traverseNetwork({const_cast<TLTransformerNode*>(transformer)});
        names |= writers.attributes();
    }
    QStringList sorted(names.cbegin(), names.cend());
    // A set has no stable order, so sorting makes the answer repeatable. The comparison goes by
    // character code, which puts "Zone" before "area", unlike the natural sort used for deployment
    // parameters.
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

QStringList TLTransformerUIContext::getSourceAttrs(bool own, bool format) const
{
    if (!node())
        return {};
    return getAttrs(sourceFeatureTypes(), own, format);
}

// Does not depend on the transformer itself: when the node is gone, the destination attributes are
// still listed.
QStringList TLTransformerUIContext::getDestAttrs(bool own, bool format) const
{
    const TLMainDoc* main = mainDocument();
    if (!main || !main->recordNodeMgr())
        return {};
    QList<TLRecordNode*> destinations;
    // The manager's list holds source and destination feature types together; whatever is not a
    // source counts as a destination.
    for (TLRecordNode* featureType : main->recordNodeMgr()->getList())
        if (!featureType->isSourceNode())
            destinations.append(featureType);
    return getAttrs(destinations, own, format);
}

QHash<QString, QList<zqw::AttributeDef>> TLTransformerUIContext::attributeDefsBySource() const
{
    QHash<QString, QList<zqw::AttributeDef>> result;
    if (!mainDocument() || !node())
        return result;
    QHash<QString, QSet<QString>> seen;
    for (const TLRecordNode* source : sourceFeatureTypes()) {
        // Indexing creates the entry, so a source without attributes still appears with an empty
        // list. Sources sharing a name get the same entry. The reference stays valid in the loop
        // below because nothing is inserted into this hash until the next source.
        QList<zqw::AttributeDef>& entry = result[source->name()];
        QSet<QString>& names = seen[source->name()];
        for (const TLFeatureType* featureType : source->featureTypes())
            for (const TLAttribute* attribute : featureType->attributes())
                if (!names.contains(attribute->attributeDef().name)) {
                    // If two sources named "Road" hold "id, width" and "id, lanes", the entry
                    // becomes id, width, lanes, with the first definition of id.
                    names.insert(attribute->attributeDef().name);
                    entry.append(attribute->attributeDef());
                }
    }
    return result;
}

QMap<QString, QStringList> TLTransformerUIContext::getAttributeDefsBySource() const
{
    QMap<QString, QStringList> result;
    const QHash<QString, QList<zqw::AttributeDef>> defs = attributeDefsBySource();
    for (auto it = defs.cbegin(); it != defs.cend(); ++it) {
        // Creates the key before any name is added, so that a source without attributes is not
        // lost.
        QStringList& names = result[it.key()];
        for (const zqw::AttributeDef& attribute : it.value())
            names.append(attribute.name);
    }
    return result;
}

// The outputs are filled step by step: type names cover every source, while format, datasets and
// settings describe the first source only. The lists are appended to and not cleared, so callers
// start with empty ones if they want just this answer.
void TLTransformerUIContext::getDefaultSourceParameters(QString& format, QString& dataset, QList<QString>& featureTypes,
                                                        QList<QString>& parameters, bool& flag) const
{
    const TLMainDoc* main = mainDocument();
    if (!main || !node())
        return;
    const QList<TLRecordNode*> sources = sourceFeatureTypes();
    QSet<QString> listed;
    // Several datasets can hold a feature type of the same name. Checking a set keeps the order in
    // which the names were first met.
    for (const TLRecordNode* source : sources)
        if (!listed.contains(source->name())) {
            listed.insert(source->name());
            featureTypes.append(source->name());
        }
    if (sources.isEmpty())
        return;
    // The keyword identifies the dataset of the first source, and all lookups below go through it.
    const QString keyword = sources.first()->keyword();
    format = main->keywordFormat(keyword);
    // One setting can name several datasets, separated by spaces, with quotes around paths that
    // contain spaces; a plain split would cut such paths apart.
    const QStringList datasets = ui::core::pathSplitter(main->keywordDataset(keyword), QLatin1Char(' '), QLatin1Char('"'));
    if (!datasets.isEmpty())
        dataset = datasets.first();
    // With three datasets the first has gone into dataset, and the other two are joined into one
    // value. Name and value are appended as neighbours, the pairing that the settings below also
    // use.
    if (datasets.size() >= 2) {
        parameters.append(QStringLiteral("_EXTRA_DATASETS"));
        parameters.append(ui::core::listToSdfString(datasets.mid(1), ',', 0, nullptr, "\""));
    }
    if (const DatasetMgr* manager = main->datasetMgr(keyword))
        for (const QString& name : manager->parameterNames()) {
            // The datasets are handed over separately above, so settings whose name contains
            // either word anywhere are left out of the pairs.
            if (name.contains(QLatin1String("SourceDataset")) || name.contains(QLatin1String("DestDataset")))
                continue;
            parameters.append(manager->getGenericParameterName(name, false));
            parameters.append(manager->getParameterValue(name, 2));
        }
    flag = main->isSchemaReader(keyword);
}

QString TLTransformerUIContext::quarnisCompatibility() const
{
    return doc_ ? doc_->compatibleQuarnis() : QString();
}

bool TLTransformerUIContext::quarnReprojection() const
{
    return doc_ && doc_->getParameterValue(QStringLiteral("ZYV_REPROJECTION_ENGINE"), 2) == QLatin1String("QUARN");
}

bool TLTransformerUIContext::getDataCachingEnabled() const
{
    return doc_ && doc_->parent() && doc_->parent()->isDataCachingEnabled();
}

QString TLTransformerUIContext::unpackValue(const QString& value) const
{
    return doc_ ? doc_->unpackValue(value, 2) : value;
}

void TLTransformerUIContext::logMessage(const QString& message, LogLevel level) const
{
    // The dialog's level type is converted to the core's by number. Without a delegate the message
    // is dropped silently.
    if (doc_ && doc_->parent() && doc_->parent()->delegate())
        doc_->parent()->delegate()->logMessage(message, ui::core::LogLevel::Level(level));
}

// Without a configuration an empty value is tested. The manager fills referenced, which stays
// untouched when there is no manager.
bool TLTransformerUIContext::getIsParameterReference(const QString& name, QString* referenced) const
{
    const TransformerCfg* cfg = xformCfg();
    const QString value = cfg ? cfg->getParameterValue(name, 0) : QString();
    const GlobalParameterMgr* manager = doc_ ? doc_->globalParameterManager() : nullptr;
    return manager && manager->getIsParameterReference(value, referenced);
}

// Takes the port encoded and the attribute as plain text. With caseSensitive false, "ID" matches
// an arriving "id" and gives 1.
int TLTransformerUIContext::attributeConnectionStatus(const QString& port, const QString& attribute,
                                                      bool caseSensitive) const
{
    const Qt::CaseSensitivity sensitivity = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    for (const zqw::AttributeDef& arriving : inputAttributeDefs(ui::core::zyvParsableTextDecode(port)))
        if (arriving.name.compare(attribute, sensitivity) == 0)
            return 1;
    return 0;
}

void TLTransformerUIContext::getConnectionParameters(QString& format, QString& dataset, QString& connection) const
{
    if (const TransformerCfg* cfg = xformCfg())
        cfg->getConnectionParameters(format, dataset, connection);
}

QList<ZYVFormat*> TLTransformerUIContext::readers() const
{
    QList<ZYVFormat*> formats;
    const TLMainDoc* main = doc_ && doc_->parent() ? doc_->parent()->mainDocument() : nullptr;
    if (!main)
        return formats;
    // Each call creates new objects and nothing here keeps them, so a caller that drops the list
    // without deleting them leaks them.
    for (const QString& keyword : main->readers())
        formats.append(new TLZYVFormat(main, keyword));
    return formats;
}

QString TLTransformerUIContext::zyvNamesEncoding() const
{
    return doc_ ? doc_->zyvNamesEncoding() : QString();
}

QString TLTransformerUIContext::fullyResolveValueForMappingFile(QString& value, bool) const
{
    // The value keeps its encoding (the flag names the encoding of both the value and the answer).
    const GlobalParameterMgr* manager = doc_ ? doc_->globalParameterManager() : nullptr;
    return manager ? manager->resolveParameterReferences(value, true, false) : value;
}

bool TLTransformerUIContext::downloadAndInstallPackage(const QString& name, const QString& version,
                                                      QString& message) const
{
    TLSuperDocDelegate* delegate = doc_ && doc_->parent() ? doc_->parent()->delegate() : nullptr;
    if (!delegate) {
        // Gives the dialog a reason to show when there is no delegate to do the installation.
        // Otherwise the delegate fills the message.
        message = QStringLiteral("Packages cannot be installed here.");
        return false;
    }
    return delegate->downloadAndInstallPackage(name, version, message);
}

// Judges one value, but hands the check the whole set of resolved values, so that it can take
// related parameters into account.
QString TLTransformerUIContext::valueProblem(const QString& parameter, const QHash<QString, QString>& values) const
{
    const TLTransformerNode* transformer = node();
    const QString value = values.value(parameter);
    // The reference test looks at the value before anything is resolved; once resolved, "$(NAME)"
    // could no longer be told from typed text.
    if (!transformer || value.contains(QLatin1String("$(")))
        return QString();
    QHash<QString, QString> resolved;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        // The resolver takes a non-const reference while the given values are const, so each one
        // is copied first.
        QString v = it.value();
        resolved.insert(it.key(), fullyResolveValueForMappingFile(v, true));
    }
    QStringList outputs;
    for (const TLFeatureType* output : transformer->featureTypes(TLObjProps::OutputPort))
        outputs.append(output->name());
    const TLSuperDoc* superDoc = doc_ ? doc_->parent() : nullptr;
    // The folder of the workspace file: for "/work/a/b.x" it is "/work/a". It stays empty while
    // the workspace has no path.
    const QString folder = superDoc && !superDoc->pathName().isEmpty() ? QFileInfo(superDoc->pathName()).absolutePath()
                                                                          : QString();
    const std::optional<ZYVParameterCheck::Problem> problem =
        ZYVParameterCheck::check(transformer->transformerTypeName(), parameter, resolved, outputs, folder);
    if (!problem)
        return QString();
    // The value is decoded so that the user sees it as typed. Both markers are filled in a single
    // arg call, so a "%2" inside the value is not mistaken for the place of the reason.
    return QStringLiteral("'%1' %2").arg(ui::core::zyvParsableTextDecode(value), problem->reason);
}

QString TLTransformerUIContext::valueHelp(const QString& parameter) const
{
    const TransformerCfg* cfg = xformCfg();
    if (!cfg)
        return QString();
    QString help = cfg->parameterHelp(parameter);
    const ui::param::def::Parameter* definition = cfg->form().findParameterDefinition(parameter);
    // Either flag is enough to count as computed. The help text serves as second evidence, so a
    // parameter whose definition is missing or lacks the flags still gets the function list if its
    // help mentions @Value.
    const bool computed =
        (definition
         && (definition->supportedValueTypes()
             & (ui::param::def::Parameter::AttributeValue | ui::param::def::Parameter::ArithmeticValue)))
        || help.contains(QLatin1String("@Value"));
    if (computed) {
        QStringList functions;
        for (const ZYVExpression::Function& function : ZYVExpression::functions())
            functions.append(QStringLiteral("%1: %2").arg(function.syntax, function.description));
        // The blank line separates two parts, so it is left out when the catalogue has no help and
        // the function list stands alone.
        if (!help.isEmpty())
            help += QStringLiteral("\n\n");
        help += QCoreApplication::translate("TLTransformerUIContext", "Functions of the engine for values from each "
                                                                      "feature (no others):")
                + QStringLiteral("\n") + functions.join(QLatin1Char('\n'));
    }
    return help;
}

std::optional<QUuid> TLTransformerUIContext::activeTranslationId() const
{
    // A null id means that nothing is running; it is turned into "no value" so that callers need
    // not test for null ids.
    if (!doc_ || !doc_->parent() || doc_->parent()->runCommandId().isNull())
        return std::nullopt;
    return doc_->parent()->runCommandId();
}
