/*
 * Keeps an index of a document's record nodes by dataset keyword, with each shelf holding its
 * nodes by id and by name, and answers name lookups and format attribute questions from it. The
 * filing recorded for a node holds the keyword and name it was indexed under, so it can be found
 * again after the node itself has changed. filed(), unfiled() and refiled() must therefore follow
 * a node's arrival, departure and changes, or lookups go stale. The renaming methods check names
 * against this index before they touch the node.
 */
#include "recordnodemgr.h"

#include "uicore/parsabletext.h"

#include "datasetmgr.h"
#include "tlmaindoc.h"
#include "tlmodelerror.h"
#include "tlrecordnode.h"
#include "tlattribute.h"
#include "tlfeaturetype.h"
#include "zqwattributedef.h"

#include "uicore/naturalsort.h"
#include "uicore/textutil.h"

#include <QtCore/QSet>

QList<TLRecordNode*> RecordNodeMgr::getList(const QString& keyword) const
{
    // An empty keyword asks for the nodes of every dataset, taken from the document and not from
    // the shelves.
    if (keyword.isEmpty())
        return doc_->recordNodes();
    QList<TLRecordNode*> result;
    const auto shelf = shelves_.constFind(keyword);
    if (shelf == shelves_.cend())
        return result;
    result.reserve(qsizetype(shelf->byId.size()));
    for (const auto& [id, node] : shelf->byId)
        result.append(node);
    return result;
}

void RecordNodeMgr::fileUnder(TLRecordNode* node, const Filing& filing)
{
    Shelf& shelf = shelves_[filing.keyword];
    // The end is only a hint that saves a search when ids arrive in rising order.
    shelf.byId.emplace_hint(shelf.byId.end(), node->id(), node);
    shelf.byName[filing.name].append(node);
    filings_.insert(node, filing);
}

void RecordNodeMgr::takeFrom(TLRecordNode* node, const Filing& filing)
{
    // Looks under the recorded keyword and name, not the node's present ones, which may already
    // differ.
    const auto shelf = shelves_.find(filing.keyword);
    if (shelf == shelves_.end())
        return;
    shelf->byId.erase(node->id());
    const auto named = shelf->byName.find(filing.name);
    if (named != shelf->byName.end()) {
        named->removeOne(node);
        if (named->isEmpty())
            shelf->byName.erase(named);
    }
    // An emptied shelf goes too, so keywords no longer in use do not pile up.
    if (shelf->byId.empty())
        shelves_.erase(shelf);
}

void RecordNodeMgr::filed(TLRecordNode* node)
{
    // Filing a node twice moves it, so its name list never holds it double.
    if (filings_.contains(node))
        unfiled(node);
    fileUnder(node, {node->keyword(), node->name()});
}

void RecordNodeMgr::unfiled(TLRecordNode* node)
{
    const auto filing = filings_.constFind(node);
    if (filing == filings_.cend())
        return;
    // takeFrom() reads the filing through a reference into filings_, so the entry may be erased
    // only afterwards.
    takeFrom(node, *filing);
    filings_.erase(filing);
}

void RecordNodeMgr::refiled(TLRecordNode* node)
{
    const auto filing = filings_.constFind(node);
    // A node that was never filed stays unfiled, and a change that leaves keyword and name alone
    // costs nothing.
    if (filing == filings_.cend() || (filing->keyword == node->keyword() && filing->name == node->name()))
        return;
    takeFrom(node, *filing);
    fileUnder(node, {node->keyword(), node->name()});
}

void RecordNodeMgr::unfileAll()
{
    shelves_.clear();
    filings_.clear();
}

