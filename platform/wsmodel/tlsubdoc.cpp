/*
 * Keeps a custom transformer's definition and the transformers that use it in step. The users are
 * not stored: instances() finds them by scanning the parent's documents, and port matching,
 * parameter publishing and the check against self-containing definitions all build on that scan.
 * Replacing a definition parses the new body first, then swaps objects, version and ports inside a
 * journal of its own, which is undone on failure or handed to the enclosing journal on success.
 */
#include "tlsubdoc.h"

#include <QDir>
#include <QSet>

#include "catalogue/compoundtransformercfg.h"
#include "catalogue/externaltransformernetwork.h"
#include "catalogue/transformermgr.h"
#include "tlfeaturetype.h"
#include "tlmodelerror.h"
#include "tlmodeljournal.h"
#include "globalparametermgr.h"
#include "tlparameterdef.h"
#include "tlsubdocionode.h"
#include "tlsuperdoc.h"
#include "tltransformernode.h"
#include "workspacepassword.h"
#include "zqwelement.h"
#include "zqwloader.h"

TLSubDoc::TLSubDoc(TLSuperDoc* parent, const QString& title) : TLDoc(parent, title) { }

TLSubDoc::~TLSubDoc() = default;

QList<TLSubDocIONode*> TLSubDoc::subDocNodes() const
{
    return subDocIONodes();
}

QList<TLSubDocIONode*> TLSubDoc::getLoopIONodeList() const
{
    QList<TLSubDocIONode*> result;
    for (TLSubDocIONode* n : subDocIONodes())
        if (n->ioType() == TLSubDocIONode::LoopIO)
            result.append(n);
    return result;
}

// The node goes to the document through insertObject, so the returned pointer does not own it.
// ioType is cast directly and must be one of the IOType values, 0 to 2.
TLSubDocIONode* TLSubDoc::addSubDocIONode(const QString& name, int ioType, const QPointF& location, TLObjectID id)
{
    auto node = std::make_unique<TLSubDocIONode>(name, TLSubDocIONode::IOType(ioType), id);
    node->setLocation(location);
    return static_cast<TLSubDocIONode*>(insertObject(std::move(node)));
}

QList<TLTransformerNode*> TLSubDoc::instances() const
{
    QList<TLTransformerNode*> result;
    // Without a parent there are no documents to search, so a detached definition reports no
    // users.
    if (!parent())
        return result;
    for (TLDoc* d : parent()->documents())
        for (TLTransformerNode* t : d->transformerNodes())
            if (t->subDocument() == this)
                result.append(t);
    return result;
}

bool TLSubDoc::isPasswordProtected() const
{
    // Protection is read from the parameter each time and not cached, so it ends as soon as the
    // parameter is empty.
    return !getParameterValue(WorkspacePassword::kParmPassword).isEmpty();
}

void TLSubDoc::promptPassword(const std::function<QString()>& ask)
{
    // ask is not called when there is nothing to unlock, so an unprotected definition does not
    // prompt.
    if (passwordCleared() || !ask)
        return;
    const QString answer = ask();
    if (!answer.isEmpty() && ui::core::verifyWorkspacePassword(answer, getParameterValue(WorkspacePassword::kParmPassword)))
        cleared_ = true;
}

// Searches upwards, from this definition to its users. If A is used in B and B in C, A may hold
// neither A, B nor C, but it may hold an unrelated D.
bool TLSubDoc::canAddCustomTransformer(const QString& name) const
{
    const TLSuperDoc* super = parent();
    const TLSubDoc* candidate = super ? super->subDocument(name) : nullptr;
    // A name without a definition in this workspace cannot contain this one yet, so no cycle is
    // possible.
    if (!candidate)
        return true;
    // Walk from this definition to the definitions that use it, and on to their users.
    QList<const TLDoc*> pending{this};
    // Each document is queued once, however many instances it holds; this also makes the walk end
    // if definitions already form a ring.
    QSet<const TLDoc*> seen{this};
    while (!pending.isEmpty()) {
        const TLDoc* doc = pending.takeFirst();
        if (doc == candidate)
            return false;
        // The main document is not a custom transformer and nothing can use it, so the walk stops
        // there.
        const auto* sub = dynamic_cast<const TLSubDoc*>(doc);
        if (!sub)
            continue;
        for (const TLTransformerNode* user : sub->instances()) {
            const TLDoc* holder = user->document();
            if (holder && !seen.contains(holder)) {
                seen.insert(holder);
                pending.append(holder);
            }
        }
    }
    return true;
}

