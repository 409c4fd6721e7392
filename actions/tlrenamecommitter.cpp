/*
 * Commits an edited text as a rename operation, in one of two ways. With an existing operation
 * set, the rename is carried out and attached to it; otherwise it is described and executed as a
 * step of its own. A missing canvas, document or object, or a read-only canvas, drops the text.
 */
#include "actions/tlrenamecommitter.h"

#include "canvas/tlcanvas.h"
#include "operations/tlobjectrenameoperation.h"
#include "wsmodel/tlobjprops.h"

#include <memory>

TLRenameCommitter::TLRenameCommitter(TLCanvas* canvas, TLObjProps* props, bool description, QObject* parent)
    : QObject(parent),
      canvas_(canvas),
      props_(props),
      description_(description)
{ }

void TLRenameCommitter::commitTextChange(const QString& text)
{
    TLDoc* doc = canvas_ ? canvas_->document() : nullptr;
    if (!doc || !props_ || canvas_->isReadOnly())
        return;
    auto op = std::make_unique<TLObjectRenameOperation>(doc, props_->objectID(), text, false, description_);
    if (existing_) {
        // The existing operation has already run, so the rename is carried out here before it is
        // handed over. Clearing the pointer afterwards makes the next commit a step of its own.
        op->doOperation();
        existing_->addExtraOperation(std::move(op));
        existing_ = nullptr;
        return;
    }
    const QString kind = props_->objectTypeDescription(TLObjProps::NoPreposition);
    op->setDescription(description_ ? tr("Edit %0 Description").replace(QLatin1String("%0"), kind)
                                    : tr("Rename %0").replace(QLatin1String("%0"), kind));
    op.release()->execute(false);
}

#include "moc_tlrenamecommitter.cpp"
