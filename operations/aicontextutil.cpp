/*
 * Both functions ask the canvas for what a container holds, filtered by the same set of kinds, and
 * resolve identifiers through the canvas's document. One works on identifiers and returns a new
 * set, the other widens a set of objects in place and adds links as a second pass.
 */
#include "operations/aicontextutil.h"

#include "canvas/tlcanvas.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlnode.h"
#include "wsmodel/tlobject.h"
#include "wsmodel/tlobjprops.h"

namespace ui::ai::util {

namespace {
// What a container contributes: loops, input/output nodes, feature types and transformers.
constexpr TLObjProps::ObjectTypes aicontextContentTypes()
{
    return TLObjProps::Loop | TLObjProps::SubDocumentIONode | TLObjProps::RecordNode | TLObjProps::Transformer;
}
} // namespace

QSet<unsigned long long> getValidAIContextIds(TLCanvas* canvas, const QSet<unsigned long long>& ids)
{
    QSet<unsigned long long> valid;
    TLDoc* doc = canvas ? canvas->document() : nullptr;
    if (!doc)
        return valid;
    const TLObjProps::ObjectTypes contents = aicontextContentTypes();
    for (unsigned long long id : ids) {
        const TLObject* object = doc->objectWithID(id);
        if (!object)
            continue;
        const unsigned type = object->objectType();
        // The kinds are compared as numbers, so this relies on the order of the enum values. A
        // container that is not a loop is replaced by its contents and its own identifier is left
        // out; a node both selected and held by a selected bookmark still appears once.
        if (type >= TLObjProps::Bookmark && type <= TLObjProps::Container && type != TLObjProps::Loop) {
            valid.unite(canvas->containerContentIds(id, contents));
        } else if (type == TLObjProps::Loop) {
            valid.insert(id);
            valid.unite(canvas->containerContentIds(id, contents));
        } else {
            valid.insert(id);
        }
    }
    return valid;
}

void expandObjectSetForAIContext(TLCanvas* canvas, QSet<TLObject*>& objects)
{
    TLDoc* doc = canvas ? canvas->document() : nullptr;
    if (!doc)
        return;
    // The contents are gathered apart and united after the loop, because inserting into the set
    // while iterating over it would invalidate the iteration.
    QSet<TLObject*> contents;
    for (TLObject* object : std::as_const(objects)) {
        if (!object)
            continue;
        const unsigned type = object->objectType();
        if (type < TLObjProps::Bookmark || type > TLObjProps::Container)
            continue;
        for (unsigned long long id : canvas->containerContentIds(object->id(), aicontextContentTypes()))
            if (TLObject* content = doc->objectWithID(id))
                contents.insert(content);
    }
    objects.unite(contents);
    // The identifiers are taken after the union, so held nodes count as link ends too. With a
    // bookmark that holds A and a separately selected B, a link from A to B joins the set.
    QSet<unsigned long long> ids;
    for (const TLObject* object : std::as_const(objects))
        if (object)
            ids.insert(object->id());
    for (TLFeatLink* link : doc->featureLinks()) {
        const TLFeatPort* from = link ? link->fromPort() : nullptr;
        const TLFeatPort* to = link ? link->toPort() : nullptr;
        const TLNode* source = from ? from->parentNode() : nullptr;
        const TLNode* destination = to ? to->parentNode() : nullptr;
        if (source && destination && ids.contains(source->id()) && ids.contains(destination->id()))
            objects.insert(link);
    }
}

} // namespace ui::ai::util
