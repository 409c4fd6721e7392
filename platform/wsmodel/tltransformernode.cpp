/*
 * Keeps a canvas transformer's parameter list, feature types and name in step with the
 * TransformerCfg it owns. A configuration comes from makeTransformerCfg or the caller, and a later
 * swap goes through setTransformerCfg, which journals copies and leaves the work to installCfg,
 * the step that undo and redo repeat. The inherited parameter code reaches values through small
 * storage hooks that forward to cfg_, so the node holds no second copy of them. Much of the code
 * uses cfg_ without a check, so it must never be null. Validity, error text, dialogs and dynamic
 * inputs are worked out from that configuration on demand.
 */
#include "tltransformernode.h"
#include "tleditor.h"

#include "tldoc.h"
#include "tlfeatport.h"
#include "tlfeaturetype.h"
#include "tlmodelerror.h"
#include "tlobjpropssetter.h"
#include "tlsubdoc.h"
#include "tlsuperdoc.h"
#include "transformernodemgr.h"
#include "tlattribute.h"
#include "zqwattributedef.h"

#include <QtCore/QSet>

#include "catalogue/transformercfg.h"
#include "catalogue/transformerdefinition.h"
#include "catalogue/transformermgr.h"
#include "catalogue/unavailabletransformercfg.h"
#include "params/modelform.h"
#include "uicore/parsabletext.h"
#include "uicore/textutil.h"

#include <QtCore/QRegularExpression>

#include <memory>
#include <utility>

TLTransformerNode::TLTransformerNode(const QString& transformerType, const QString& name, TLObjectID id)
    : TLTransformerNode(transformerType, name, id, nullptr)
{ }

// kind_ is declared before cfg_, so it already holds its default, OrdinaryTransformer, when the
// initializer reads it; keep that member order. Without a configuration the type is therefore
// looked up as an ordinary one, and a caller creating a custom transformer has to pass its own
// cfg.
TLTransformerNode::TLTransformerNode(const QString& transformerType, const QString& name, TLObjectID id,
                                     std::unique_ptr<TransformerCfg> cfg)
    : TLNetworkNode(TLObjProps::Transformer, id),
      transformerType_(transformerType),
      cfg_(cfg ? std::move(cfg) : makeTransformerCfg(transformerType, ITransformerMgr::NEWEST_VERSION, kind_))
{
    // A node created without a name is called after its type.
    TLObject::setName(name.isEmpty() ? transformerType : name);
    // Reads the stored names from cfg_, so it can only run once the configuration is in place.
    syncParameterList();
}

// Defined here because the header only forward-declares TransformerCfg, and unique_ptr needs the
// complete type to delete it.
TLTransformerNode::~TLTransformerNode() = default;

std::unique_ptr<TransformerCfg> TLTransformerNode::makeTransformerCfg(const QString& transformerType, int version,
                                                                     TransformerType kind, bool* available)
{
    // Only the bare and unavailable configurations use this number, since they need a real
    // version; the catalogue receives the caller's value and resolves "newest" itself. Asking for
    // -1 of an unknown type thus gives an unavailable configuration of version 1.
    const int cfgVersion = version < 0 ? 1 : version;
    // An embedded custom transformer is defined by the workspace's own sub-document: its
    // configuration names it and holds its values.
    if (kind == CustomTransformer) {
        // An embedded type counts as available without a look at whether its sub-document exists.
        if (available)
            *available = true;
        return std::make_unique<TransformerCfg>(
            TransformerDefinition::bare(transformerType, cfgVersion, TransformerCfg::EmbeddedTransformer));
    }
    // Ordinary transformers and linked custom ones (files of the user's transformer folder) come
    // from the catalogue.
    const TransformerMgr& mgr = TransformerMgr::instance();
    std::unique_ptr<TransformerCfg> cfg;
    // A catalogue that is not loaded yet is treated like one that lacks the type, so nodes created
    // before loading get the unavailable configuration.
    if (mgr.transformersLoaded())
        cfg = mgr.getTransformerCopy(transformerType, version);
    if (available)
        *available = cfg != nullptr;
    if (cfg)
        return cfg;
    // Embedded transformers have returned above, so only linked and ordinary ones are told apart
    // here.
    const int cfgKind = kind == LinkedCustomTransformer ? TransformerCfg::LinkedTransformer
                                                        : TransformerCfg::NativeTransformer;
    return std::make_unique<UnavailableTransformerCfg>(transformerType, cfgVersion, cfgKind);
}