bool RecordNodeMgr::isFormatAttribute(const QString& keyword, const QString& name) const
{
    const DatasetMgr* dataset = doc_ ? doc_->datasetMgr(keyword) : nullptr;
    if (!dataset || name.isEmpty())
        return false;
    // The format prefix is the lower-cased format name with an underscore: a format named ABC
    // gives "abc_".
    if (name.startsWith(QLatin1String("zyv_")) || name.startsWith(dataset->getFormatName().toLower() + QLatin1Char('_')))
        return true;
    const QString exposed =
        dataset->getParameterValue(dataset->getKeywordSpecificParameterName(QStringLiteral("EXPOSE_FORMAT_ATTRS")), 2);
    // List entries must match the whole name, unlike the prefixes above.
    return exposed.split(QLatin1Char(' '), Qt::SkipEmptyParts).contains(name)
        || getFormatAttributeList(keyword).contains(name);
}

void RecordNodeMgr::setFormatAttributeList(const QString& keyword, const QStringList& names)
{
    if (doc_)
        if (DatasetMgr* dataset = doc_->datasetMgr(keyword))
            dataset->setFormatRule(QStringLiteral("EXPOSABLE_ATTRS"),
                                   ui::core::zyvParsableTextEncodedJoin(names, QStringLiteral(" ")));
}

QStringList RecordNodeMgr::getFormatAttributeList(const QString& keyword) const
{
    return doc_ ? doc_->formatRuleList(keyword, QStringLiteral("EXPOSABLE_ATTRS")) : QStringList();
}

TLRecordNode* RecordNodeMgr::findNode(const QString& keyword, const QString& name) const
{
    // The first in id order of those that share the name (in the list of every dataset when the
    // keyword is empty).
    TLRecordNode* found = nullptr;
    // found is shared between the calls, so with several shelves the lowest id of all of them
    // wins.
    const auto look = [&](const Shelf& shelf) {
        for (TLRecordNode* n : shelf.byName.value(name))
            if (!found || n->id() < found->id())
                found = n;
    };
    if (keyword.isEmpty()) {
        for (const Shelf& shelf : shelves_)
            look(shelf);
    } else if (const auto shelf = shelves_.constFind(keyword); shelf != shelves_.cend()) {
        look(*shelf);
    }
    return found;
}

QHash<QString, TLRecordNode*> RecordNodeMgr::getUniqueNameDict(const QString& keyword) const
{
    QHash<QString, TLRecordNode*> result;
    // When names repeat, the last node in the list stays in the result, whereas findNode() gives
    // the one with the lowest id.
    for (TLRecordNode* n : getList(keyword))
        result.insert(n->name(), n);
    return result;
}

QHash<QString, TLRecordNode*> RecordNodeMgr::getUniqueNameDict(bool sources, bool destinations) const
{
    QList<TLRecordNode*> taken;
    QHash<QString, int> uses;
    // The first flag admits source nodes and the second all others. Names are counted over the
    // admitted nodes only, so a source and a destination sharing a name clash only when both flags
    // are set.
    for (TLRecordNode* n : getList())
        if (n->isSourceNode() ? sources : destinations) {
            taken.append(n);
            ++uses[n->name()];
        }
    QHash<QString, TLRecordNode*> result;
    // Counting had to finish first, so that every node of a shared name gets its qualifier: two
    // nodes named "roads" both appear qualified, a lone "rivers" plain.
    for (TLRecordNode* n : std::as_const(taken))
        result.insert(uses.value(n->name()) > 1 ? n->nameWithQualifier() : n->name(), n);
    return result;
}

QString RecordNodeMgr::uniqueName(const QString& keyword, const QString& base) const
{
    // A name is taken when findNode() finds it, so an empty keyword asks for one unused in every
    // dataset.
    return ui::core::findNewName(base.isEmpty() ? QStringLiteral("FeatureType") : base,
                                 [this, &keyword](const QString& name) { return findNode(keyword, name) != nullptr; });
}

void RecordNodeMgr::renameNode(TLRecordNode* node, const QString& name)
{
    if (!node)
        return;
    TLRecordNode* other = findNode(node->keyword(), name);
    // Finding the node itself is no clash, so giving it the name it already has passes.
    if (other && other != node)
        throw TLModelError(QStringLiteral("The feature type \"%1\" already exists.").arg(name));
    node->setName(name);
}