namespace {

// The newest version of the custom transformer file called `name` in the catalogue, or an error.
const ExternalTransformerNetwork& tlsubdocDefinitionFile(const QString& name)
{
    // A failed lookup and an entry of another kind both end as a null pointer, and so share the
    // error below.
    const auto* cfg = dynamic_cast<const CompoundTransformerCfg*>(
        TransformerMgr::instance().getTransformer(name, ITransformerMgr::NEWEST_VERSION));
    const auto* file = cfg ? dynamic_cast<const ExternalTransformerNetwork*>(cfg->getNetwork()) : nullptr;
    if (!file)
        throw TLModelError(
            QStringLiteral("The custom transformer %1 has no transformer file in the transformer folder.").arg(name));
    if (!file->errors().isEmpty())
        throw TLModelError(QStringLiteral("The transformer file %1 cannot be read: %2")
                               .arg(QDir::toNativeSeparators(file->path()), file->errors().join(QStringLiteral("; "))));
    if (file->version() <= 0 || file->body().isEmpty())
        throw TLModelError(QStringLiteral("The transformer file %1 holds no definition of %2.")
                               .arg(QDir::toNativeSeparators(file->path()), name));
    return *file;
}

// Gives `user` one port per input or output node of `sub`, in the nodes' order; ports whose node is
// gone are removed with their links, ports that remain keep theirs.
void tlsubdocMatchPorts(TLTransformerNode* user, const TLSubDoc* sub)
{
    for (const bool input : {true, false}) {
        const TLObjProps::PortType side = input ? TLObjProps::InputPort : TLObjProps::OutputPort;
        const int wanted = input ? TLSubDocIONode::Input : TLSubDocIONode::Output;
        QStringList names;
        for (const TLSubDocIONode* io : sub->subDocNodes())
            if (int(io->ioType()) == wanted)
                names.append(io->name());
        // Ports without a node go first, so the positions used below are not shifted by leftovers.
        for (TLFeatureType* port : user->featureTypes(side))
            if (!names.contains(port->name()))
                user->removeFeatureType(port);
        int index = 0;
        for (const QString& name : std::as_const(names)) {
            if (!user->featureType(name, side))
                user->addFeatureType(name, side, index);
            // The index also advances past ports that already exist. With nodes a, b, c and ports
            // a and c, the new port b is added at index 1.
            ++index;
        }
    }
}

// Gives every instance of `sub` that lacks it the published parameter `def`.
void tlsubdocPublishOnInstances(const TLSubDoc* sub, const TLParameterDef& def, const QString& value)
{
    for (TLTransformerNode* instance : sub->instances()) {
        // An instance that already has the parameter keeps its own definition and value.
        if (instance->hasParameter(def.name))
            continue;
        const GlobalParameterMgr* outer = instance->document() ? instance->document()->globalParameterManager() : nullptr;
        TLParameterDef published = def;
        // On the instance it is an ordinary user parameter, and the group it had in the definition
        // is not carried over.
        published.kind = kUserParameter;
        published.group.clear();
        instance->addParameter(published, outer && outer->hasParameter(def.name)
                                              ? GlobalParameterMgr::getParameterReference(def.name)
                                              : value);
    }
}

} // namespace

void TLSubDoc::matchInstancePorts(TLTransformerNode* instance) const
{
    if (instance)
        tlsubdocMatchPorts(instance, this);
}

void TLSubDoc::upgrade()
{
    // Both this check and the catalogue lookup throw before anything has changed.
    if (!parent())
        throw TLModelError(QStringLiteral("The custom transformer %1 belongs to no workspace.").arg(title()));
    loadDefinition(tlsubdocDefinitionFile(title()));
}