// Rebuilds the list in the order of the configuration's stored names. A name the node already
// knows keeps its whole definition, a new one gets a record with just the name, and a name the
// configuration no longer stores drops out.
void TLTransformerNode::syncParameterList()
{
    QList<TLParameterDef> definitions;
    const QStringList& names = cfg_->getStoredParameterNames();
    definitions.reserve(names.size());
    for (const QString& name : names) {
        // The known definition is copied before resetParameterList replaces the list it was found
        // in.
        if (const TLParameterDef* known = parameterDefinition(name)) {
            definitions.append(*known);
        } else {
            TLParameterDef d;
            d.name = name;
            definitions.append(d);
        }
    }
    resetParameterList(definitions);
}

// The unrecorded half of a swap, shared by the first change, undo and redo. The order matters: the
// list is rebuilt from the new cfg_, and the cached form is dropped because it was built from the
// old one. Views are told last, when the node is consistent again.
void TLTransformerNode::installCfg(std::unique_ptr<TransformerCfg> cfg, bool propagate, bool notify)
{
    cfg_ = std::move(cfg);
    syncParameterList();
    discardDiffForm();
    if (propagate)
        propagateTransformerCfgChanges();
    if (notify)
        notifyOfChange(TLObjProps::PropertiesModified);
}

void TLTransformerNode::setTransformerCfg(std::unique_ptr<TransformerCfg> cfg, bool propagate, bool notify)
{
    // Refused before anything is recorded or changed, so the node keeps its present configuration.
    if (!cfg)
        throw TLModelError(QStringLiteral("a transformer needs a configuration"));
    if (isJournaling()) {
        // Both states are cloned before the swap, since cfg is moved away below. They are held by
        // shared_ptr because the recorded functions must be copyable, which a unique_ptr capture
        // would prevent.
        std::shared_ptr<const TransformerCfg> before(cfg_->clone());
        std::shared_ptr<const TransformerCfg> after(cfg->clone());
        TLDoc* doc = document();
        const TLObjectID oid = id();
        // The steps keep the document and the id instead of a node pointer, as the object may have
        // been removed and created again by the time they run; a lookup that finds no transformer
        // does nothing. Replays notify even if the first change was silent.
        recordChange(
            [doc, oid, before, propagate] {
                // Installs a fresh clone each time: the installed configuration is edited in
                // place, and the recorded one must stay as it was for the next undo.
                if (auto* t = dynamic_cast<TLTransformerNode*>(lookup(doc, oid)))
                    t->installCfg(before->clone(), propagate, true);
            },
            [doc, oid, after, propagate] {
                if (auto* t = dynamic_cast<TLTransformerNode*>(lookup(doc, oid)))
                    t->installCfg(after->clone(), propagate, true);
            });
    }
    installCfg(std::move(cfg), propagate, notify);
}

void TLTransformerNode::setOldTransformerCfg(const TransformerCfg* cfg)
{
    oldCfg_ = cfg ? cfg->clone() : nullptr;
}

QString TLTransformerNode::featureTypeNameOfPort(const QString& port)
{
    // The whole name must consist of upper-case words joined by single underscores. A digit,
    // bracket or lower-case letter anywhere leaves it alone: "NO_MATCH" becomes "No_Match", while
    // "OUTPUT2" is returned unchanged.
    static const QRegularExpression upperWords(QStringLiteral("^[A-Z]+(_[A-Z]+)*$"));
    if (!upperWords.match(port).hasMatch())
        return port;
    QStringList words = port.split(QLatin1Char('_'));
    for (QString& word : words)
        word = word.left(1) + word.mid(1).toLower();
    return words.join(QLatin1Char('_'));
}

bool TLTransformerNode::addVersionFeatureTypes()
{
    // Feature types on either side are enough to refuse, so a partly filled node is not completed.
    if (!featureTypes(TLObjProps::InputPort).isEmpty() || !featureTypes(TLObjProps::OutputPort).isEmpty())
        return false;
    QStringList inputs = cfg_->getInputTags();
    QStringList outputs = cfg_->getOutputTags();
    // The generic pair is only for an unavailable configuration. An available version that really
    // has no ports gets none, and the result is still true.
    if (!isAvailable() && inputs.isEmpty() && outputs.isEmpty()) {
        inputs = {QStringLiteral("Input")};
        outputs = {QStringLiteral("Output")};
    }
    for (const QString& port : std::as_const(inputs))
        addFeatureType(featureTypeNameOfPort(port), TLObjProps::InputPort);
    for (const QString& port : std::as_const(outputs))
        addFeatureType(featureTypeNameOfPort(port), TLObjProps::OutputPort);
    return true;
}

