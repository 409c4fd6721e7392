/*
 * Fills and sizes a container that a subclass creates. The listed ids are checked only once the
 * node is in a document, so nodes deleted since the step was made drop out.
 */
#include "operations/containerinsertoperation.h"

#include "wsmodel/tlcontainernode.h"
#include "wsmodel/tldoc.h"

ContainerInsertOperation::ContainerInsertOperation(TLDoc* doc, const QList<unsigned long long>& contents,
                                                   const QSizeF& size)
    : NodeInsertOperation(doc),
      contents_(contents),
      size_(size)
{ }

void ContainerInsertOperation::postNodeInitialize(TLNode* node)
{
    auto* container = dynamic_cast<TLContainerNode*>(node);
    if (!container || !node->document())
        return;
    QList<unsigned long long> inside;
    // The container's own id is left out, so that it never holds itself.
    for (unsigned long long id : std::as_const(contents_))
        if (node->document()->nodeWithID(id) && id != node->id())
            inside.append(id);
    if (!inside.isEmpty())
        container->addToContents(inside);
}

void ContainerInsertOperation::applySize(TLNode* node) const
{
    // A zero or negative side leaves the size untouched.
    if (size_.width() > 0 && size_.height() > 0)
        node->setSize(size_);
}

#include "moc_containerinsertoperation.cpp"
