#include "tlsuperdoc.h"

#include "globalparametermgr.h"
#include "tldocappnotifier.h"
#include "tlfeatlink.h"
#include "tlloopnode.h"
#include "tlmaindoc.h"
#include "tlmodelerror.h"
#include "tlsubdoc.h"
#include "tlsuperdocdelegate.h"
#include "tlsuperdocoperationstack.h"
#include "tltransformernode.h"

#include "uicore/textutil.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

TLSuperDoc::TLSuperDoc(TLSuperDocDelegate* delegate)
    : m_delegate(delegate), m_stack(std::make_unique<TLSuperDocOperationStack>(*this))
{
    m_main = std::make_unique<TLMainDoc>(this, QStringLiteral("Main"));
    installNotifier(m_main.get());
    if (m_delegate)
        m_delegate->setDocument(this);
}

TLSuperDoc::~TLSuperDoc()
{
    m_stack.reset();
    m_journals.clear();
}

void TLSuperDoc::setDelegate(TLSuperDocDelegate* delegate)
{
    if (delegate == m_delegate)
        return;
    m_delegate = delegate;
    if (m_delegate)
        m_delegate->setDocument(this);
    for (TLDoc* doc : documents())
        installNotifier(doc);
}

void TLSuperDoc::installNotifier(TLDoc* doc)
{
    TLDocAppNotifier* made = m_delegate ? m_delegate->createAppNotifier(doc) : nullptr;
    doc->setAppNotifier(made ? std::unique_ptr<TLDocAppNotifier>(made) : std::make_unique<TLDocAppNotifier>(doc));
}

TLDoc* TLSuperDoc::primaryDocument() const
{
    if (m_main)
        return m_main.get();
    return m_subDocs.empty() ? nullptr : m_subDocs.front().get();
}

QList<TLDoc*> TLSuperDoc::documents() const
{
    QList<TLDoc*> result;
    if (m_main)
        result.append(m_main.get());
    for (const auto& s : m_subDocs)
        result.append(s.get());
    return result;
}

QList<TLSubDoc*> TLSuperDoc::subDocuments() const
{
    QList<TLSubDoc*> result;
    for (const auto& s : m_subDocs)
        result.append(s.get());
    return result;
}

TLSubDoc* TLSuperDoc::subDocument(const QString& title) const
{
    for (const auto& s : m_subDocs)
        if (s->title() == title)
            return s.get();
    return nullptr;
}

TLDoc* TLSuperDoc::document(const QString& title) const
{
    if (m_main && m_main->title() == title)
        return m_main.get();
    return subDocument(title);
}

TLSubDoc* TLSuperDoc::createSubDocument(const QString& title)
{
    QSet<QString> taken;
    for (TLDoc* d : documents())
        taken.insert(d->title());
    const QString name = ui::core::findNewName(title.isEmpty() ? QStringLiteral("CustomTransformer") : title, taken);
    auto sub = std::make_unique<TLSubDoc>(this, name);
    installNotifier(sub.get());
    TLSubDoc* raw = sub.get();
    const int index = int(m_subDocs.size());
    attachSubDoc(std::move(sub), index);
    if (isJournaling()) {
        auto slot = std::make_shared<std::unique_ptr<TLSubDoc>>();
        recordChange([this, raw, slot] { *slot = detachSubDoc(raw); },
                     [this, slot, index] {
                         if (*slot)
                             attachSubDoc(std::move(*slot), index);
                     });
    }
    return raw;
}

void TLSuperDoc::removeSubDocument(TLSubDoc* subDoc)
{
    int index = -1;
    for (std::size_t i = 0; i < m_subDocs.size(); ++i)
        if (m_subDocs[i].get() == subDoc)
            index = int(i);
    if (index < 0)
        throw TLModelError(QStringLiteral("The custom transformer definition does not exist."));
    std::unique_ptr<TLSubDoc> taken = detachSubDoc(subDoc);
    if (isJournaling()) {
        auto slot = std::make_shared<std::unique_ptr<TLSubDoc>>(std::move(taken));
        recordChange(
            [this, slot, index] {
                if (*slot)
                    attachSubDoc(std::move(*slot), index);
            },
            [this, subDoc, slot] { *slot = detachSubDoc(subDoc); });
    }
}

void TLSuperDoc::attachSubDoc(std::unique_ptr<TLSubDoc> subDoc, int index)
{
    TLSubDoc* raw = subDoc.get();
    index = std::clamp(index, 0, int(m_subDocs.size()));
    m_subDocs.insert(m_subDocs.begin() + index, std::move(subDoc));
    if (m_delegate) {
        m_delegate->notifyOfNewDocument(raw);
        m_delegate->notifyOfModifySubDocs(this);
    }
}

std::unique_ptr<TLSubDoc> TLSuperDoc::detachSubDoc(TLSubDoc* subDoc)
{
    for (auto it = m_subDocs.begin(); it != m_subDocs.end(); ++it) {
        if (it->get() != subDoc)
            continue;
        if (m_delegate)
            m_delegate->notifyOfRemoveDocument(subDoc);
        std::unique_ptr<TLSubDoc> taken = std::move(*it);
        m_subDocs.erase(it);
        if (m_delegate)
            m_delegate->notifyOfModifySubDocs(this);
        return taken;
    }
    return nullptr;
}