void TLTransformerNode::propagateTransformerCfgChanges()
{
    // For example, a node named "Tester_2" whose configuration answers "Tester" both as identifier
    // and as name keeps "Tester_2"; an identifier "Check roads" would rename it.
    const QString identifier = cfg_->getIdentifier();
    // A configuration that was never given a name of its own answers its type: keep the node's.
    if (!identifier.isEmpty() && identifier != cfg_->getName() && identifier != name())
        setName(identifier);
}

QString TLTransformerNode::portConnectedParameter(const TLFeatPort* port) const
{
    // The port must be an input and belong to a feature type of this very node, because the lookup
    // below goes by name alone and a port of another node could share that name.
    if (!port || !cfg_ || !port->featureType() || port->featureType()->node() != this || !port->isInput())
        return QString();
    return cfg_->portConnectedParameter(port->featureType()->name());
}

void TLTransformerNode::updatePortConnectedParameter(TLFeatPort* port, bool notify)
{
    const QString name = portConnectedParameter(port);
    if (name.isEmpty() || !hasParameter(name))
        return;
    const QString value = port->connectedFeatureLinks(false).isEmpty() ? QStringLiteral("No") : QStringLiteral("Yes");
    // Writing only on a difference keeps a link change that does not alter the answer, such as a
    // second link on a connected port, from producing a value change.
    if (getParameterValue(name) != value)
        setParameterValue(name, value, notify);
}

QList<QString> TLTransformerNode::inputFeatureTypeOrder() const
{
    return storedProperty(TLObjProps::InputFeatureTypeOrderProperty).toStringList();
}

QList<QString> TLTransformerNode::outputFeatureTypeOrder() const
{
    return storedProperty(TLObjProps::OutputFeatureTypeOrderProperty).toStringList();
}

void TLTransformerNode::setInputFeatureTypeOrder(const QList<QString>& names)
{
    // An empty order removes the property instead of storing an empty list, so "natural order" has
    // a single stored form. The getters read an absent property as an empty list.
    if (names.isEmpty())
        clearStoredProperty(TLObjProps::InputFeatureTypeOrderProperty);
    else
        setStoredProperty(TLObjProps::InputFeatureTypeOrderProperty, QStringList(names));
}

void TLTransformerNode::setOutputFeatureTypeOrder(const QList<QString>& names)
{
    if (names.isEmpty())
        clearStoredProperty(TLObjProps::OutputFeatureTypeOrderProperty);
    else
        setStoredProperty(TLObjProps::OutputFeatureTypeOrderProperty, QStringList(names));
}

bool TLTransformerNode::isAvailable() const
{
    return cfg_->isAvailable();
}

QStringList TLTransformerNode::missingRequiredValues(bool firstOnly) const
{
    using ui::param::def::guitype::Kind;
    QStringList missing;
    for (const QString& name : parameterNames()) {
        const TLParameterDef* def = parameterDefinition(name);
        // A value that is present settles the matter, and so does a name without a record; the
        // definition is consulted only for empty values.
        if (!def || !getParameterValue(name).isEmpty())
            continue;
        bool required = false;
        // A record that carries no definition of its own (a plain value from the file) is judged by
        // the catalogue's definition of the parameter, as its dialog shows it: an optional group-by
        // left empty is complete.
        if (const auto type = def->full ? std::nullopt : cfg_->parameterType(name)) {
            // Groups, messages and titles are layout elements of the dialog that take no value, so
            // they cannot be missing one.
            const Kind kind = type->info().kind;
            required = !type->isOptional() && kind != Kind::Group && kind != Kind::Message && kind != Kind::Title;
        } else {
            // Reached when the record has a full definition or the configuration knows no type for
            // the name; the record's own optional flag and GUI type then decide.
            required = !def->optional && !def->guiType.startsWith(QLatin1String("GROUP"))
                && def->guiType != QLatin1String("MESSAGE");
        }
        if (required) {
            missing.append(name);
            if (firstOnly)
                break;
        }
    }
    return missing;
}

