/*
 * Pairs up two lists of feature-type nodes, sorts each pair into the identical or the modified
 * list, and puts nodes without a partner into the deleted or the added one. All of this happens
 * inside the constructor; a finished object is only read. Small helpers first bring the two nodes
 * of a pair to comparable values, writing out a default or blanking a setting that does not apply,
 * and one routine then compares those values and notes the rows that differ. A part of the result
 * is stored only when it holds a difference, because its mere presence marks the pair as modified.
 */
#include "records.h"

#include "comparisonerror.h"

#include "params/modelform.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlrecordnode.h"

namespace ui::wksp::diff {

namespace {

const TLMainDoc* rcDoc(const TLRecordNode& node)
{
    return dynamic_cast<const TLMainDoc*>(node.document());
}

bool rcIsReader(const TLRecordNode& node)
{
    const TLMainDoc* doc = rcDoc(node);
    // The document's answer for the keyword decides. The node's own source flag serves only when
    // the node has no document or one that is not a TLMainDoc, since rcDoc returns null for both.
    return doc ? doc->isReader(node.keyword()) : node.isSourceNode();
}

QString rcKeywordDescription(const TLRecordNode& node)
{
    const TLMainDoc* doc = rcDoc(node);
    return doc ? doc->keywordDescription(node.keyword(), true, -1) : node.keyword();
}

QString rcMergeFilter(const TLRecordNode& node)
{
    // An empty filter of type 1 is compared as "*": an empty filter before and "*" after, both of
    // type 1, give no MergeFilter row. With any other type the empty text stays empty and does
    // differ from "*".
    if (node.mergeFilter().isEmpty() && node.mergeFilterType() == 1)
        return QStringLiteral("*");
    return node.mergeFilter();
}

std::optional<AttributeDefinition> rcAttributeDefinition(const TLRecordNode& node)
{
    if (rcIsReader(node))
        return std::nullopt;
    // With the dynamic schema on, a definition of 0 gives Automatic whatever the schema sources
    // are. Any other value gives Dynamic only if there is a schema source and the main document
    // supports fanout for the keyword; lacking either, the node counts as UserDefined.
    if (node.dynamicSchemaEnabled()) {
        if (node.attributeDefinition() == 0)
            return AttributeDefinition::Automatic;
        const TLMainDoc* doc = rcDoc(node);
        if (!node.schemaSources().isEmpty() && doc && doc->supportsFeatureTypeFanout(node.keyword()))
            return AttributeDefinition::Dynamic;
        return AttributeDefinition::UserDefined;
    }
    return node.attributeDefinition() != 0 ? AttributeDefinition::UserDefined : AttributeDefinition::Automatic;
}

std::optional<UserAttributesToRead> rcUserAttributesToRead(const TLRecordNode& node)
{
    // No value means that the choice does not apply to this node. compareProperties reports a
    // change only when both sides have a value, so a choice that applies on one side alone is
    // passed over.
    if (!rcIsReader(node) || !node.readerHonorsDeflineAttributes())
        return std::nullopt;
    return node.readSelectedAttributes() ? UserAttributesToRead::Selected : UserAttributesToRead::All;
}

template <typename T>
void rcRow(const T& before, const T& after, int row, QList<int>& changed)
{
    if (!(before == after))
        changed.append(row);
}

const TLFeatureType& rcFeatureType(const TLRecordNode& node);

// The feature type's name as the canvas shows it: the node's name and the name its feature port carries
// (the one the run reads and links attach to). The two are one name when renamed in the editor; a file
// edited by hand can tell them apart, and either one renamed is a renamed feature type.
std::pair<QString, QString> rcName(const TLRecordNode& node)
{
    // A node without a feature type gives an empty second name here, where rcFeatureType throws.
    const TLFeatureType* ft = node.recordFeatureType();
    return {node.nameWithoutQualifier(), ft ? ft->name() : QString()};
}

const TLFeatureType& rcFeatureType(const TLRecordNode& node)
{
    const TLFeatureType* ft = node.recordFeatureType();
    // This leaves through the Records constructor, so a single such node ends the whole comparison
    // and no partly filled Records remains.
    if (!ft)
        throw ComparisonError(node.document() ? node.document()->title() : QString(),
                              QStringLiteral("feature type \"%1\"").arg(node.name()),
                              QStringLiteral("the feature-type node has no feature type"));
    return *ft;
}

} // namespace

int ModifiedRecordProperties::count(TypeMask mask) const
{
    int n = 0;
    if (formatParameters)
        n += formatParameters->count(mask);
    if (attributes)
        n += attributes->count(mask);
    if (geometries)
        n += geometries->count(mask);
    // The mask filters the three parts above only; from here on each difference counts as one
    // under any mask. A changed enabled state, two rows in `changed` and an attribute definition
    // add 1 + 2 + 1 = 4.
    if (enabled)
        ++n;
    if (generalProperties) {
        n += int(generalProperties->changed.size());
        n += (generalProperties->attributeDefinition ? 1 : 0) + (generalProperties->userAttributesToRead ? 1 : 0)
            + (generalProperties->usesGeometryDefinition ? 1 : 0);
    }
    return n;
}

QString Records::schemaSourcesText(const TLRecordNode& node)
{
    const TLMainDoc* doc = rcDoc(node);
    const QStringList readers = doc ? doc->readers() : QStringList();
    const QList<QString> sources = node.schemaSources();
    QString text;
    // An empty source list on a dynamic node is written out as the first-feature entry followed by
    // all readers. With readers R1 and R2 it therefore compares equal to a list that names the
    // entry, R1 and R2 in that order.
    if (sources.isEmpty() && node.dynamicSchemaEnabled()) {
        text = kFTPSchemaFromFirstFeature + readers.join(QString());
        return text;
    }
    // Sources that are neither a reader of this document nor the first-feature entry are left out,
    // so a change in such an entry alone is no difference. The list order is kept, so reordered
    // sources do differ.
    for (const QString& s : sources)
        if (readers.contains(s) || s == kFTPSchemaFromFirstFeature)
            text += s;
    return text;
}

Records::Records(const QList<TLRecordNode*>& before, const QList<TLRecordNode*>& after)
{
    const KeyedMatch<TLRecordNode> match(before, after, persistentKeyText<TLRecordNode>,
                                         [](const TLRecordNode& r) { return r.name(); });
    for (const auto& [b, a] : match.pairs())
        compareProperties(*b, *a);
    match.appendDeleted(deleted_);
    match.appendAdded(added_);
}

void Records::compareProperties(const TLRecordNode& before, const TLRecordNode& after)
{
    ModifiedRecordProperties p;
    // When this holds, the forms are not compared at all and formatParameters stays unset.
    if (!ownersHoldSameParameters(before, after)) {
        auto parameters = Parameters<ModifiedParameterProperties>::compare(before.diffForm(), after.diffForm(), false,
                                                                           false, QString(), QString(), {}, {});
        // hasChanges() asks only whether a part is present, not what is in it. Storing an empty
        // comparison here, or for the attributes and geometries below, would turn an identical
        // pair into a modified one.
        if (parameters.changeCount() > 0)
            p.formatParameters = std::move(parameters);
    }

    const TLFeatureType& bft = rcFeatureType(before);
    const TLFeatureType& aft = rcFeatureType(after);
    Attributes attributes(bft, aft);
    if (attributes.count(kAllChanges) >= 1)
        p.attributes = std::move(attributes);
    Geometries geometries(bft, aft);
    if (geometries.count(kAllChanges) >= 1)
        p.geometries = std::move(geometries);
    if (before.isEnabled() != after.isEnabled())
        p.enabled = std::make_pair(before.isEnabled(), after.isEnabled());

    const bool br = rcIsReader(before), ar = rcIsReader(after);
    // Row numbers mean different things for the two kinds: 1 is Reader in one enum and
    // NameQualifier in the other. A pair with a reader on one side and a writer on the other
    // therefore gets no general properties.
    if (br == ar) {
        ModifiedRecordProperties::GeneralProperties g;
        g.kind = br ? 1 : 2;
        QList<int>& c = g.changed;
        if (br) {
            rcRow(rcName(before), rcName(after), int(ReaderGeneralProperty::FeatureTypeName), c);
            rcRow(rcKeywordDescription(before), rcKeywordDescription(after), int(ReaderGeneralProperty::Reader), c);
            rcRow(before.mergeFeatureType(), after.mergeFeatureType(), int(ReaderGeneralProperty::MergeFeatureType), c);
            rcRow(rcMergeFilter(before), rcMergeFilter(after), int(ReaderGeneralProperty::MergeFilter), c);
            rcRow(before.mergeFilterType(), after.mergeFilterType(), int(ReaderGeneralProperty::MergeFilterType), c);
            rcRow(before.mergeFilterCaseSensitive(), after.mergeFilterCaseSensitive(),
                  int(ReaderGeneralProperty::MergeFilterCaseSensitive), c);
            rcRow(before.nameQualifier(), after.nameQualifier(), int(ReaderGeneralProperty::DatabaseUserName), c);
        } else {
            const DynamicSchemaInfo bd = before.dynamicSchemaInfo(), ad = after.dynamicSchemaInfo();
            // A name counts only while its mode uses it; otherwise it reads as empty. If
            // geometry() goes from 0 to 1 and the name is "x" on both sides, "" is compared with
            // "x" and the Geometry row is reported; if the mode stays 0, a changed name is not.
            auto geometry = [](const DynamicSchemaInfo& d) { return d.geometry() == 1 ? d.geometryName() : QString(); };
            auto schema = [](const DynamicSchemaInfo& d) {
                return d.schemaDefinition() == 1 || d.schemaDefinition() == 2 ? d.schemaDefinitionName() : QString();
            };
            rcRow(rcName(before), rcName(after), int(WriterGeneralProperty::FeatureTypeName), c);
            rcRow(before.nameQualifier(), after.nameQualifier(), int(WriterGeneralProperty::NameQualifier), c);
            rcRow(rcKeywordDescription(before), rcKeywordDescription(after), int(WriterGeneralProperty::Writer), c);
            rcRow(geometry(bd), geometry(ad), int(WriterGeneralProperty::Geometry), c);
            rcRow(before.dynamicSchemaEnabled(), after.dynamicSchemaEnabled(),
                  int(WriterGeneralProperty::EnableDynamic), c);
            rcRow(schemaSourcesText(before), schemaSourcesText(after), int(WriterGeneralProperty::SchemaSources), c);
            rcRow(schema(bd), schema(ad), int(WriterGeneralProperty::SchemaDefName), c);
            rcRow(bd.getAttributesToRemove(), ad.getAttributesToRemove(),
                  int(WriterGeneralProperty::AttributesToRemove), c);
        }
        const auto bad = rcAttributeDefinition(before), aad = rcAttributeDefinition(after);
        // The list holds the before value first, then the after value. For two readers both are
        // empty and nothing is stored.
        if (bad && aad && *bad != *aad)
            g.attributeDefinition = QList<AttributeDefinition>{*bad, *aad};
        const auto bua = rcUserAttributesToRead(before), aua = rcUserAttributesToRead(after);
        if (bua && aua && *bua != *aua)
            g.userAttributesToRead = QList<UserAttributesToRead>{*bua, *aua};
        if (before.usesGeometryDefinition() != after.usesGeometryDefinition())
            g.usesGeometryDefinition =
                QList<std::optional<bool>>{before.usesGeometryDefinition(), after.usesGeometryDefinition()};
        if (g.hasChanges())
            p.generalProperties = std::move(g);
    }

    // Each matched pair ends up in exactly one of the two lists. The entries are made from
    // references to the nodes, so the documents must outlive this object.
    if (p.hasChanges())
        modified_.append({std::cref(before), std::cref(after), std::move(p)});
    else
        identical_.append({std::cref(before), std::cref(after)});
}

void getRecords(const TLMainDoc& document, QList<TLRecordNode*>& readers, QList<TLRecordNode*>& writers)
{
    // The node's own source flag decides here, not the keyword lookup of rcIsReader. Both lists
    // are appended to without being cleared first.
    for (TLRecordNode* node : document.recordNodes()) {
        if (node->isSourceNode())
            readers.append(node);
        else
            writers.append(node);
    }
}

} // namespace ui::wksp::diff
