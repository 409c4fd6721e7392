/*
 * Owns the main document and the custom transformer definitions of a workspace and holds the
 * machinery that ties them together. Definitions enter and leave through attachSubDoc and
 * detachSubDoc, which move ownership and tell the delegate, if there is one. Changes are recorded
 * as undo and redo closures in the innermost open journal, and a nested journal is either undone
 * or appended to the one below it. Operations wrap the notifiers of all documents in a batch. The
 * rest answers questions by scanning documents(), which lists the main document first.
 */
#include "tlsuperdoc.h"

#include "catalogue/zyvdatatypemgr.h"
#include "catalogue/zyvgeomtypemgr.h"

#include "documentexecutor.h"
#include "globalparametermgr.h"
#include "tldocappnotifier.h"
#include "tlfeatlink.h"
#include "tlloopnode.h"
#include "tlmaindoc.h"
#include "tlmodelerror.h"
#include "tlannotationnode.h"
#include "tldatacachemanager.h"
#include "tlsubdoc.h"
#include "tlsuperdocdelegate.h"
#include "tlsuperdocoperationstack.h"
#include "tltransformernode.h"

#include "catalogue/transformercfg.h"
#include "params/defparameter.h"
#include "params/parametersettings.h"
#include "uicore/textutil.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <algorithm>

TLSuperDoc::TLSuperDoc(TLSuperDocDelegate* delegate)
    : delegate_(delegate),
      stack_(std::make_unique<TLSuperDocOperationStack>(*this))
{
    // The main document and its notifier exist before the delegate is told, so the delegate can
    // already ask this object for its documents.
    main_ = std::make_unique<TLMainDoc>(this, QStringLiteral("Main"));
    installNotifier(main_.get());
    if (delegate_)
        delegate_->setDocument(this);
}

TLSuperDoc::~TLSuperDoc()
{
    // The executor, the temporary files and the undo history go while the documents still exist.
    // Recorded steps hold pointers to this object and may own detached definitions.
    userExecutor_.reset();
    removeTempFiles();
    stack_.reset();
    journals_.clear();
}

void TLSuperDoc::setDelegate(TLSuperDocDelegate* delegate)
{
    if (delegate == delegate_)
        return;
    delegate_ = delegate;
    if (delegate_)
        delegate_->setDocument(this);
    // Notifiers come from the delegate, so each document needs a new one when the delegate
    // changes, or a plain one when there is none.
    for (TLDoc* doc : documents())
        installNotifier(doc);
}

void TLSuperDoc::installNotifier(TLDoc* doc)
{
    // The delegate may answer null; the document then gets the default notifier. Either way the
    // document owns it.
    TLDocAppNotifier* made = delegate_ ? delegate_->createAppNotifier(doc) : nullptr;
    doc->setAppNotifier(made ? std::unique_ptr<TLDocAppNotifier>(made) : std::make_unique<TLDocAppNotifier>(doc));
}

TLDoc* TLSuperDoc::primaryDocument() const
{
    // A transformer definition opened for editing is its one custom transformer; the main document
    // stays empty and out of sight.
    if (type_ == TransformerDefinition && !subDocs_.empty())
        return subDocs_.front().get();
    if (main_)
        return main_.get();
    // Without a main document the first definition stands in; null means there is no document at
    // all.
    return subDocs_.empty() ? nullptr : subDocs_.front().get();
}

QList<TLParameterOwnerEntry> TLSuperDoc::getResourceList(ui::param::def::guitype::ParameterResourceType type) const
{
    QList<TLParameterOwnerEntry> uses;
    for (const TLDoc* doc : documents())
        uses.append(doc->getResourceList(type));
    return uses;
}

bool TLSuperDoc::hasTransformersWithHiddenInputPorts() const
{
    const QList<TLDoc*> docs = documents();
    return std::any_of(docs.cbegin(), docs.cend(), [](const TLDoc* d) { return d->hasTransformersWithHiddenInputPorts(); });
}