TLTransformerNode::ValidityState TLTransformerNode::validityState() const
{
    // Availability comes first: for a transformer the catalogue lacks, empty values are beside the
    // point. The check below stops at the first missing value, as one is enough for Incomplete.
    if (!isAvailable())
        return Unavailable;
    return missingRequiredValues(true).isEmpty() ? Valid : Incomplete;
}

TLTransformerNode::ValidityState TLTransformerNode::revalidate()
{
    const ValidityState state = validityState();
    // The first call only remembers the state, as revalidated_ is still -1. If it saw Valid (0)
    // and a later call finds Unavailable (1), that later call notifies; a third with the same
    // result stays silent.
    if (revalidated_ >= 0 && revalidated_ != qint8(state))
        notifyOfChange(TLObjProps::PropertiesModified);
    revalidated_ = qint8(state);
    return state;
}

QString TLTransformerNode::errorText() const
{
    if (isJunction())
        return QString();
    if (!isAvailable())
        return QStringLiteral("The transformer %1 version %2 is not in the transformer catalogue.")
            .arg(transformerType_)
            .arg(version());
    // Asks for the complete list, unlike validityState, because the message names each missing
    // parameter.
    const QStringList missing = missingRequiredValues(false);
    if (missing.isEmpty())
        return QString();
    return QStringLiteral("Required parameters have no value: %1").arg(missing.join(QStringLiteral(", ")));
}

int TLTransformerNode::version() const
{
    return cfg_->getVersion();
}

int TLTransformerNode::lastEditBuild() const
{
    return cfg_->lastEditBuild();
}

void TLTransformerNode::forEachStoredValue(const std::function<void(const QString&, const QString&)>& visit) const
{
    // The node lists the names its configuration holds values for, in the same order.
    const QStringList& names = cfg_->getStoredParameterNames();
    const QStringList& values = cfg_->getStoredParameterValues();
    for (qsizetype i = 0; i < names.size(); ++i)
        visit(names.at(i), values.at(i));
}

// This and the four hooks below give the inherited parameter code its storage in cfg_. They
// neither record nor notify themselves, so calling them directly would bypass undo and the views.
QString TLTransformerNode::storedValue(const QString& name) const
{
    return cfg_->getParameterValue(name, TransformerCfg::Raw);
}

void TLTransformerNode::storeValue(const QString& name, const QString& value)
{
    cfg_->setParameterValue(name, value, false);
}

void TLTransformerNode::insertValue(const QString& name, const QString& value, int index)
{
    cfg_->insertParameterValue(name, value, index);
}

void TLTransformerNode::eraseValue(const QString& name)
{
    cfg_->removeParameterValue(name);
}

void TLTransformerNode::reserveValues(qsizetype count)
{
    cfg_->reserveParameterValues(count);
}

// Names are registered only while the node is in a document; onDetaching gives back what this
// adds, and the two must stay paired.
void TLTransformerNode::onAttached()
{
    document()->transformerNodeMgr()->nameAdded(name());
}

void TLTransformerNode::onDetaching()
{
    document()->transformerNodeMgr()->nameRemoved(name());
}

void TLTransformerNode::nameChanged(const QString& oldName)
{
    // A node outside a document has nothing registered, and onAttached will add whatever name it
    // has by then. Inside one, the old name is released before the new one is taken.
    if (TLDoc* doc = document()) {
        doc->transformerNodeMgr()->nameRemoved(oldName);
        doc->transformerNodeMgr()->nameAdded(name());
    }
}

void TLTransformerNode::setVersion(int version)
{
    if (version == cfg_->getVersion())
        return;
    std::unique_ptr<TransformerCfg> cfg = makeTransformerCfg(transformerType_, version, kind_);
    // Whatever values the new configuration came with are dropped, so that it ends up with the
    // names and raw values of the old one, in the same order, instead of a mix of both.
    cfg->clearParameterValues();
    const QStringList& names = cfg_->getStoredParameterNames();
    for (const QString& name : names)
        cfg->setParameterValue(name, cfg_->getParameterValue(name, TransformerCfg::Raw), false);
    cfg->setLastEditBuild(cfg_->lastEditBuild());
    // Going through setTransformerCfg makes the switch undoable. Propagation is off, so the node
    // keeps its name.
    setTransformerCfg(std::move(cfg), false, true);
}

