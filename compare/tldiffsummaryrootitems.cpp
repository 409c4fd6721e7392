/*
 * Builds the upper levels of the change-summary tree from a finished document comparison. The
 * combined root creates four change roots, and each root visits the comparison, picks the main or
 * the sub document layout, and appends one container per component kind. Small templates choose
 * the member list and the leaf class from the root's change type, so the layouts themselves hardly
 * mention it. The order of the append calls is the order of the children. The group items at the
 * end are independent of that construction and only format the counts they are given.
 */
#include "compare/tldiffsummaryrootitems.h"

#include "compare/tldiffsummarykinditems.h"
#include "compare/tldiffsummaryparameteritems.h"

namespace diff = ui::wksp::diff;

namespace {

// The caller names only the leaf class; the list type is deduced, because added, modified and
// identical members can come as different list types.
template <class Leaf, class List>
std::unique_ptr<TLDiffSummaryItem> diffKindContainer(const QString& name, const List& list, bool reader,
                                                     TLDiffSummaryItem* parent)
{
    return std::make_unique<TLDiffSummaryKindContainer<Leaf, List>>(name, list, reader, parent);
}

// One kind container of the change type: the add-delete leaf for added and deleted members, the
// modified leaf for modified ones, the identical leaf for identical ones (which has no name).
template <class AddDelete, class Identical, class ModifiedLeaf, class Set>
std::unique_ptr<TLDiffSummaryItem> diffKindFor(TLDiffSummaryItem::ChangeType type, const QString& name, const Set& set,
                                               bool reader, TLDiffSummaryItem* parent)
{
    switch (type) {
    case TLDiffSummaryItem::Added:
        return diffKindContainer<AddDelete>(name, set.added(), reader, parent);
    case TLDiffSummaryItem::Deleted:
        return diffKindContainer<AddDelete>(name, set.deleted(), reader, parent);
    case TLDiffSummaryItem::Modified:
        return diffKindContainer<ModifiedLeaf>(name, set.modified(), reader, parent);
    // Identical shares the default branch, so any value other than Added, Deleted or Modified
    // would also read the identical list.
    default:
        return diffKindContainer<Identical>(QString(), set.identical(), reader, parent);
    }
}

// Here the default branch means Modified, not Identical as in diffKindFor. Callers must therefore
// leave out identical roots, as buildMain and buildSub do with their `identical` test.
template <class M>
std::unique_ptr<TLDiffSummaryItem> diffParametersFor(TLDiffSummaryItem::ChangeType type,
                                                     TLDiffSummaryItem::RegularParamType paramType,
                                                     const diff::Parameters<M>& set, TLDiffSummaryItem* parent)
{
    switch (type) {
    case TLDiffSummaryItem::Added:
        return std::make_unique<TLDiffSummaryAddedParametersItem>(paramType, set.added(), parent);
    case TLDiffSummaryItem::Deleted:
        return std::make_unique<TLDiffSummaryDeletedParametersItem>(paramType, set.deleted(), parent);
    default:
        // The choice is made at compile time because the two item classes take different modified
        // lists and only one of them takes `paramType`; a plain `if` would have to compile both
        // calls for every M.
        if constexpr (std::is_same_v<M, diff::ModifiedUserParameterProperties>)
            return std::make_unique<TLDiffSummaryModifiedUserParametersItem>(set.modified(), parent);
        else
            return std::make_unique<TLDiffSummaryModifiedParametersItem>(paramType, set.modified(), parent);
    }
}

} // namespace

// `type_` is set in the initializer list because the build functions called from the body read it
// for each container they append.
TLDiffSummaryChangeRootItem::TLDiffSummaryChangeRootItem(ChangeType type, const diff::DocumentDiff& documentDiff,
                                                         TLDiffSummaryItem* parent)
    : TLDiffSummaryItem(parent), type_(type)
{
    std::visit(
        [this](const auto& ref) {
            using D = std::decay_t<decltype(ref.get())>;
            // The decayed type is compared so that const and reference do not spoil the match. The
            // test must be constexpr, since buildMain cannot take a sub document, nor buildSub a
            // main one.
            if constexpr (std::is_same_v<D, diff::MainDocument>)
                buildMain(ref.get());
            else
                buildSub(ref.get());
        },
        documentDiff);
}

template <class Diff>
void TLDiffSummaryChangeRootItem::appendJunctionsAndLinks(const Diff& d)
{
    appendChild(diffKindFor<TLDiffSummaryAddDeleteJunctionItem, TLDiffSummaryIdenticalJunctionItem,
                            TLDiffSummaryModifiedJunctionItem>(type_, tr("Junctions"), d.junctions(), false, this));
    appendChild(diffKindFor<TLDiffSummaryAddDeleteLinkItem, TLDiffSummaryIdenticalLinkItem,
                            TLDiffSummaryModifiedLinkItem>(type_, tr("Connections"), d.links(), false, this));
}

template <class Diff>
void TLDiffSummaryChangeRootItem::appendTransformers(const Diff& d)
{
    appendChild(diffKindFor<TLDiffSummaryAddDeleteTransformerItem, TLDiffSummaryIdenticalTransformerItem,
                            TLDiffSummaryModifiedTransformerItem>(type_, tr("Transformers"), d.transformers(), false,
                                                                  this));
}

template <class Diff>
void TLDiffSummaryChangeRootItem::appendLoops(const Diff& d)
{
    appendChild(diffKindFor<TLDiffSummaryAddDeleteLoopNodeItem, TLDiffSummaryIdenticalLoopNodeItem,
                            TLDiffSummaryModifiedLoopNodeItem>(type_, tr("Loops"), d.loopNodes(), false, this));
}

