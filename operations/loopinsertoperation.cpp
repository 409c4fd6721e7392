/*
 * Creates the loop at the origin with the default size, lets applySize() size it, and returns it
 * to the container insertion it builds on; a loop that could not be added gives null.
 */
#include "operations/loopinsertoperation.h"

#include "wsmodel/tldoc.h"
#include "wsmodel/tlloopnode.h"

#include <QCoreApplication>

LoopInsertOperation::LoopInsertOperation(TLDoc* doc, const QList<unsigned long long>& contents, const QSizeF& size)
    : ContainerInsertOperation(doc, contents, size)
{ }

TLNode* LoopInsertOperation::addNode(TLDoc* doc, TLLayout*)
{
    TLLoopNode* loop = doc->addLoop(QStringLiteral("Loop"), QRectF(QPointF(), defaultSize()), addedId_);
    if (!loop)
        return nullptr;
    applySize(loop);
    setDescription(QCoreApplication::translate("LoopInsertOperation", "Insert Loop"));
    return loop;
}

#include "moc_loopinsertoperation.cpp"