void TLTransformerNode::setTransformerTypeName(const QString& type)
{
    // The image is reported too, since fillInObjectInfo picks it by whether the type is
    // "Junction".
    changeField(&TLTransformerNode::transformerType_, type, TLObjProps::PropertiesModified | TLObjProps::ImageModified);
}

void TLTransformerNode::setTransformerKind(TransformerType kind)
{
    // The present configuration is not rebuilt. The new kind takes effect in subDocument and the
    // next time setVersion makes a configuration.
    changeField(&TLTransformerNode::kind_, kind, TLObjProps::PropertiesModified | TLObjProps::ImageModified);
}

void TLTransformerNode::setDeprecated(bool deprecated)
{
    changeField(&TLTransformerNode::deprecated_, deprecated, TLObjProps::PropertiesModified);
}

void TLTransformerNode::setLastEditBuild(int build)
{
    const int old = cfg_->lastEditBuild();
    if (old == build)
        return;
    // The build lives in the configuration, not in a field of the node, so changeField cannot
    // serve and the change is recorded by hand. The steps reach cfg_ through the node when they
    // run, so they also work on a configuration installed since. No view is notified.
    cfg_->setLastEditBuild(build);
    if (isJournaling()) {
        TLDoc* doc = document();
        const TLObjectID oid = id();
        recordChange(
            [doc, oid, old] {
                if (auto* t = dynamic_cast<TLTransformerNode*>(lookup(doc, oid)))
                    t->cfg_->setLastEditBuild(old);
            },
            [doc, oid, build] {
                if (auto* t = dynamic_cast<TLTransformerNode*>(lookup(doc, oid)))
                    t->cfg_->setLastEditBuild(build);
            });
    }
}

void TLTransformerNode::setInputPortHidden(bool hidden)
{
    changeField(&TLTransformerNode::inputPortHidden_, hidden, TLObjProps::PropertiesModified);
}

void TLTransformerNode::setParmsEdited(bool edited)
{
    changeField(&TLTransformerNode::parmsEdited_, edited, TLObjProps::PropertiesModified);
}

TLSubDoc* TLTransformerNode::subDocument() const
{
    // A linked custom transformer is defined by its file, even while the workspace still embeds a
    // definition of the same name.
    if (kind_ != CustomTransformer || !superDocument())
        return nullptr;
    return superDocument()->subDocument(transformerType_);
}

QString TLTransformerNode::ownerKey() const
{
    // Built on the id, so renaming the node does not change its key: id 12 gives "object:12".
    return QStringLiteral("object:") + QString::number(id());
}

void TLTransformerNode::parameterChanged(const QString&)
{
    notifyOfChange(TLObjProps::PropertiesModified);
}

void TLTransformerNode::fillInObjectInfo(TLObjPropsSetter* setter) const
{
    // The base class fills in first, so that the values set below are the ones that remain.
    TLNetworkNode::fillInObjectInfo(setter);
    setter->setDescription(transformerType_);
    setter->setProperty(TLObjProps::TransformerTypeProperty, int(kind_));
    setter->setProperty(TLObjProps::JunctionProperty, isJunction());
    setter->setImage(isJunction() ? QStringLiteral("Junction") : QStringLiteral("Transformer"));
    // A transformer the catalogue lacks still shows, with its saved ports, marked as missing.
    setter->setMissing(!isJunction() && !isAvailable());
    // Whether the parameters were ever edited does not change how the node shows; the state is always
    // given, so that a view refreshed after an undo holds what a fresh one reads.
    setter->setProperty(TLObjProps::ParameterStateProperty, int(TLObjProps::ParametersNormal));
}

std::unique_ptr<ui::param::model::Form>
TLTransformerNode::buildDiffForm(const std::function<bool(const TLParameterDef&)>& keep) const
{
    // The catalogue's form is used only for an unfiltered request; a filter, or a transformer
    // without a catalogue form, is served from the node's own records.
    if (keep || !cfg_->isAvailable())
        return TLParameterOwner::buildDiffForm(keep);
    // getQuery hands over a raw pointer, which the unique_ptr owns from here on.
    std::unique_ptr<ui::param::model::Form> form(TransformerCfg::getQuery(nullptr, cfg_.get()));
    form->setName(ownerLabel());
    return form;
}

