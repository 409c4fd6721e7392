/*
 * Wraps the base insertion for a single target and then settles the new node's name and the undo
 * text. Both the object's name and the caller's undo text are read before the base call, which may
 * alter the document.
 */
#include "operations/connecttransformeroperation.h"

#include "wsmodel/tldoc.h"
#include "wsmodel/tlnode.h"

#include <QCoreApplication>

ConnectTransformerOperation::ConnectTransformerOperation(TLDoc* doc, const QString& name, bool embedded,
                                                         unsigned long long objectId, ConnectType connectType,
                                                         const QString& text, const QPointF& linkPoint)
    : TransformerInsertOperation(doc, name, embedded, kNewestVersion, {objectId}, TLLayout::NoPlacement, true, false,
                                 linkPoint),
      objectId_(objectId),
      text_(text)
{
    setConnectType(connectType);
}

TLNode* ConnectTransformerOperation::addNode(TLDoc* doc, TLLayout* layout)
{
    TLObject* object = doc->objectWithID(objectId_);
    // Checked before anything is inserted, so a missing target leaves the document as it was.
    if (!object)
        return nullptr;
    const QString objectName = object->name();
    const bool link = (unsigned(object->objectType()) & (TLObjProps::FeatureLink | TLObjProps::AttributeLink)) != 0;
    // An undo text the caller gave before executing stays.
    const QString given = description();
    TLNode* node = TransformerInsertOperation::addNode(doc, layout);
    if (!node)
        return nullptr;
    // The given text wins, then the object's name. For a link, or an object without a name, the
    // node keeps the name the insertion gave it.
    if (!text_.isEmpty())
        node->setName(text_);
    else if (!link && !objectName.isEmpty())
        node->setName(objectName);
    // Comes after the naming, because the default text quotes the node's final name.
    if (!given.isEmpty())
        setDescription(given);
    else
        setDescription(QCoreApplication::translate("TransformerInsertOperation", "Insert '%1'")
                           .arg(text_.isEmpty() ? node->name() : text_));
    return node;
}

#include "moc_connecttransformeroperation.cpp"
