#include "operations/tlenabledisableobjectoperation.h"

#include "document/tleditorcontext.h"
#include "document/warnreaderusedasschemasource.h"
#include "widgets/qzyvmessagebox.h"
#include "wsmodel/recordnodemgr.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlobject.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsuperdoc.h"

#include <QCoreApplication>

const QString TLEnableDisableObjectOperation::kSkipDisablingDatasetKey =
    QStringLiteral("reader/writer will be automatically disabled when all its feature types are disabled");

TLEnableDisableObjectOperation::TLEnableDisableObjectOperation(TLDoc* doc, const QList<unsigned long long>& ids,
                                                               bool enable)
    : TLDocOperation<TLDoc>(doc),
      ids_(ids),
      enable_(enable)
{ }

TLEnableDisableObjectOperation::TLEnableDisableObjectOperation(TLDoc* doc, unsigned long long id, bool enable)
    : TLEnableDisableObjectOperation(doc, QList<unsigned long long>{id}, enable)
{ }

void TLEnableDisableObjectOperation::doOperation(TLDoc* doc)
{
    bool changed = false;
    for (unsigned long long id : ids_)
        if (TLObject* object = doc->objectWithID(id)) {
            changed |= object->isEnabled() != enable_;
            doOperation(object);
        }
    if (!changed && !isRedo())
        setNoOp(true);
}

void TLEnableDisableObjectOperation::undoOperation(TLDoc* doc)
{
    for (unsigned long long id : ids_)
        if (TLObject* object = doc->objectWithID(id))
            undoOperation(object);
    if (TLMainDoc* main = doc->parent()->mainDocument())
        for (auto it = datasets_.cbegin(); it != datasets_.cend(); ++it)
            if (main->datasetMgr(it.key()))
                main->setDatasetEnabled(it.key(), it.value().first);
}

void TLEnableDisableObjectOperation::doOperation(TLObject* object)
{
    if (!old_.contains(object->id()))
        old_.insert(object->id(), object->isEnabled());
    object->setEnabled(enable_);
    if (auto* record = dynamic_cast<TLRecordNode*>(object))
        enableDisableRecordNode(record, enable_);
}

QHash<QString, QList<QString>> TLEnableDisableObjectOperation::featureTypesWhereReaderUsedAsSchemaSource(
    const TLMainDoc* doc, const QString& keyword)
{
    QHash<QString, QList<QString>> result;
    for (TLRecordNode* r : doc->recordNodeMgr()->getList())
        if (!r->isSourceNode() && r->keyword() != keyword && r->schemaSources().contains(keyword))
            result[r->keyword()].append(r->name());
    return result;
}

void TLEnableDisableObjectOperation::enableDisableRecordNode(const TLRecordNode* node, bool enable)
{
    TLMainDoc* main = superDoc().mainDocument();
    const QString keyword = node->keyword();
    if (!main || !main->datasetMgr(keyword))
        return;
    const bool before = main->datasetEnabled(keyword);
    if (isRedo()) {
        // The first do asked; a redo does what was decided then.
        if (datasets_.contains(keyword))
            main->setDatasetEnabled(keyword, datasets_.value(keyword).second);
        return;
    }
    bool after = before;
    if (enable) {
        after = true;
    } else {
        for (const TLRecordNode* r : main->recordNodeMgr()->getList(keyword))
            if (r->isEnabled())
                return; // the dataset keeps an enabled feature type
        const QHash<QString, QList<QString>> dependants = featureTypesWhereReaderUsedAsSchemaSource(main, keyword);
        const QString kind = node->isSourceNode() ? QCoreApplication::translate("QObject", "Reader")
                                                  : QCoreApplication::translate("QObject", "Writer");
        TLEditorContext* context = TLEditorContext::of(main);
        QWidget* parent = context ? context->messageParent() : nullptr;
        after = false;
        if (main->isReader(keyword) && !dependants.isEmpty()) {
            after = warnReaderUsedAsSchemaSource(main, keyword, dependants, false, parent) == QMessageBox::No;
        } else if (dependants.isEmpty()) {
            bool checked = true;
            QZYVMessageBox::showMessageBox(
                parent, QMessageBox::Information, QCoreApplication::translate("QObject", "Disabling %1").arg(kind),
                QCoreApplication::translate("QObject", "%1 \"%2\" will be disabled")
                    .arg(kind, main->keywordDescription(keyword, true, -1)),
                QCoreApplication::translate("QObject",
                                            "%1 is automatically disabled when all its feature types are disabled.")
                    .arg(kind),
                QString(), QCoreApplication::translate("QObject", "Skip this message in the future"), QString(),
                kSkipDisablingDatasetKey, QMessageBox::Ok, QMessageBox::Ok, 1, checked);
        }
    }
    if (after != before) {
        main->setDatasetEnabled(keyword, after);
        datasets_.insert(keyword, {before, after});
    }
}

void TLEnableDisableObjectOperation::undoOperation(TLObject* object)
{
    object->setEnabled(old_.value(object->id(), !enable_));
}

#include "moc_tlenabledisableobjectoperation.cpp"