const ui::param::def::Parameter* TLTransformerNode::getParameterDefinition(const QString& name) const
{
    // A name the node holds no record for gives null, even if the catalogue's form defines it. A
    // pointer found in the form comes from the current configuration, so do not keep it across a
    // swap.
    const TLParameterDef* record = parameterDefinition(name);
    if (!record)
        return nullptr;
    // A definition given to this transformer's parameter wins over the catalogue's.
    if (!record->full && cfg_->isAvailable())
        if (const ui::param::def::Parameter* p = cfg_->form().findParameterDefinition(name))
            return p;
    return TLParameterOwner::getParameterDefinition(name);
}

const ui::param::def::Parameter*
TLTransformerNode::parameterDefinitionForWalk(const QString& name,
                                              std::shared_ptr<const ui::param::def::Parameter>& holder) const
{
    const TLParameterDef* record = parameterDefinition(name);
    if (!record)
        return nullptr;
    // Same precedence as getParameterDefinition, and the two must stay in agreement. The holder is
    // left untouched when the form supplies the definition.
    if (!record->full && cfg_->isAvailable())
        if (const ui::param::def::Parameter* p = cfg_->form().findParameterDefinition(name))
            return p;
    return TLParameterOwner::parameterDefinitionForWalk(name, holder);
}

bool TLTransformerNode::catalogueDefinesParameter(const QString& name) const
{
    return cfg_->isAvailable() && cfg_->form().findParameterDefinition(name);
}

// The comparison is exact and case-sensitive. A type added here with a new parameter also needs
// its own branch in dynamicInputNames, whose last branch reads anything else in the feature
// writer's format.
QString TLTransformerNode::dynamicInputParameter(const QString& transformerType)
{
    if (transformerType == QLatin1String("InlineQuerier") || transformerType == QLatin1String("RCaller"))
        return QStringLiteral("TABLE_DEF");
    if (transformerType == QLatin1String("MapnikRasterizer"))
        return QStringLiteral("MAPNIK_CONFIG");
    if (transformerType == QLatin1String("PDFPageFormatter"))
        return QStringLiteral("PAGE_OBJECTS");
    if (transformerType == QLatin1String("FeatureWriter"))
        return QStringLiteral("WRITER_FEATURE_TYPE_PARAMS");
    return QString();
}

QStringList TLTransformerNode::dynamicInputNames() const
{
    const QString parameter = dynamicInputParameter();
    QStringList names;
    if (parameter.isEmpty())
        return names;
    // The entries hold encoded texts, which never contain the separators.
    const QString value = getParameterValue(parameter, kUnpackRaw);
    // Decoding happens after splitting, so a separator encoded inside a name cannot cut it in two.
    // Empty names, for instance after a trailing separator, and repeated ones are skipped.
    auto add = [&names](const QString& encoded) {
        const QString name = ui::core::zyvParsableTextDecode(encoded.trimmed());
        if (!name.isEmpty() && !names.contains(name))
            names.append(name);
    };
    if (parameter == QLatin1String("TABLE_DEF")) {
        // name,columns,name,columns,...
        const QStringList parts = value.split(QLatin1Char(','));
        // Names stand at the even positions: "A,c1,B,c2" gives A and B.
        for (qsizetype i = 0; i < parts.size(); i += 2)
            add(parts.at(i));
    } else if (parameter == QLatin1String("MAPNIK_CONFIG")) {
        // name;style;style parameters;...
        const QStringList parts = value.split(QLatin1Char(';'));
        // Each entry takes three fields: "roads;s1;p1;rivers;s2;p2" gives roads (0) and rivers
        // (3).
        for (qsizetype i = 0; i < parts.size(); i += 3)
            add(parts.at(i));
    } else if (parameter == QLatin1String("PAGE_OBJECTS")) {
        for (const QString& part : value.split(QLatin1Char(',')))
            add(part);
    } else {
        // port:feature type,keyword,value,...;... beside the writer's metafile entry.
        for (const QString& entry : value.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            if (entry.startsWith(QLatin1String("WRITER_METAFILE_INFO,")))
                continue;
            const QString first = entry.section(QLatin1Char(','), 0, 0);
            // Only the first colon separates the port: "Out:roads" gives "roads" and "Out:a:b"
            // gives "a:b". An entry without a colon is taken whole.
            add(first.contains(QLatin1Char(':')) ? first.section(QLatin1Char(':'), 1) : first);
        }
    }
    return names;
}

