/*
 * Implements the recorders, the text snapshot and the sample operations that workspace-model tests
 * run against a super document. The delegate writes operation calls to a list, and the notifiers
 * it creates file each signal under the batch being delivered. The operations keep ids, keys or a
 * journal rather than object pointers, because an undo or redo may meet other objects than the
 * first run did. What they save for undo is taken before the model is changed, so the order of
 * reading and writing in them matters.
 */
#include "wsmodelfixture.h"

#include "wsmodel/datasetmgr.h"
#include "wsmodel/headermgr.h"
#include "wsmodel/tlobjpropsrecord.h"
#include "wsmodel/tlport.h"
#include "wsmodel/workspaceloader.h"

#include "log/qzyvlogmanager.h"

#include <QMetaType>
#include <QPointF>
#include <QSignalSpy>
#include <QtGui/QColor>

namespace wsfixture {

namespace {
// Keeps the order it is given, so a change of order shows in the text; an empty list gives an
// empty string.
QString idList(const QList<TLObjectID>& ids)
{
    QStringList parts;
    for (TLObjectID id : ids)
        parts.append(QString::number(id));
    return parts.join(QLatin1Char(','));
}

// Lists of ids and points have no plain string form in QVariant, so toString() alone would hide
// their contents; ids 1 and 2 become [1,2]. Other types fall through to toString().
QString variantText(const QVariant& v)
{
    if (v.metaType() == QMetaType::fromType<QList<TLObjectID>>())
        return QLatin1Char('[') + idList(v.value<QList<TLObjectID>>()) + QLatin1Char(']');
    if (v.metaType() == QMetaType::fromType<QList<QPointF>>()) {
        QStringList parts;
        for (const QPointF& p : v.value<QList<QPointF>>())
            parts.append(QStringLiteral("(%1 %2)").arg(p.x()).arg(p.y()));
        return parts.join(QLatin1Char(' '));
    }
    if (v.metaType() == QMetaType::fromType<QColor>())
        return v.value<QColor>().name(QColor::HexArgb);
    return v.toString();
}

// Needs a definition for each name that parameterNames() lists, since it is used without a test.
// Lines follow the order of that list.
void dumpOwner(QStringList& out, const QString& label, const TLParameterOwner* owner)
{
    for (const QString& name : owner->parameterNames()) {
        const TLParameterDef* d = owner->parameterDefinition(name);
        out.append(QStringLiteral("  param %1 %2=%3 [%4|%5|%6|%7]")
                       .arg(label, name, owner->getParameterValue(name), d->guiType, d->group)
                       .arg(int(d->kind))
                       .arg(d->prompt));
    }
}
} // namespace

// The notifier listens to its own signals. The handlers write through `current_`, which is set
// just while deliverBatch() runs, so these signals must not be emitted at other times.
RecordingNotifier::RecordingNotifier(TLDoc* doc) : TLDocAppNotifier(doc)
{
    connect(this, &TLDocAppNotifier::objectsRemoved, this, [this](const QList<TLObjectID>& ids) {
        current_->emitted.append(QStringLiteral("removed:") + idList(ids));
    });
    connect(this, &TLDocAppNotifier::objectsAdded, this,
            [this](const QList<TLObjectID>& ids) { current_->emitted.append(QStringLiteral("added:") + idList(ids)); });
    connect(this, &TLDocAppNotifier::objectsModified, this, [this](const ModificationSet& set) {
        // Sorting makes the text independent of the order in which the set gives its keys: flags 2
        // for id 7 and 16 for id 4 are written as modified:4=0x10,7=0x2.
        QList<TLObjectID> ids = set.keys();
        std::sort(ids.begin(), ids.end());
        QStringList parts;
        for (TLObjectID id : ids)
            parts.append(QStringLiteral("%1=0x%2").arg(id).arg(uint(set.value(id)), 0, 16));
        current_->emitted.append(QStringLiteral("modified:") + parts.join(QLatin1Char(',')));
    });
}

void RecordingNotifier::deliverBatch()
{
    // The batch is added before the base class emits, so a delivery without signals still leaves
    // an empty entry. `current_` points into the list and would dangle if `batches` were changed
    // during the delivery.
    batches.append(Batch());
    current_ = &batches.last();
    TLDocAppNotifier::deliverBatch();
    current_ = nullptr;
}

QStringList RecordingNotifier::allSignals() const
{
    // Joins the batches and so loses their borders; use `batches` where it matters what was
    // delivered together.
    QStringList result;
    for (const Batch& b : batches)
        result += b.emitted;
    return result;
}

void RecordingDelegate::startOperation(const TLSuperDocOperation* op, bool) const
{
    // The overridden method is const, so recording needs the cast; a delegate must therefore not
    // be created as a const object. A null operation is written as "-".
    const_cast<RecordingDelegate*>(this)->calls.append(QStringLiteral("start:")
                                                       + (op ? op->description() : QStringLiteral("-")));
}

void RecordingDelegate::endOperation(const TLSuperDocOperation* op, bool)
{
    calls.append(QStringLiteral("end:") + (op ? op->description() : QStringLiteral("-")));
}

Workspace::Workspace()
    : delegate(std::make_unique<RecordingDelegate>()),
      superDoc(std::make_unique<TLSuperDoc>(delegate.get()))
{ }

Workspace::~Workspace()
{
    // The super document was given a raw pointer to the delegate, so it has to go first.
    superDoc.reset();
}

TLTransformerNode* Workspace::transformer(const QString& name, int inputs, int outputs)
{
    // INVALID_ID lets the document pick the id, as in the first run of AddTransformerOperation.
    return doc()->addTransformer(QStringLiteral("Tester"), name, QPointF(), TLObject::INVALID_ID, inputs, outputs);
}

TLFeatLink* Workspace::link(TLNetworkNode* from, TLNetworkNode* to, int output, int input)
{
    // Both indexes must name ports the nodes have; the output port's id goes first.
    return doc()->addFeatureLink(from->outputs().at(output)->id(), to->inputs().at(input)->id());
}

QString snapshot(const TLDoc* doc)
{
    QStringList out;
    out.append(QStringLiteral("doc %1").arg(doc->title()));
    // The objects come in the order getAllObjects() gives, so two equal snapshots also agree in
    // that order.
    for (TLObject* o : doc->getAllObjects()) {
        TLObjPropsRecord r;
        o->fillInObjectInfo(&r);
        QStringList props;
        QList<TLObjProps::Property> keys = r.properties().keys();
        // Sorted by number, so the order in which an object filled in its properties does not
        // show.
        std::sort(keys.begin(), keys.end());
        for (TLObjProps::Property k : keys)
            props.append(QStringLiteral("%1:%2").arg(int(k)).arg(variantText(r.property(k))));
        QString line =
            QStringLiteral("obj %1 parent=%2 type=0x%3 name=%4 pid=%5 loc=(%6,%7) size=(%8,%9) z=%10 vis=%11 {%12}")
                .arg(o->id())
                .arg(o->parentObject() ? o->parentObject()->id() : 0)
                .arg(uint(o->objectType()), 0, 16)
                .arg(o->name(), o->persistentID().toString())
                .arg(o->location().x())
                .arg(o->location().y())
                .arg(o->size().width())
                .arg(o->size().height())
                .arg(o->zValue())
                .arg(o->isVisible())
                .arg(props.join(QLatin1Char(' ')));
        if (auto* p = dynamic_cast<TLPort*>(o))
            line += QStringLiteral(" links=[%1]").arg(idList(p->linkIds()));
        out.append(line);
        if (auto* owner = dynamic_cast<TLParameterOwner*>(o))
            dumpOwner(out, QString::number(o->id()), owner);
    }
    dumpOwner(out, QStringLiteral("doc"), doc);
    dumpOwner(out, QStringLiteral("globals"), doc->globalParameterManager());
    if (auto* main = dynamic_cast<const TLMainDoc*>(doc)) {
        for (const QString& k : main->keywords()) {
            DatasetMgr* d = main->datasetMgr(k);
            out.append(QStringLiteral("dataset %1 %2 reader=%3 enabled=%4")
                           .arg(k, d->getFormatName())
                           .arg(d->isReader())
                           .arg(d->isEnabled()));
            dumpOwner(out, k, d);
        }
        out.append(QStringLiteral("primary %1").arg(main->primaryReader()));
    }
    out.append(QStringLiteral("header ") + doc->headerMgr()->lines().join(QLatin1Char('|')));
    return out.join(QLatin1Char('\n'));
}

// --- operations -------------------------------------------------------------------------------

AddTransformerOperation::AddTransformerOperation(TLDoc* doc, const QString& type, const QPointF& at)
    : TLDocOperation<TLDoc>(doc),
      type_(type),
      at_(at)
{ }

void AddTransformerOperation::doOperation(TLDoc* doc)
{
    TLTransformerNode* node = doc->addTransformer(type_, QString(), at_, id_);
    // A null persistent id marks the first run, which keeps the one the node was given. A redo
    // passes the saved id to addTransformer() and puts the saved persistent id back, so later
    // operations that refer to the node still find it.
    if (pid_.isNull())
        pid_ = node->persistentID();
    else
        node->setPersistentID(pid_);
    id_ = node->id();
}

void AddTransformerOperation::undoOperation(TLDoc* doc)
{
    doc->deleteObject(id_);
}

void MoveNodeOperation::doOperation(TLNode* node)
{
    // Read before the move and again on a redo. Moving a node to where it already stands marks the
    // operation as a no-op.
    from_ = node->location();
    node->setLocation(to_);
    setNoOp(from_ == to_);
}

void MoveNodeOperation::undoOperation(TLNode* node)
{
    node->setLocation(from_);
}

void DeleteObjectsOperation::doOperation(TLDoc* doc)
{
    // A redo replays the journal of the first run instead of deleting again. `quiet` is a named
    // object so that the suspension lasts until the replay is over.
    if (isRedo()) {
        TLSuperDoc::JournalSuspension quiet(superDoc());
        journal_.redo();
        return;
    }
    superDoc().openJournal(false);
    try {
        doc->deleteObjects(ids_);
    } catch (...) {
        // The journal must be closed on failure too, or it would stay open for the next operation.
        // Its contents are dropped here and `journal_` stays as it was.
        superDoc().closeJournal();
        throw;
    }
    journal_ = superDoc().closeJournal();
}

void DeleteObjectsOperation::undoOperation(TLDoc*)
{
    TLSuperDoc::JournalSuspension quiet(superDoc());
    journal_.undo();
}

SetParameterOperation::SetParameterOperation(TLDoc* doc, TLParameterOwner* owner, const QString& name,
                                             const QString& value)
    : TLDocOperation<TLDoc>(doc),
      key_(owner->ownerKey()),
      name_(name),
      new_(value)
{ }

void SetParameterOperation::doOperation(TLDoc* doc)
{
    TLParameterOwner* owner = doc->parameterOwner(key_);
    if (!owner)
        throw TLModelError(QStringLiteral("no owner ") + key_);
    // Both are read before the write. Undo needs `existed_` because a parameter that was missing
    // has to be removed again, not left behind with an empty value.
    existed_ = owner->hasParameter(name_);
    old_ = owner->getParameterValue(name_);
    owner->setParameterValue(name_, new_, true);
}

void SetParameterOperation::undoOperation(TLDoc* doc)
{
    TLParameterOwner* owner = doc->parameterOwner(key_);
    if (!owner)
        throw TLModelError(QStringLiteral("no owner ") + key_);
    if (existed_)
        owner->setParameterValue(name_, old_, true);
    else
        owner->removeParameter(name_);
}

void GroupOperation::doOperation()
{
    for (auto& p : parts_) {
        // Logged before the part runs, so a part that throws is still the last "do:" entry. The
        // exception then skips the remaining parts and the extra operations.
        if (log_)
            log_->append(QStringLiteral("do:") + p->description());
        p->doOperation();
    }
    doExtraOperations();
}

void GroupOperation::undoOperation()
{
    // Mirrors doOperation(): the extra operations ran last, so they are undone first.
    undoExtraOperations();
    for (auto it = parts_.rbegin(); it != parts_.rend(); ++it) {
        if (log_)
            log_->append(QStringLiteral("undo:") + (*it)->description());
        (*it)->undoOperation();
    }
}

void FailingOperation::doOperation(TLNode* node)
{
    // Two changes are made before the throw so that there is something to roll back. Since
    // undoOperation() of this class does nothing, restoring them is up to whoever runs the
    // operation.
    node->setName(QStringLiteral("changed before the failure"));
    node->setLocation(QPointF(999, 999));
    throw TLModelError(QStringLiteral("failed on purpose"));
}

QStringList loadLogging(TLSuperDoc& into, const QString& fileName, const QByteArray& text, QString* error)
{
    // The spy must exist before the load, as it records just what is emitted after its creation.
    // It listens to the shared log manager, so messages from elsewhere in that time are collected
    // as well.
    QSignalSpy logged(QZYVLogManager::instance(), &QZYVLogManager::messageLogged);
    WorkspaceLoader loader(&into, fileName);
    loader.loadFromBuffer(text);
    if (error)
        *error = loader.errorString();
    // Has to come before `logged` is read, so that messages still waiting in the manager are
    // counted.
    QZYVLogManager::instance()->flush();
    QStringList texts;
    for (const QList<QVariant>& args : logged)
        texts.append(args.at(0).value<QZYVLogMessage>().text);
    return texts;
}

} // namespace wsfixture

#include "moc_wsmodelfixture.cpp"