void TLDiffSummaryChangeRootItem::appendFeatureTypesAndDatasets(const diff::Records& records,
                                                                const diff::Datasets& datasets, bool reader)
{
    appendChild(diffKindFor<TLDiffSummaryAddDeleteRecordItem, TLDiffSummaryIdenticalRecordItem,
                            TLDiffSummaryModifiedRecordItem>(
        type_, reader ? tr("Reader Feature Types") : tr("Writer Feature Types"), records, reader, this));
    // Identical datasets get no container, so an identical root receives one child from this call
    // and the other roots receive two.
    if (type_ == Identical)
        return;
    const QString name = reader ? tr("Reader Datasets") : tr("Writer Datasets");
    appendChild(type_ == Modified
                    ? diffKindContainer<TLDiffSummaryModifiedDatasetItem>(name, datasets.modified(), reader, this)
                    : diffKindContainer<TLDiffSummaryAddDeleteDatasetItem>(
                          name, type_ == Added ? datasets.added() : datasets.deleted(), reader, this));
}

// An added, deleted or modified root gets 11 containers here: junctions, connections, three
// parameter kinds, transformers, feature types and datasets for the writer and then the reader
// side, and loops. An identical root gets 6, as the three parameter and two dataset containers
// drop out.
void TLDiffSummaryChangeRootItem::buildMain(const diff::MainDocument& d)
{
    const bool identical = type_ == Identical;
    appendJunctionsAndLinks(d);
    if (!identical) {
        appendChild(diffParametersFor(type_, MetaParamType, d.metaParameters(), this));
        appendChild(diffParametersFor(type_, ServerParamType, d.serverGlobalParameters(), this));
        appendChild(diffParametersFor(type_, UserParamType, d.userGlobalParameters(), this));
    }
    appendTransformers(d);
    appendFeatureTypesAndDatasets(d.writerRecords(), d.writerDatasets(), false);
    appendFeatureTypesAndDatasets(d.readerRecords(), d.readerDatasets(), true);
    appendLoops(d);
}

// A sub document has no server parameters, feature types or datasets in this layout and has IO
// nodes instead: 7 containers, or 5 for an identical root, which skips the two parameter kinds.
void TLDiffSummaryChangeRootItem::buildSub(const diff::SubDocument& d)
{
    const bool identical = type_ == Identical;
    appendJunctionsAndLinks(d);
    if (!identical) {
        appendChild(diffParametersFor(type_, MetaParamType, d.metaParameters(), this));
        appendChild(diffParametersFor(type_, UserParamType, d.userParameters(), this));
    }
    appendTransformers(d);
    appendChild(diffKindFor<TLDiffSummaryAddDeleteIONodeItem, TLDiffSummaryIdenticalIONodeItem,
                            TLDiffSummaryModifiedIONodeItem>(type_, tr("IO Nodes"), d.ioNodes(), false, this));
    appendLoops(d);
}

// The comparison is held by reference, so the caller must keep it alive as long as this root. The
// canvas function is moved into the root and may be empty, in which case canvasForLink returns
// null.
TLDiffSummaryCombinedRootItem::TLDiffSummaryCombinedRootItem(const diff::DocumentDiff& documentDiff,
                                                             std::function<TLCanvas*(TLFeatLink*)> canvasForLink)
    : TLDiffSummaryItem(nullptr), documentDiff_(documentDiff), canvasForLink_(std::move(canvasForLink))
{
    appendChild(std::make_unique<TLDiffSummaryDeletedRootItem>(documentDiff_, this));
    appendChild(std::make_unique<TLDiffSummaryModifiedRootItem>(documentDiff_, this));
    appendChild(std::make_unique<TLDiffSummaryAddedRootItem>(documentDiff_, this));
    appendChild(std::make_unique<TLDiffSummaryIdenticalRootItem>(documentDiff_, this));
}

QString TLDiffSummaryCombinedRootItem::displayName() const
{
    return tr("All Changes");
}

Qt::ItemFlags TLDiffSummaryChangeCountItem::flags() const
{
    // Only the checkable bit is removed and the other base flags stay. Childlessness is tested on
    // each call, so a group becomes checkable again once it has cards.
    Qt::ItemFlags f = TLDiffSummaryItem::flags();
    if (hasNoChildren())
        f &= ~Qt::ItemIsUserCheckable;
    return f;
}

void TLDiffSummaryChangeCountItem::setDisplayCount(int shown, int total)
{
    shownCount_ = shown;
    totalCount_ = total;
}

TLDiffSummaryComponentTypeGroupItem::TLDiffSummaryComponentTypeGroupItem(ComponentType componentType,
                                                                         TLDiffSummaryItem* parent)
    : TLDiffSummaryChangeCountItem(parent), componentType_(componentType)
{ }

QString TLDiffSummaryComponentTypeGroupItem::displayName(DiffContext context) const
{
    const QString group = componentTypeText(componentType_, context);
    // Only a negative total counts as unknown. Zero is a real total: setDisplayCount(0, 0) gives a
    // title ending in "(0/0)", whereas setDisplayCount(0, -1) gives "(0)".
    if (totalCount_ < 0)
        return QStringLiteral("%1 (%2)").arg(group).arg(shownCount_);
    return QStringLiteral("%1 (%2/%3)").arg(group).arg(shownCount_).arg(totalCount_);
}
