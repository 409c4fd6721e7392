/*
 * Offers a dataset's parameter dialog the attribute names that the main document's record node
 * manager finds for the dataset key.
 */
#include "document/tldatasetuicontext.h"

#include "uicore/naturalsort.h"
#include "wsmodel/recordnodemgr.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/zqwattributedef.h"

#include <algorithm>

// A null document is accepted: the base context then gets no parameter manager and the attribute
// list stays empty.
TLDatasetUIContext::TLDatasetUIContext(TLMainDoc* document, const QString& datasetKey, const QString& helpContext)
    : BasicTrellanUIContext(helpContext, document ? document->globalParameterManager() : nullptr), document_(document),
      datasetKey_(datasetKey)
{ }

QStringList TLDatasetUIContext::getAttributeList() const
{
    QStringList names;
    if (!document_ || !document_->recordNodeMgr())
        return names;
    for (const zqw::AttributeDef& attribute : document_->recordNodeMgr()->getAttributesForContext(datasetKey_))
        names.append(attribute.name);
    // Stable, so names the comparison treats as equal keep the manager's order.
    std::stable_sort(names.begin(), names.end(),
                     [](const QString& a, const QString& b) { return ui::core::naturalStringCompare(a, b); });
    return names;
}