QList<TLDoc*> TLSuperDoc::documents() const
{
    QList<TLDoc*> result;
    if (main_)
        result.append(main_.get());
    for (const auto& s : subDocs_)
        result.append(s.get());
    return result;
}

QList<TLSubDoc*> TLSuperDoc::subDocuments() const
{
    QList<TLSubDoc*> result;
    for (const auto& s : subDocs_)
        result.append(s.get());
    return result;
}

TLSubDoc* TLSuperDoc::subDocument(const QString& title) const
{
    for (const auto& s : subDocs_)
        if (s->title() == title)
            return s.get();
    return nullptr;
}

TLDoc* TLSuperDoc::document(const QString& title) const
{
    if (main_ && main_->title() == title)
        return main_.get();
    return subDocument(title);
}

// The definition's title may differ from the one asked for, since it must be unique; callers
// should read it from the result.
TLSubDoc* TLSuperDoc::createSubDocument(const QString& title)
{
    QSet<QString> taken;
    for (TLDoc* d : documents())
        taken.insert(d->title());
    // The main document's title counts as taken too, because document() finds both kinds by title.
    const QString name = ui::core::findNewName(title.isEmpty() ? QStringLiteral("CustomTransformer") : title, taken);
    auto sub = std::make_unique<TLSubDoc>(this, name);
    installNotifier(sub.get());
    TLSubDoc* raw = sub.get();
    const int index = int(subDocs_.size());
    attachSubDoc(std::move(sub), index);
    if (isJournaling()) {
        // While the creation is undone the slot owns the definition, and redo puts the same object
        // back at its old position. Pointers to it therefore stay valid across undo and redo,
        // which is why raw can be captured.
        auto slot = std::make_shared<std::unique_ptr<TLSubDoc>>();
        recordChange([this, raw, slot] { *slot = detachSubDoc(raw); },
                     [this, slot, index] {
                         if (*slot)
                             attachSubDoc(std::move(*slot), index);
                     });
    }
    return raw;
}

// Brings a catalogue transformer into the workspace, or refreshes the definition passed as
// existing. Null means that it cannot be embedded, that existing is not one of ours, that the name
// clashes with the main document, or that the load failed.
TLSubDoc* TLSuperDoc::embedTransformerDoc(const TransformerCfg* cfg, TLSubDoc* existing)
{
    if (!cfg || !cfg->isEmbeddable())
        return nullptr;
    const QString name = cfg->getName();
    if (existing) {
        if (existing->parent() != this || !subDocuments().contains(existing))
            return nullptr;
    } else {
        // A definition that is already embedded is returned as it stands, without being upgraded.
        if (TLSubDoc* same = subDocument(name))
            return same;
        // The instances find their definition by its title: a name the main document holds cannot be it.
        if (main_ && main_->title() == name)
            return nullptr;
    }
    // The new sub-document goes again when its file cannot be read.
    openJournal(true);
    TLSubDoc* sub = existing;
    try {
        // Creation and upgrade share this journal, so a failed upgrade also takes back the
        // definition just created. upgrade() opens another journal inside it and appends its
        // changes here on success.
        if (!sub)
            sub = createSubDocument(name);
        sub->upgrade();
    } catch (const vxk::Exception&) {
        TLModelJournal journal = closeJournal();
        {
            JournalSuspension suspension(*this);
            journal.undo();
        }
        return nullptr;
    }
    // The enclosing journal, if any, receives the creation and the load together.
    TLModelJournal journal = closeJournal();
    appendToTopJournal(std::move(journal));
    return sub;
}

