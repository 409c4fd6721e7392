/*
 * Renames a loop and writes its parameters from values gathered in the constructor; do and undo
 * only replay them, so changes made to the loop between building and doing are not remembered.
 */
#include "operations/loopsetpropertiesoperation.h"

#include "wsmodel/tldoc.h"

LoopSetPropertiesOperation::LoopSetPropertiesOperation(TLDoc* doc, TLLoopNode* loop, const QString& name,
                                                       const QHash<QString, QString>& values)
    : NodeOperation<TLLoopNode>(doc, loop),
      newValues_(values)
{
    if (!loop) {
        // Without a loop nothing is read, and the step is marked a no-op.
        setNoOp(true);
        return;
    }
    oldName_ = loop->name();
    // The loop's own name does not count as taken.
    newName_ = name == oldName_ ? name : doc->uniqueContainerName(name);
    for (const QString& parameter : loop->getParameters())
        oldValues_.insert(parameter, loop->getParameterValue(parameter, TLParameterOwner::kUnpackRaw));
    // Names the loop does not hold yet are missing from oldValues_, so undo could not reset them;
    // they are listed here to be removed.
    for (auto it = newValues_.cbegin(); it != newValues_.cend(); ++it)
        if (!loop->hasParameter(it.key()))
            added_.append(it.key());
}

void LoopSetPropertiesOperation::doOperation(TLLoopNode* loop)
{
    loop->setName(newName_);
    for (auto it = newValues_.cbegin(); it != newValues_.cend(); ++it)
        loop->setParameterValue(it.key(), it.value(), true);
}

void LoopSetPropertiesOperation::undoOperation(TLLoopNode* loop)
{
    loop->setName(oldName_);
    for (auto it = oldValues_.cbegin(); it != oldValues_.cend(); ++it)
        loop->setParameterValue(it.key(), it.value(), true);
    for (const QString& name : std::as_const(added_))
        loop->removeParameter(name);
}

#include "moc_loopsetpropertiesoperation.cpp"
