#include "actions/nodetogglecollapseaction.h"

#include "canvas/tlcanvas.h"
#include "log/zyvnotbuilt.h"
#include "operations/nodeexpandcollapseoperation.h"
#include "wsmodel/tlcontainernode.h"
#include "wsmodel/tldoc.h"

NodeToggleCollapseAction::NodeToggleCollapseAction(TLCanvas* canvas, unsigned long long objectId, QObject* parent)
    : QZYVAbstractToggledAction(QStringLiteral("ToggleCollapse"), parent),
      canvas_(canvas),
      objectId_(objectId)
{
    setEnabled(canvas && !canvas->isReadOnly());
}

void NodeToggleCollapseAction::onToggled(bool collapse)
{
    if (!canvas_ || canvas_->isReadOnly())
        return;
    TLDoc* doc = canvas_->document();
    TLObject* object = doc ? doc->objectWithID(objectId_) : nullptr;
    if (!object)
        return;
    if (collapse && dynamic_cast<TLContainerNode*>(object)) {
        // Objects shared with containers that are not wholly inside this one block the collapse.
        ZYV_NOT_BUILT("NodeToggleCollapseAction: the check for objects shared with other containers");
    }
    auto* op = new NodeExpandCollapseOperation(doc, objectId_, collapse, false);
    op->setDescription(collapse ? tr("Collapse Node") : tr("Expand Node"));
    op->execute(false);
}

#include "moc_nodetogglecollapseaction.cpp"