// Does not look at instances; removeSubDocNoRefs is the variant that refuses while the definition
// is in use. Throws when the definition is not in this workspace.
void TLSuperDoc::removeSubDocument(TLSubDoc* subDoc)
{
    int index = -1;
    for (std::size_t i = 0; i < subDocs_.size(); ++i)
        if (subDocs_[i].get() == subDoc)
            index = int(i);
    if (index < 0)
        throw TLModelError(QStringLiteral("The custom transformer definition does not exist."));
    std::unique_ptr<TLSubDoc> taken = detachSubDoc(subDoc);
    if (isJournaling()) {
        // std::function needs a copyable callable, so the unique_ptr sits in a shared slot that
        // both closures use. Undo empties the slot and redo fills it again.
        auto slot = std::make_shared<std::unique_ptr<TLSubDoc>>(std::move(taken));
        recordChange(
            [this, slot, index] {
                if (*slot)
                    attachSubDoc(std::move(*slot), index);
            },
            [this, subDoc, slot] { *slot = detachSubDoc(subDoc); });
    } else {
        // With no journal to own it, the definition is parked here rather than destroyed, so
        // pointers to it held elsewhere do not dangle.
        removedDocs_.push_back(std::move(taken));
    }
}

bool TLSuperDoc::removeSubDocNoRefs(TLSubDoc* subDoc)
{
    // Membership is tested by pointer value before instances() is called, so a pointer that is not
    // in the list is not dereferenced.
    const QList<TLSubDoc*> subs = subDocuments();
    if (!subDoc || !subs.contains(subDoc) || !subDoc->instances().isEmpty())
        return false;
    removeSubDocument(subDoc);
    return true;
}

void TLSuperDoc::attachSubDoc(std::unique_ptr<TLSubDoc> subDoc, int index)
{
    TLSubDoc* raw = subDoc.get();
    // The list may have become shorter since the index was noted: index 5 with two definitions
    // left inserts at 2, the end.
    index = std::clamp(index, 0, int(subDocs_.size()));
    subDocs_.insert(subDocs_.begin() + index, std::move(subDoc));
    if (delegate_) {
        // Sent after the insertion, so the delegate already finds the document in documents().
        delegate_->notifyOfNewDocument(raw);
        delegate_->notifyOfModifySubDocs(this);
    }
}

std::unique_ptr<TLSubDoc> TLSuperDoc::detachSubDoc(TLSubDoc* subDoc)
{
    for (auto it = subDocs_.begin(); it != subDocs_.end(); ++it) {
        if (it->get() != subDoc)
            continue;
        // The removal is announced while the definition is still listed and alive; the general
        // notice follows once the list is up to date.
        if (delegate_)
            delegate_->notifyOfRemoveDocument(subDoc);
        std::unique_ptr<TLSubDoc> taken = std::move(*it);
        subDocs_.erase(it);
        if (delegate_)
            delegate_->notifyOfModifySubDocs(this);
        // Ownership passes to the caller, and dropping the result destroys the definition. Null
        // means it was not in the list.
        return taken;
    }
    return nullptr;
}

TLSubDoc* TLSuperDoc::emptyDummySubDoc()
{
    // Made on first use and kept outside subDocs_, so documents() does not list it and no delegate
    // hears of it.
    if (!dummy_)
        dummy_ = std::make_unique<TLSubDoc>(this, QString());
    return dummy_.get();
}

TLLoopNode* TLSuperDoc::findLoopNode(unsigned long long id) const
{
    for (TLDoc* d : documents())
        if (auto* loop = dynamic_cast<TLLoopNode*>(d->objectWithID(id)))
            return loop;
    return nullptr;
}

TLFeatLink* TLSuperDoc::linkFromBreakpointId(const QString& breakpointId) const
{
    // Both the flag and the id must match, so a link whose breakpoint is off is not found by its
    // id.
    for (TLDoc* d : documents())
        for (TLFeatLink* link : d->featureLinks())
            if (link->hasBreakpoint() && link->breakpointId() == breakpointId)
                return link;
    return nullptr;
}

void TLSuperDoc::setDocumentType(int type)
{
    type_ = type;
    if (delegate_)
        delegate_->notifyOfUpdateProperties(this);
}