void TLTransformerNode::refreshInputs(bool notify)
{
    if (dynamicInputParameter().isEmpty())
        return;
    const QStringList described = dynamicInputNames();
    // Only names the previous refresh saw can be removed, so the first refresh removes nothing. If
    // it saw A and B and the parameter now describes B and C, A is retired, B stays and C is
    // added; should A return, it gets its former ids.
    for (const QString& name : std::as_const(describedInputs_)) {
        if (described.contains(name))
            continue;
        if (TLFeatureType* gone = featureType(name, TLObjProps::InputPort)) {
            // The ids have to be read before the removal, which ends the use of the feature type
            // and its port.
            retiredInputs_.insert(name, {gone->id(), gone->port() ? gone->port()->id() : TLObject::INVALID_ID});
            removeFeatureType(gone);
        }
    }
    for (const QString& name : described) {
        if (featureType(name, TLObjProps::InputPort))
            continue;
        // The remembered ids are used up by this attempt, and reused only as a pair: if the
        // document already contains either one, both objects get new ids.
        const auto ids = retiredInputs_.take(name);
        TLDoc* doc = document();
        const bool reuse = doc && ids.first != TLObject::INVALID_ID && !doc->contains(ids.first)
                           && !doc->contains(ids.second);
        addFeatureType(name, TLObjProps::InputPort, -1, reuse ? ids.first : TLObject::INVALID_ID,
                       reuse ? ids.second : TLObject::INVALID_ID);
    }
    describedInputs_ = described;
    if (notify)
        notifyOfChange(TLObjProps::PropertiesModified);
}

QList<zqw::AttributeDef> TLTransformerNode::inputAttributeDefs(const QString& port) const
{
    QList<zqw::AttributeDef> result;
    const TLFeatureType* input = featureType(port, TLObjProps::InputPort);
    if (!input || !input->port())
        return result;
    // With several links into the port, the first definition met for a name wins; a later one of
    // the same name is dropped even if its type differs.
    QSet<QString> seen;
    for (const TLFeatPort* upstream : input->port()->connectedPorts())
        if (const TLFeatureType* from = upstream->featureType())
            for (const TLAttribute* attribute : from->attributes())
                if (!seen.contains(attribute->attributeDef().name)) {
                    seen.insert(attribute->attributeDef().name);
                    result.append(attribute->attributeDef());
                }
    return result;
}

QList<QPair<QString, QList<zqw::AttributeDef>>> TLTransformerNode::getInputAttributes() const
{
    QList<QPair<QString, QList<zqw::AttributeDef>>> result;
    // An input without links still gets an entry, with an empty list.
    for (const TLFeatureType* input : featureTypes(TLObjProps::InputPort))
        result.append({input->name(), inputAttributeDefs(input->name())});
    return result;
}

QList<zqw::AttributeDef> TLTransformerNode::getAttributeDefs(const QString& name) const
{
    QList<zqw::AttributeDef> result;
    if (!hasParameter(name))
        return result;
    // Duplicates are removed again here because inputAttributeDefs does so only within one port;
    // the definition from the earliest port wins.
    QSet<QString> seen;
    for (const auto& [port, attributes] : getInputAttributes())
        for (const zqw::AttributeDef& attribute : attributes)
            if (!seen.contains(attribute.name)) {
                seen.insert(attribute.name);
                result.append(attribute);
            }
    return result;
}

bool TLTransformerNode::editsParameterItself(const QString& name) const
{
    return hasParameter(name) && isAvailable();
}

bool TLTransformerNode::editParameter(TLEditor& editor, const QString& name)
{
    return editor.editTransformerParameters(this, name, false) == TLEditor::Accepted;
}

bool TLTransformerNode::edit(TLEditor& editor)
{
    // The empty parameter name asks for the dialog as a whole instead of opening it on one
    // parameter. Any result but Accepted reads as no edit.
    return editor.editTransformerParameters(this, QString(), false) == TLEditor::Accepted;
}

bool TLTransformerNode::runsAfterReaders() const
{
    const QString value = getParameterValue(QStringLiteral("ATEND"));
    // An absent or empty value means false without being parsed.
    return !value.isEmpty() && ui::core::stringToBoolean(value);
}