void RecordNodeMgr::renameNode(TLRecordNode* node, const QString& text, bool checkUnique, bool qualified)
{
    if (!node)
        return;
    QString qualifier;
    QString name = text;
    if (qualified) {
        // Only the first dot divides: "a.b.c" gives the qualifier "a" and the name "b.c". Without
        // a dot, the qualifier stays empty and the whole text is the name.
        const qsizetype dot = text.indexOf(QLatin1Char('.'));
        if (dot >= 0) {
            qualifier = text.left(dot);
            name = text.mid(dot + 1);
        }
    }
    if (checkUnique) {
        // The check compares names without the qualifier and comes before both setters, so a
        // refused rename leaves the node as it was.
        TLRecordNode* other = findNode(node->keyword(), name);
        if (other && other != node)
            throw TLModelError(QStringLiteral("The feature type \"%1\" already exists.").arg(name));
    }
    node->setNameQualifier(qualifier);
    node->setName(name);
}

void RecordNodeMgr::changeNodeKeyword(TLRecordNode* node, const QString& keyword)
{
    if (!node)
        return;
    // Checked first, so that an unknown keyword throws with the node unchanged.
    if (!doc_->datasetMgr(keyword))
        throw TLModelError(QStringLiteral("There is no dataset \"%1\".").arg(keyword));
    node->setKeyword(keyword);
}

void RecordNodeMgr::sortRecordNodeList(QList<TLRecordNode*>& nodes)
{
    // The stable sort leaves nodes that compare equal in the order they came in.
    std::stable_sort(nodes.begin(), nodes.end(), [](const TLRecordNode* a, const TLRecordNode* b) {
        return ui::core::naturalStringCompare(a->name(), b->name());
    });
}

QList<zqw::AttributeDef> RecordNodeMgr::getAttributesForContext(const QString& keyword) const
{
    QList<zqw::AttributeDef> result;
    // getList() would take an empty keyword to mean every dataset; here it gives no attributes.
    if (keyword.isEmpty())
        return result;
    QSet<QString> seen;
    for (const TLRecordNode* node : getList(keyword))
        for (const TLFeatureType* featureType : node->featureTypes())
            for (const TLAttribute* attribute : featureType->attributes())
                if (!seen.contains(attribute->attributeDef().name)) {
                    seen.insert(attribute->attributeDef().name);
                    result.append(attribute->attributeDef());
                }
    return result;
}

QSet<QString> RecordNodeMgr::getFormatAttributes(const QString& keyword) const
{
    QSet<QString> names;
    const DatasetMgr* dataset = doc_ ? doc_->datasetMgr(keyword) : nullptr;
    if (!dataset)
        return names;
    // Gathers as a set what isFormatAttribute() tests for one name, so a change to the rules
    // belongs in both.
    const QString formatPrefix = dataset->getFormatName().toLower() + QLatin1Char('_');
    for (const zqw::AttributeDef& attribute : getAttributesForContext(keyword))
        if (attribute.name.startsWith(QLatin1String("zyv_")) || attribute.name.startsWith(formatPrefix))
            names.insert(attribute.name);
    const QString exposed =
        dataset->getParameterValue(dataset->getKeywordSpecificParameterName(QStringLiteral("EXPOSE_FORMAT_ATTRS")), 2);
    // Names from the two lists are added even when no node carries such an attribute, whereas the
    // prefixes only pick among attributes the nodes have.
    for (const QString& name : exposed.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        names.insert(name);
    for (const QString& name : getFormatAttributeList(keyword))
        names.insert(name);
    return names;
}

void RecordNodeMgr::updateNode(TLRecordNode* node)
{
    // Changes nothing on the node itself; it only announces a change of its properties.
    if (node)
        node->notifyOfChange(TLObjProps::PropertiesModified);
}