QString TLSuperDoc::documentTypeName() const
{
    switch (type_) {
    case CustomFormat: return QStringLiteral("Format");
    case TransformerDefinition: return QStringLiteral("Transformer");
    default: return QStringLiteral("Workspace");
    }
}

void TLSuperDoc::setPathName(const QString& path, bool notify)
{
    // The stamp is renewed even when the path is unchanged. Setting the same path again after a
    // save thus keeps fileChangedOnDisk from reporting our own write.
    pathStamp_ = vxk::FileStamp::of(path);
    if (path == path_)
        return;
    path_ = path;
    if (notify && delegate_) {
        delegate_->notifyOfFilePathUpdated(this);
        delegate_->notifyOfUpdateTitle(this);
    }
}

bool TLSuperDoc::fileChangedOnDisk() const
{
    const vxk::FileStamp now = vxk::FileStamp::of(path_);
    // A null stamp, when there is no file to compare, does not count as a change.
    return !now.isNull() && now != pathStamp_;
}

QString TLSuperDoc::workspaceTitle() const
{
    if (!title_.isEmpty())
        return title_;
    if (path_.isEmpty())
        return QStringLiteral("Untitled");
    // completeBaseName cuts only the last suffix: "roads.v2.zqw" gives "roads.v2".
    return QFileInfo(path_).completeBaseName();
}

QString TLSuperDoc::newPathName() const
{
    if (!path_.isEmpty())
        return path_;
    // Only a suggestion for a workspace without a path: untitled, it becomes Untitled.zqw in the
    // home directory, or Untitled.zqx for a transformer definition.
    const QString suffix = type_ == TransformerDefinition ? QStringLiteral(".zqx") : QStringLiteral(".zqw");
    return QDir::home().filePath(workspaceTitle() + suffix);
}

QString TLSuperDoc::customTransformerName() const
{
    if (type_ != TransformerDefinition)
        return QString();
    TLDoc* primary = primaryDocument();
    return primary ? primary->title() : QString();
}

bool TLSuperDoc::hasEmbeddedPasswords() const
{
    // Any parameter whose GUI type contains "PASSWORD" and whose value is not empty settles it; an
    // empty password field does not count.
    for (TLDoc* d : documents())
        for (TLParameterOwner* owner : d->parameterOwners())
            for (const QString& name : owner->parameterNames()) {
                const TLParameterDef* def = owner->parameterDefinition(name);
                if (def && def->guiType.contains(QLatin1String("PASSWORD"))
                    && !owner->getParameterValue(name).isEmpty())
                    return true;
            }
    return false;
}

QStringList TLSuperDoc::referencedDeploymentParams() const
{
    QSet<QString> names;
    for (TLDoc* d : documents()) {
        GlobalParameterMgr* mgr = d->globalParameterManager();
        const QStringList deployment = mgr->getParameters(kDeploymentParameter);
        if (deployment.isEmpty())
            continue;
        // References are gathered per document, so a deployment parameter counts only when an
        // owner in its own document refers to it. Here the manager's own references are included,
        // unlike in TLSubDoc::autoPublishParameters.
        QSet<QString> referenced;
        for (TLParameterOwner* owner : d->parameterOwners())
            referenced.unite(owner->referencedParameters());
        for (const QString& n : deployment)
            if (referenced.contains(n))
                names.insert(n);
    }
    // A QSet has no fixed order; sorting makes the answer repeatable.
    QStringList result(names.cbegin(), names.cend());
    result.sort();
    return result;
}

// Removing one definition can leave another unused. If A is used only in B and B nowhere, the
// first pass removes B and the next removes A.
QStringList TLSuperDoc::removeUnreferencedSubDocument()
{
    QStringList removed;
    bool again = true;
    while (again) {
        again = false;
        for (TLSubDoc* sub : subDocuments()) {
            if (!sub->instances().isEmpty())
                continue;
            removed.append(sub->title());
            removeSubDocument(sub);
            again = true; // its own instances of other definitions are gone with it
            // The scan starts afresh after each removal, because the list and the usage seen so
            // far are out of date.
            break;
        }
    }
    return removed;
}

