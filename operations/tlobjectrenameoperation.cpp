#include "operations/tlobjectrenameoperation.h"

#include "canvas/tlcanvas.h"
#include "canvas/tlcanvasscenecontroller.h"
#include "canvas/tlgraphicsitem.h"
#include "canvas/tltoplevelgraphicsitem.h"
#include "document/tleditorcontext.h"
#include "widgets/tlsettingsmgr.h"
#include "wsmodel/recordnodemgr.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlnode.h"
#include "wsmodel/tlobject.h"
#include "wsmodel/tlobjprops.h"
#include "wsmodel/tlrecordnode.h"

namespace {
bool renameIsNodeKind(const TLObject* object)
{
    const unsigned type = object->objectType();
    return type >= 1 && type <= 127;
}

// Nodes bring what depends on their text up to date after a rename and after its undo.
void renameUpdateNode(TLObject* object)
{
    if (!renameIsNodeKind(object))
        return;
    if (auto* node = dynamic_cast<TLNode*>(object))
        node->postRenameUpdate();
}

// Feature types of a main document are renamed through its feature-type manager.
RecordNodeMgr* renameRecordNodeMgr(TLDoc* doc)
{
    auto* main = dynamic_cast<TLMainDoc*>(doc);
    return main ? main->recordNodeMgr() : nullptr;
}

void renameFeatureType(TLDoc* doc, TLRecordNode* record, const QString& text, bool qualified)
{
    if (RecordNodeMgr* mgr = renameRecordNodeMgr(doc)) {
        mgr->renameNode(record, text, true, qualified);
        return;
    }
    const qsizetype dot = qualified ? text.indexOf(QLatin1Char('.')) : -1;
    record->setNameQualifier(dot >= 0 ? text.left(dot) : QString());
    record->setName(dot >= 0 ? text.mid(dot + 1) : text);
}
} // namespace

TLObjectRenameOperation::TLObjectRenameOperation(TLDoc* doc, unsigned long long id, const QString& newText,
                                                 bool qualified, bool description)
    : TLDocOperation<TLDoc>(doc),
      id_(id),
      newText_(newText),
      qualified_(qualified),
      description_(description)
{ }

QSizeF TLObjectRenameOperation::shownSize(const TLObject* object)
{
    TLEditorContext* context = TLEditorContext::of(object->document());
    TLCanvas* canvas = context ? context->currentCanvas() : nullptr;
    if (!canvas || canvas->document() != object->document() || !canvas->sceneController())
        return QSizeF();
    TLGraphicsItem* item = canvas->sceneController()->graphicsItemForID(object->id());
    if (!item || !item->topLevelCanvasItem())
        return QSizeF();
    return item->topLevelCanvasItem()->boundingRect().size();
}

void TLObjectRenameOperation::doOperation(TLDoc* doc)
{
    TLObject* object = doc->objectWithID(id_);
    if (!object)
        return;
    // A feature type's name goes through its dataset; its description is edited like any other.
    if (!description_ && object->objectType() == TLObjProps::RecordNode) {
        auto* record = static_cast<TLRecordNode*>(object);
        // A qualified name is kept whole ("<qualifier>.<name>") so that undo gives the qualifier back.
        oldQualified_ = !record->nameQualifier().isEmpty();
        oldText_ = oldQualified_ ? record->nameWithQualifier() : record->name();
        done_ = true;
        // The manager refuses a name the dataset has already (the step then fails as a whole).
        renameFeatureType(doc, record, newText_, qualified_);
        return;
    }
    if (!done_)
        oldText_ = description_ ? object->description() : object->name();
    done_ = true;
    bool resized = false;
    const bool node = renameIsNodeKind(object);
    if (node && object->sizePolicy() == TLObjProps::SizeToText) {
        const QSizeF shown = shownSize(object);
        if (shown.isValid()) {
            savedSize_ = object->storedSize();
            if (shown != object->size()) {
                object->setSize(shown);
                resized = true;
            }
        }
    } else if (object->sizePolicy() == TLObjProps::WidthResizable && TLSettingsMgr::defaultNodeSizeToTextSize()
               && !(object->objectType() & TLObjProps::Container)) {
        savedSize_ = object->storedSize();
        object->setSize(QSizeF(-1, -1)); // worked out again from the new text
    }
    if (!resized && newText_ == oldText_) {
        setNoOp(true);
        return;
    }
    if (description_)
        object->setDescription(newText_);
    else
        object->setName(newText_);
    renameUpdateNode(object);
}

void TLObjectRenameOperation::undoOperation(TLDoc* doc)
{
    TLObject* object = doc->objectWithID(id_);
    if (!object || !done_)
        return;
    if (!description_ && object->objectType() == TLObjProps::RecordNode) {
        renameFeatureType(doc, static_cast<TLRecordNode*>(object), oldText_, oldQualified_);
        return;
    }
    if (description_)
        object->setDescription(oldText_);
    else
        object->setName(oldText_);
    // A size the do changed comes back for a description as well as for a name.
    if (savedSize_.width() >= 0 && savedSize_.height() >= 0)
        object->setSize(savedSize_);
    renameUpdateNode(object);
}
