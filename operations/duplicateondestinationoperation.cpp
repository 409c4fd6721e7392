/*
 * Supplies the node for the base class's insert step. The document and both ends are checked
 * first, then the copy is created, filled with attributes and geometries, positioned, and given
 * its link. Placement and link start from the same feeding port, and a null result means that no
 * copy was made.
 */
#include "operations/duplicateondestinationoperation.h"

#include "operations/quickconnectoperation.h"

#include "canvas/tlcanvaslayout.h"
#include "wsmodel/recordnodemgr.h"
#include "wsmodel/tlattribute.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tllayout.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlobjprops.h"
#include "wsmodel/tlrecordnode.h"

#include <memory>

DuplicateOnDestinationOperation::DuplicateOnDestinationOperation(TLDoc* doc, unsigned long long sourceFeatureType,
                                                                 const QString& destinationKeyword,
                                                                 const QString& newName, unsigned long long sourcePort)
    : NodeInsertOperation(doc), source_(sourceFeatureType), sourcePort_(sourcePort), destination_(destinationKeyword),
      newName_(newName)
{
}

DuplicateOnDestinationOperation::~DuplicateOnDestinationOperation() = default;

TLNode* DuplicateOnDestinationOperation::addNode(TLDoc* doc, TLLayout* layout)
{
    auto* main = dynamic_cast<TLMainDoc*>(doc);
    // These checks come before anything is created, so a refused step leaves the document
    // unchanged.
    if (!main || !main->datasetMgr(destination_) || main->isReader(destination_))
        return nullptr;
    auto* source = dynamic_cast<TLRecordNode*>(doc->nodeWithID(source_));
    if (!source)
        return nullptr;
    // The copy: the source's name (or the one given, made a valid name) and attributes, in the writer.
    RecordNodeMgr* records = main->recordNodeMgr();
    QString name = newName_.isEmpty() ? source->name() : newName_;
    // A name like "roads/main" becomes "roads_main". This happens before uniqueName, so that
    // uniqueness is judged on the final spelling.
    name.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    name = records->uniqueName(destination_, name);
    // A non-zero addedId_ is handed on so that a redo recreates the copy under the id it had.
    TLRecordNode* copy = main->addFeatureType(destination_, name, source->location() + QPointF(400, 0), addedId_ ? addedId_ : TLObject::INVALID_ID);
    if (!copy)
        return nullptr;
    for (const TLAttribute* attribute : source->recordFeatureType()->attributes())
        copy->recordFeatureType()->addAttribute(attribute->attributeDef());
    copy->setGeometries(source->geometries());

    // Fed from the given port when it is one, else from the source's own output.
    TLFeatPort* port = dynamic_cast<TLFeatPort*>(doc->objectWithID(sourcePort_));
    if (!port && !source->outputs().isEmpty())
        port = source->outputs().first();
    // Without a port, or with one that has no parent node, the copy is placed beside the source
    // itself.
    const unsigned long long parent = port && port->parentNode() ? port->parentNode()->id() : source_;
    if (layout) {
        layout->layoutObject(copy->id(), layout->createRule<TLLayout::Placement, unsigned long long>(
                                             TLLayout::PlacementRule, TLLayout::RightOf, parent));
        if (TLLayout::Rule* align = layout->createRule<TLLayout::Alignment, TLLayout::Margin>(
                TLLayout::AlignmentRule, TLLayout::Alignment1, TLLayout::MarginRight)) {
            align->checkCollisions = true;
            layout->layoutObject(copy->id(), align);
        }
    } else if (TLObject* feeder = doc->objectWithID(parent)) {
        // Replaces the position given at creation, which was relative to the source: a feeder at
        // (100, 50) puts the copy at (500, 50).
        copy->setLocation(feeder->location() + QPointF(400, 0));
    }
    // Reached only once a copy exists; nodePlaced() reports it to the base class.
    placed_ = true;
    // Added to this step as an extra operation, so the link is undone together with the copy.
    if (autoConnect_ && port && !copy->inputs().isEmpty())
        addExtraOperation(std::make_unique<QuickConnectOperation>(doc, port, copy->inputs().first()));
    return copy;
}

#include "moc_duplicateondestinationoperation.cpp"