void TLSubDoc::loadDefinition(const ExternalTransformerNetwork& file)
{
    TLSuperDoc* super = parent();
    if (!super)
        throw TLModelError(QStringLiteral("The custom transformer %1 belongs to no workspace.").arg(title()));
    if (file.version() <= 0 || file.body().isEmpty())
        throw TLModelError(QStringLiteral("The transformer file %1 holds no definition of %2.")
                               .arg(QDir::toNativeSeparators(file.path()), title()));
    // The body is parsed before the journal opens and before an object is deleted, so an
    // unreadable body leaves the model untouched.
    std::shared_ptr<const ZQWElement> body;
    try {
        body = ZQWLoader::parseClip(file.body().join(QLatin1Char('\n')).toUtf8(), zqw::XML);
    } catch (const vxk::Exception& error) {
        throw TLModelError(QStringLiteral("The transformer file %1 cannot be read: %2")
                               .arg(QDir::toNativeSeparators(file.path()), error.message()));
    }

    // Every change below is undone when one of them fails.
    super->openJournal(true);
    try {
        // The ids are collected first, because deleting while iterating would change the
        // collection being walked.
        QList<TLObjectID> ids;
        for (const TLObject* object : topLevelObjects())
            ids.append(object->id());
        deleteObjects(ids);
        ZQWLoader loader(super, ZQWLoader::QuietLoad);
        loader.loadClipboardElement(body.get(), this, false, true, QPointF(), false, false, false, nullptr);

        // These two fields are assigned directly and not through changeField, so their undo and
        // redo have to be recorded by hand below.
        const int oldVersion = version_;
        const bool oldUpgradable = upgradable_;
        const int newVersion = file.version();
        version_ = newVersion;
        upgradable_ = false;
        const QString name = title();
        // The steps find the definition by title when they run and do nothing if no definition has
        // that title then; they do not hold a pointer to this object.
        super->recordChange(
            [super, name, oldVersion, oldUpgradable] {
                if (TLSubDoc* sub = super->subDocument(name)) {
                    sub->version_ = oldVersion;
                    sub->upgradable_ = oldUpgradable;
                }
            },
            [super, name, newVersion] {
                if (TLSubDoc* sub = super->subDocument(name)) {
                    sub->version_ = newVersion;
                    sub->upgradable_ = false;
                }
            });
        // The ports follow the nodes just loaded, so this must come after the load, and inside the
        // try so that a failure here is undone too.
        for (TLTransformerNode* user : instances())
            tlsubdocMatchPorts(user, this);
    } catch (...) {
        // The journal is taken off the stack before it is undone, and the suspension covers just
        // the undo; the original error then goes on to the caller.
        TLModelJournal journal = super->closeJournal();
        {
            TLSuperDoc::JournalSuspension suspension(*super);
            journal.undo();
        }
        throw;
    }
    // On success the changes join the enclosing journal as one part of it. With none open they are
    // dropped and the replacement cannot be undone.
    TLModelJournal journal = super->closeJournal();
    super->appendToTopJournal(std::move(journal));
}

QStringList TLSubDoc::autoPublishParameters()
{
    QStringList published;
    GlobalParameterMgr* mgr = globalParameterManager();
    if (!mgr)
        return published;
    // The parameter manager is itself an owner and is left out, so a parameter that only other
    // parameters refer to does not count as used.
    QSet<QString> referenced;
    for (TLParameterOwner* owner : parameterOwners())
        if (owner != mgr)
            referenced.unite(owner->referencedParameters());
    for (const QString& name : mgr->getParameters(kUserParameter)) {
        const TLParameterDef* def = mgr->parameterDefinition(name);
        if (!def || !referenced.contains(name) || mgr->getIsGroupParameter(name))
            continue;
        tlsubdocPublishOnInstances(this, *def, mgr->getParameterValue(name));
        published.append(name);
    }
    return published;
}

void TLSubDoc::publishDeploymentParameters(QHash<QString, QString>& published, QHash<QString, QString>& values)
{
    GlobalParameterMgr* mgr = globalParameterManager();
    if (!mgr)
        return;
    for (const QString& name : mgr->getParameters(kDeploymentParameter)) {
        const TLParameterDef* current = mgr->parameterDefinition(name);
        if (!current)
            continue;
        // Works on a copy with the value read beforehand, so that the instances get the value the
        // parameter had as a deployment parameter.
        TLParameterDef def = *current;
        const QString value = mgr->getParameterValue(name);
        def.kind = kUserParameter;
        mgr->setParameterDefinition(def);
        tlsubdocPublishOnInstances(this, def, value);
        // The instance parameter keeps the name, so each name maps to itself. Earlier entries in
        // both tables stay.
        published.insert(name, name);
        values.insert(name, value);
    }
}