void TLSuperDoc::setTitle(const QString& title)
{
    if (title == title_)
        return;
    title_ = title;
    if (delegate_)
        delegate_->notifyOfUpdateTitle(this);
}

TLDataCacheManager* TLSuperDoc::dataCacheManager()
{
    // Built on first request, so a workspace that does not ask for caching has no manager.
    if (!cacheManager_)
        cacheManager_ = std::make_unique<TLDataCacheManager>(this);
    return cacheManager_.get();
}

void TLSuperDoc::setUserExecutor(DocumentExecutor* executor)
{
    // Takes ownership and deletes the former executor; passing null just drops it.
    userExecutor_.reset(executor);
}

void TLSuperDoc::clearLeftoverTempDirs()
{
    for (const QString& dir : std::as_const(tempDirs_))
        QDir(dir).removeRecursively();
    tempDirs_.clear();
}

void TLSuperDoc::clear()
{
    interaction_.clear();
    shownCounts_.clear();
    // The returned pointer is dropped at once, so each definition is destroyed here. Nothing is
    // recorded, and clearing cannot be undone.
    while (!subDocs_.empty())
        detachSubDoc(subDocs_.back().get());
    if (main_) {
        // The main document is emptied and shown again rather than replaced, so pointers to it and
        // its notifier stay valid.
        main_->clear();
        main_->setVisible(true);
    }
    // From here the settings go back to those of a new workspace, with strict validation on.
    path_.clear();
    title_.clear();
    isTemplate_ = false;
    strictValidation_ = true;
    type_ = Workspace;
    definitionHeader_.clear();
    geomTypeMgrs_.clear();
    dataTypeMgrs_.clear();
    if (delegate_)
        delegate_->notifyOfClearDocument();
}

void TLSuperDoc::close(bool notify)
{
    if (notify && delegate_)
        delegate_->notifyOfBeginCloseDocument(this);
    // The history is reset before the documents go, since its steps refer to objects that clear()
    // destroys.
    stack_->reset();
    clear();
    if (notify && delegate_)
        delegate_->notifyOfEndCloseDocument(this);
}

// --- operations ---------------------------------------------------------------------------------

void TLSuperDoc::beginOperation(const TLSuperDocOperation* op, bool waitCursor)
{
    // Operations may nest, and each begin needs its matching end. The batch starts after the
    // delegate has heard of the operation.
    ++operationDepth_;
    if (delegate_)
        delegate_->startOperation(op, waitCursor);
    beginNotificationBatch();
}

void TLSuperDoc::endOperation(const TLSuperDocOperation* op, bool waitCursor)
{
    --operationDepth_;
    // The held notices are delivered before the delegate hears of the end, so they still arrive
    // within the operation as it sees it; operationDepth_ has already dropped by then.
    endNotificationBatch();
    if (delegate_)
        delegate_->endOperation(op, waitCursor);
}

void TLSuperDoc::beginNotificationBatch()
{
    for (TLDoc* d : documents())
        if (TLDocAppNotifier* n = d->appNotifier())
            n->beginBatch();
}

void TLSuperDoc::endNotificationBatch()
{
    // A document created inside the batch has a notifier that never began it: endBatch on a
    // notifier at depth 0 simply delivers what it holds.
    for (TLDoc* d : documents())
        if (TLDocAppNotifier* n = d->appNotifier())
            n->endBatch();
}

// --- journal ------------------------------------------------------------------------------------

void TLSuperDoc::openJournal(bool rollback)
{
    // Journals form a stack, and only the last one opened receives changes. Each openJournal needs
    // one closeJournal.
    journals_.push_back(OpenJournal{TLModelJournal(), rollback});
}

TLModelJournal TLSuperDoc::closeJournal()
{
    // Closing with none open gives an empty journal, which can be undone or appended without
    // effect.
    if (journals_.empty())
        return TLModelJournal();
    TLModelJournal journal = std::move(journals_.back().journal);
    journals_.pop_back();
    return journal;
}

