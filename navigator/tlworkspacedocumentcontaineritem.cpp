/*
 * Shows a bookmark or loop with the objects it directly holds as child rows. The constructor
 * filters the contained objects, sorts them by kind into info_ and orders each kind;
 * buildChildItems later makes the rows from those lists. Since nested bookmarks and loops become
 * container rows themselves, the tree goes as deep as the nesting. The lists hold plain node
 * pointers from construction time, so the nodes have to live until the rows are built.
 */
#include "tlworkspacedocumentcontaineritem.h"

#include "tlnaturalsortobjects.h"
#include "tlsuperdocview.h"
#include "tlworkspacedocumentannotationitem.h"
#include "tlworkspacedocumentbookmarkitem.h"
#include "tlworkspacedocumentionodeitem.h"
#include "tlworkspacedocumentloopitem.h"
#include "tlworkspacedocumentrecorditem.h"
#include "tlworkspacedocumenttransformeritem.h"

#include "canvas/tlcanvas.h"
#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"
#include "wsmodel/tlbookmarknode.h"
#include "wsmodel/tlcommentnode.h"
#include "wsmodel/tlcontainernode.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlloopnode.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsubdocionode.h"
#include "wsmodel/tltransformernode.h"

#include <QMenu>

TLWorkspaceDocumentContainerItem::TLWorkspaceDocumentContainerItem(TLDoc& doc, TLContainerNode* node,
                                                                   TLWorkspaceDocumentItem* parent)
    : TLWorkspaceDocumentItem(parent),
      doc_(&doc),
      text_(node->name()),
      id_(node->id())
{
    // Anything but a bookmark gets the loop icon.
    const bool bookmark = node->objectType() == TLObjProps::Bookmark;
    const QString path = QString::fromLatin1(bookmark ? qzyvres::Icon::kGenericBookmark : qzyvres::Icon::kLoopNavigator);
    icon_ = node->isEnabled() ? QZYVResourceManager::getResourceIcon(path)
                              : QZYVResourceManager::getDisabledResourceIcon(path);
    // This uses doc_ to look up nodes, so it has to run after the initialiser list has set it.
    collectAndCategorizeObjects(node);
}

// Leaves the objects that belong directly to this container. If it holds bookmark B and
// transformer T, and B also holds T, T is removed here and appears only under B.
QSet<TLObject*> TLWorkspaceDocumentContainerItem::filterContainerObjects(TLContainerNode* container)
{
    const QList<TLObject*> contained = container->containedObjects();
    QSet<TLObject*> result(contained.cbegin(), contained.cend());
    // The loop runs over the list while the removals go to the set, so removing is harmless to the
    // iteration and the order of the objects does not matter.
    for (TLObject* o : contained) {
        const unsigned type = unsigned(o->objectType());
        if (type == TLObjProps::Bookmark || type == TLObjProps::Loop || type == 3)
            if (auto* nested = dynamic_cast<TLContainerNode*>(o))
                for (TLObject* inner : nested->containedObjects())
                    result.remove(inner);
        // Drops objects whose type has none of the bits in 0x7b within its low byte: types 0 and 4
        // go, while 8 and 12 stay because bit 8 is in the mask.
        if (!((type & 0xff) & 0x7b))
            result.remove(o);
    }
    return result;
}

void TLWorkspaceDocumentContainerItem::collectAndCategorizeObjects(TLContainerNode* container)
{
    TLWorkspaceDocumentContainerChildInfo info;
    for (TLObject* o : filterContainerObjects(container)) {
        // Objects the document does not know as nodes get no row.
        TLNode* node = doc_->nodeWithID(o->id());
        if (!node)
            continue;
        const unsigned type = unsigned(node->objectType());
        // Matches types made up only of the bits 4 and 8, so 4, 8 or 12. As that is a range of
        // values, the cast is checked, whereas the branches below rely on one exact type for their
        // static_cast. A type that fits no branch is left out.
        if (type != 0 && !(type & ~0xcu)) {
            if (auto* c = dynamic_cast<TLCommentNode*>(node))
                info.annotations.append(c);
        } else if (type == TLObjProps::RecordNode) {
            info.featureTypes.append(static_cast<TLRecordNode*>(node));
        } else if (type == TLObjProps::SubDocumentIONode) {
            info.ioNodes.append(static_cast<TLSubDocIONode*>(node));
        } else if (type == TLObjProps::Transformer) {
            info.transformers.append(static_cast<TLTransformerNode*>(node));
        } else if (type == TLObjProps::Bookmark) {
            info.bookmarks.append(static_cast<TLBookmarkNode*>(node));
        } else if (type == TLObjProps::Loop) {
            info.loops.append(static_cast<TLLoopNode*>(node));
        }
    }
    // The set above has no defined order, so without sorting the rows could change places from one
    // build to the next.
    TLNaturalSortObjects(info.annotations);
    TLNaturalSortObjects(info.featureTypes);
    TLNaturalSortObjects(info.ioNodes);
    TLNaturalSortObjects(info.transformers);
    TLNaturalSortObjects(info.bookmarks);
    TLNaturalSortObjects(info.loops);
    info_ = info;
}

// The order of these loops is the order of the groups on screen: bookmarks, annotations, feature
// types, IO nodes, transformers, loops.
void TLWorkspaceDocumentContainerItem::buildChildItems()
{
    for (TLBookmarkNode* n : std::as_const(info_.bookmarks))
        appendChild(std::make_unique<TLWorkspaceDocumentBookmarkItem>(*doc_, n, this));
    for (TLCommentNode* n : std::as_const(info_.annotations))
        appendChild(std::make_unique<TLWorkspaceDocumentAnnotationItem>(n, this));
    for (TLRecordNode* n : std::as_const(info_.featureTypes))
        appendChild(std::make_unique<TLWorkspaceDocumentRecordItem>(n, this));
    for (TLSubDocIONode* n : std::as_const(info_.ioNodes))
        appendChild(std::make_unique<TLWorkspaceDocumentIONodeItem>(n, this));
    for (TLTransformerNode* n : std::as_const(info_.transformers))
        appendChild(std::make_unique<TLWorkspaceDocumentTransformerItem>(n, this));
    for (TLLoopNode* n : std::as_const(info_.loops))
        appendChild(std::make_unique<TLWorkspaceDocumentLoopItem>(*doc_, n, this));
}

// The menu comes from the current canvas, looked up by this object's id, and the caller takes
// ownership. Without a view or canvas the result is null, which overriding classes have to check
// before adding actions.
std::unique_ptr<QMenu> TLWorkspaceDocumentContainerItem::contextMenu()
{
    TLSuperDocView* view = superView();
    TLCanvas* canvas = view ? view->currentCanvas() : nullptr;
    if (!canvas)
        return nullptr;
    return std::unique_ptr<QMenu>(canvas->createObjectMenu(id_));
}
