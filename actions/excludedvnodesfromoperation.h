// Guards of the canvas object actions in data-virtualization workspaces: the feature types that are
// API endpoints refuse to be cut, copied, deleted, disabled or duplicated. The exclusion takes them
// out of an action's objects and tells the user which ones were left alone; the enabling rule turns
// an action off when every object it was built for refuses it.
#pragma once

#include "wsmodel/tlnode.h"

#include <QList>
#include <QSet>

class QAction;
class TLCanvas;

// Removes the endpoint feature types from `ids` (keeping the order of the rest) and shows one warning
// naming them; nothing happens outside a data-virtualization workspace.
void excludeDVNodesFromOperation(TLCanvas* canvas, QList<unsigned long long>& ids, TLNode::Operation operation);
void excludeDVNodesFromOperation(TLCanvas* canvas, QSet<unsigned long long>& ids, TLNode::Operation operation);

// Disables `action` when every one of `ids` is a feature type that refuses the operation; never
// enables it.
void enableDisableAction(const TLCanvas* canvas, const QList<unsigned long long>& ids, QAction* action,
                         TLNode::Operation operation);
