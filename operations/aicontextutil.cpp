#include "operations/aicontextutil.h"

#include "canvas/tlcanvas.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlobject.h"
#include "wsmodel/tlobjprops.h"

namespace ui::ai::util {

QSet<unsigned long long> getValidAIContextIds(TLCanvas* canvas, const QSet<unsigned long long>& ids)
{
    QSet<unsigned long long> valid;
    TLDoc* doc = canvas ? canvas->document() : nullptr;
    if (!doc)
        return valid;
    // What a container contributes: loops, input/output nodes, feature types and transformers.
    const TLObjProps::ObjectTypes contents = TLObjProps::Loop | TLObjProps::SubDocumentIONode
        | TLObjProps::RecordNode | TLObjProps::Transformer;
    for (unsigned long long id : ids) {
        const TLObject* object = doc->objectWithID(id);
        if (!object)
            continue;
        const unsigned type = object->objectType();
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

} // namespace ui::ai::util