TLSubDoc* TLSuperDoc::emptyDummySubDoc()
{
    if (!m_dummy)
        m_dummy = std::make_unique<TLSubDoc>(this, QString());
    return m_dummy.get();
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
    for (TLDoc* d : documents())
        for (TLFeatLink* link : d->featureLinks())
            if (link->hasBreakpoint() && link->breakpointId() == breakpointId)
                return link;
    return nullptr;
}

void TLSuperDoc::setDocumentType(int type)
{
    m_type = type;
    if (m_delegate)
        m_delegate->notifyOfUpdateProperties(this);
}

QString TLSuperDoc::documentTypeName() const
{
    switch (m_type) {
    case CustomFormat: return QStringLiteral("Format");
    case TransformerDefinition: return QStringLiteral("Transformer");
    default: return QStringLiteral("Workspace");
    }
}

void TLSuperDoc::setPathName(const QString& path, bool notify)
{
    if (path == m_path)
        return;
    m_path = path;
    if (notify && m_delegate) {
        m_delegate->notifyOfFilePathUpdated(this);
        m_delegate->notifyOfUpdateTitle(this);
    }
}

QString TLSuperDoc::workspaceTitle() const
{
    if (!m_title.isEmpty())
        return m_title;
    if (m_path.isEmpty())
        return QStringLiteral("Untitled");
    return QFileInfo(m_path).completeBaseName();
}

QString TLSuperDoc::newPathName() const
{
    if (!m_path.isEmpty())
        return m_path;
    const QString suffix = m_type == TransformerDefinition ? QStringLiteral(".zqx") : QStringLiteral(".zqw");
    return QDir::home().filePath(workspaceTitle() + suffix);
}

QString TLSuperDoc::customTransformerName() const
{
    if (m_type != TransformerDefinition)
        return QString();
    TLDoc* primary = primaryDocument();
    return primary ? primary->title() : QString();
}

bool TLSuperDoc::hasEmbeddedPasswords() const
{
    for (TLDoc* d : documents())
        for (TLParameterOwner* owner : d->parameterOwners())
            for (const QString& name : owner->parameterNames()) {
                const TLParameterDef* def = owner->parameterDefinition(name);
                if (def && def->guiType.contains(QLatin1String("PASSWORD")) && !owner->getParameterValue(name).isEmpty())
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
        QSet<QString> referenced;
        for (TLParameterOwner* owner : d->parameterOwners())
            referenced.unite(owner->referencedParameters());
        for (const QString& n : deployment)
            if (referenced.contains(n))
                names.insert(n);
    }
    QStringList result(names.cbegin(), names.cend());
    result.sort();
    return result;
}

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
            again = true;  // its own instances of other definitions are gone with it
            break;
        }
    }
    return removed;
}

void TLSuperDoc::setTitle(const QString& title)
{
    if (title == m_title)
        return;
    m_title = title;
    if (m_delegate)
        m_delegate->notifyOfUpdateTitle(this);
}

void TLSuperDoc::clearLeftoverTempDirs()
{
    for (const QString& dir : std::as_const(m_tempDirs))
        QDir(dir).removeRecursively();
    m_tempDirs.clear();
}

void TLSuperDoc::clear()
{
    m_interaction.clear();
    while (!m_subDocs.empty())
        detachSubDoc(m_subDocs.back().get());
    if (m_main)
        m_main->clear();
    m_path.clear();
    m_title.clear();
    m_isTemplate = false;
    if (m_delegate)
        m_delegate->notifyOfClearDocument();
}

void TLSuperDoc::close(bool notify)
{
    if (notify && m_delegate)
        m_delegate->notifyOfBeginCloseDocument(this);
    m_stack->reset();
    clear();
    if (notify && m_delegate)
        m_delegate->notifyOfEndCloseDocument(this);
}

// --- operations ---------------------------------------------------------------------------------

void TLSuperDoc::beginOperation(const TLSuperDocOperation* op, bool waitCursor)
{
    ++m_operationDepth;
    if (m_delegate)
        m_delegate->startOperation(op, waitCursor);
    beginNotificationBatch();
}

void TLSuperDoc::endOperation(const TLSuperDocOperation* op, bool waitCursor)
{
    --m_operationDepth;
    endNotificationBatch();
    if (m_delegate)
        m_delegate->endOperation(op, waitCursor);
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
    m_journals.push_back(OpenJournal{TLModelJournal(), rollback});
}

TLModelJournal TLSuperDoc::closeJournal()
{
    if (m_journals.empty())
        return TLModelJournal();
    TLModelJournal journal = std::move(m_journals.back().journal);
    m_journals.pop_back();
    return journal;
}

bool TLSuperDoc::topJournalIsRollback() const
{
    return !m_journals.empty() && m_journals.back().rollback;
}

void TLSuperDoc::appendToTopJournal(TLModelJournal&& journal)
{
    if (!m_journals.empty())
        m_journals.back().journal.append(std::move(journal));
}

void TLSuperDoc::recordChange(std::function<void()> undo, std::function<void()> redo)
{
    if (!isJournaling())
        return;
    ++m_changeCount;
    m_journals.back().journal.record(std::make_unique<TLModelChange>(std::move(undo), std::move(redo)));
}
