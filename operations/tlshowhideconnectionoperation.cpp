/*
 * Sets the hidden flag on the listed feature links and remembers their earlier flags by id for
 * undo.
 */
#include "operations/tlshowhideconnectionoperation.h"

#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeatlink.h"

TLShowHideConnectionOperation::TLShowHideConnectionOperation(TLDoc* doc, const QList<unsigned long long>& ids,
                                                             bool hide)
    : TLLocalDocOperation<TLDoc>(doc),
      ids_(ids),
      hide_(hide)
{ }

TLShowHideConnectionOperation::TLShowHideConnectionOperation(TLDoc* doc, unsigned long long id, bool hide)
    : TLShowHideConnectionOperation(doc, QList<unsigned long long>{id}, hide)
{ }

void TLShowHideConnectionOperation::doOperation(TLDoc* doc)
{
    bool changed = false;
    for (unsigned long long id : ids_) {
        auto* link = dynamic_cast<TLFeatLink*>(doc->objectWithID(id));
        if (!link)
            continue;
        // The first state seen is kept, so neither a redo nor an id listed twice can overwrite it
        // with the value this step has set.
        if (!old_.contains(id))
            old_.insert(id, link->isHidden());
        // The flag has to be compared before it is set, or no change would ever show.
        changed |= link->isHidden() != hide_;
        link->setHidden(hide_);
    }
    if (!changed && !isRedo())
        setNoOp(true);
}

void TLShowHideConnectionOperation::undoOperation(TLDoc* doc)
{
    for (auto it = old_.cbegin(); it != old_.cend(); ++it)
        if (auto* link = dynamic_cast<TLFeatLink*>(doc->objectWithID(it.key())))
            link->setHidden(it.value());
}

#include "moc_tlshowhideconnectionoperation.cpp"