bool TLSuperDoc::topJournalIsRollback() const
{
    return !journals_.empty() && journals_.back().rollback;
}

void TLSuperDoc::appendToTopJournal(TLModelJournal&& journal)
{
    // With no journal below, the changes are dropped and stay in the model without an undo step.
    if (!journals_.empty())
        journals_.back().journal.append(std::move(journal));
}

void TLSuperDoc::recordChange(std::function<void()> undo, std::function<void()> redo)
{
    // Outside a journal the closures are discarded, so a caller may record without testing first.
    if (!isJournaling())
        return;
    ++changeCount_;
    journals_.back().journal.record(std::make_unique<TLModelChange>(std::move(undo), std::move(redo)));
}

namespace {

// The nodes a show-or-hide class holds: summary annotations, or annotations attached to an object.
QList<TLNode*> tlsuperdocNodesOfClass(const TLSuperDoc& superDoc, int kind)
{
    // getNodes takes a set of type flags, so the exact type is compared again. Annotations count
    // only when anchored to an object; free-standing ones are left out.
    QList<TLNode*> result;
    for (TLDoc* doc : superDoc.documents())
        for (TLNode* node : doc->getNodes(TLObjProps::ObjectTypes::fromInt(kind)))
            if (int(node->objectType()) == kind) {
                auto* annotation = dynamic_cast<TLAnnotationNode*>(node);
                if (kind == TLObjProps::Annotation && (!annotation || annotation->anchorID() == TLObject::INVALID_ID))
                    continue;
                result.append(node);
            }
    return result;
}

} // namespace

bool TLSuperDoc::isFeatureCountsEnabled() const
{
    const TLMainDoc* main = mainDocument();
    const QString value = main ? main->getParameterValue(QStringLiteral("ENABLE_FEATURE_COUNTING"),
                                                         TLParameterOwner::kUnpackDecoded)
                               : QString();
    // A non-empty parameter overrides the member, and only the exact text "Yes" switches counting
    // on; any other text means off.
    return value.isEmpty() ? featureCounts_ : value == QLatin1String("Yes");
}

// One hidden node makes the class count as hidden. A class without nodes counts as shown.
bool TLSuperDoc::showHideNodeState(int kind) const
{
    for (const TLNode* node : tlsuperdocNodesOfClass(*this, kind))
        if (!node->isVisible())
            return false;
    return true;
}

void TLSuperDoc::showHideNodes(int kind, bool show)
{
    // Nodes already in the wanted state are skipped, so they cause no needless change.
    for (TLNode* node : tlsuperdocNodesOfClass(*this, kind))
        if (node->isVisible() != show)
            node->setVisible(show);
}

namespace {

const ui::param::def::FileSettings* localPathSettings(const ui::param::def::Parameter& parameter)
{
    // A parameter that names a connection is no path on disk. It gives null here, so both tests
    // below answer false for it.
    if (ui::param::def::isNamedConnection(parameter))
        return nullptr;
    return parameter.settingsAs<ui::param::def::FileSettings>();
}

} // namespace

bool TLSuperDoc::isInputFilePathParameter(const ui::param::def::Parameter& parameter)
{
    const ui::param::def::FileSettings* file = localPathSettings(parameter);
    // Any one sign is enough: the parameter can be read, the file must exist already, or the
    // access mode is 2, an update in place.
    return file && (file->supportsRead() || file->validateExistence() || file->accessMode() == 2);
}

bool TLSuperDoc::isOutputFilePathParameter(const ui::param::def::Parameter& parameter)
{
    // This is the exact opposite of the input test for parameters with file settings, so such a
    // parameter is always one or the other. One without them is neither.
    const ui::param::def::FileSettings* file = localPathSettings(parameter);
    // A file the run updates in place is read too: it goes with the inputs.
    return file && !file->supportsRead() && !file->validateExistence() && file->accessMode() != 2;
}
