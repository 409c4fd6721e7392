// The middle and lower layers of the change summary: one kind container per component kind and
// change type, and below it one leaf per compared component. All kinds follow one pattern (an
// add-delete leaf, an identical leaf and a modified leaf over the comparison's change records),
// so the leaves are built from templates over a small traits record per kind: how the component
// is named, matched by a search, typed and identified. Leaves hold references into the
// comparison, which outlives the tree.
#pragma once

#include "compare/maindocument.h"
#include "compare/subdocument.h"
#include "compare/tldiffsummaryitem.h"
#include "compare/tldiffsummaryobjectviews.h"

#include <QPointer>

#include <memory>

// Turns the records of a finished comparison into tree nodes that can name themselves, answer a
// search, report their type and build their detail widgets. A container walks its list in its
// constructor and creates the leaves, which copy their name and keep a reference to their record.
// Later questions about type, identity or search go from the leaf through that record to its
// traits, so the templates need no branch per kind. The concrete leaves add the widgets, and their
// const view methods keep contexts, resources and weak widget pointers in mutable members. Dataset
// leaves offer the same interface without using the leaf templates.
class TLLoopNode;
class TLRecordNode;
class TLSubDocIONode;
class TLTransformerNode;
class TLTransformerUIContext;
class QZYVQueryView;

// What a leaf needs to know of its component kind.
struct TLDiffTransformerTraits
{
    // The leaf constructors call this once and keep the result, so a later rename of the node does
    // not reach a row that already exists.
    static QString name(const TLTransformerNode& node);
    // Takes the component itself and not the stored label, so a search is free to look at more
    // than the displayed name.
    static bool matches(const TLTransformerNode& node, const QString& text);
    // Both parameters go unused but must stay, because the leaf templates call type(component,
    // reader) on whichever traits they are given.
    static TLDiffSummaryItem::ComponentType type(const TLTransformerNode&, bool) { return TLDiffSummaryItem::Transformers; }
};
// Junctions share the node class of transformers, so name and search are inherited and the type
// alone differs. The functions are static and the templates name their traits explicitly, so this
// type() hides the inherited one at compile time. A junction leaf built with
// TLDiffTransformerTraits would be reported under Transformers.
struct TLDiffJunctionTraits : TLDiffTransformerTraits
{
    static TLDiffSummaryItem::ComponentType type(const TLTransformerNode&, bool) { return TLDiffSummaryItem::Junctions; }
};
struct TLDiffLinkTraits
{
    static QString name(const TLFeatLink& link);
    static bool matches(const TLFeatLink& link, const QString& text);
    static TLDiffSummaryItem::ComponentType type(const TLFeatLink&, bool) { return TLDiffSummaryItem::ConnectionPaths; }
};
struct TLDiffIONodeTraits
{
    static QString name(const TLSubDocIONode& node);
    static bool matches(const TLSubDocIONode& node, const QString& text);
    // A body that looks into the node needs the full TLSubDocIONode, which this header merely
    // forward-declares.
    static TLDiffSummaryItem::ComponentType type(const TLSubDocIONode& node, bool);
};
struct TLDiffLoopNodeTraits
{
    static QString name(const TLLoopNode& loop);
    static bool matches(const TLLoopNode& loop, const QString& text);
    static TLDiffSummaryItem::ComponentType type(const TLLoopNode&, bool) { return TLDiffSummaryItem::Loops; }
};
struct TLDiffRecordTraits
{
    static QString name(const TLRecordNode& node);
    static bool matches(const TLRecordNode& node, const QString& text);
    // The node does not decide its own type; the flag handed down by the container does. True
    // gives ReaderFeatureTypes and false gives WriterFeatureTypes, so a container built with the
    // wrong flag misfiles all its leaves.
    static TLDiffSummaryItem::ComponentType type(const TLRecordNode&, bool reader)
    {
        return reader ? TLDiffSummaryItem::ReaderFeatureTypes : TLDiffSummaryItem::WriterFeatureTypes;
    }
};

// Identifier and document of a canvas object.
TLObjProps::PersistentID tlDiffObjectPersistentId(const TLObject& object, TLDoc*& doc);

// Leaf of a component present on one side only; which side follows from the inherited change type.
template <class T, class Traits>
class TLDiffSummaryAddDeleteLeaf : public TLDiffSummaryItem
{
public:
    // Reads the name straight away, so the record must already refer to a live component. The
    // record is then held by reference, and passing a temporary would leave the leaf dangling.
    TLDiffSummaryAddDeleteLeaf(const ui::wksp::diff::AddDeleteChange<T>& change, bool reader,
                               TLDiffSummaryItem* parent)
        : TLDiffSummaryItem(parent), name_(Traits::name(change.get())), change_(change), reader_(reader)
    { }
    QString displayName() const override { return name_; }
    bool nameMatches(const QString& text) const override { return Traits::matches(change_.get(), text); }
    ComponentType componentType() const override { return Traits::type(change_.get(), reader_); }
    bool propertyViewSupported() const override { return true; }
    // The interface hands out a mutable pointer while the record is read as const; the cast
    // bridges that and transfers no ownership. T has to derive from TLObject for the conversion to
    // compile.
    TLObject* componentObject() const override { return const_cast<T*>(&change_.get()); }
    // Returns the identifier and, through doc, the document it belongs to. Callers need both,
    // since the model's lookup keys on the document title together with the identifier.
    TLObjProps::PersistentID persistentObjectId(TLDoc*& doc) const override
    {
        return tlDiffObjectPersistentId(change_.get(), doc);
    }
    const T& component() const { return change_.get(); }

private:
    QString name_;
    // Refers to an entry of the comparison's list, so that list must not be reallocated or cleared
    // while the leaf exists.
    const ui::wksp::diff::AddDeleteChange<T>& change_;
    // Passed on to Traits::type(). The record traits choose by it, while the transformer,
    // junction, link and loop traits ignore it.
    bool reader_;
};

// Leaf of a component unchanged on both sides; everything comes from the after side.
template <class T, class Traits>
class TLDiffSummaryIdenticalLeaf : public TLDiffSummaryItem
{
public:
    // The whole pair is kept, although the base answers use one side, so that subclasses can still
    // reach the before side through pair().
    TLDiffSummaryIdenticalLeaf(const ui::wksp::diff::IdenticalPair<T>& pair, bool reader, TLDiffSummaryItem* parent)
        : TLDiffSummaryItem(parent), name_(Traits::name(pair.after.get())), pair_(pair), reader_(reader)
    { }
    QString displayName() const override { return name_; }
    bool nameMatches(const QString& text) const override { return Traits::matches(pair_.after.get(), text); }
    ComponentType componentType() const override { return Traits::type(pair_.after.get(), reader_); }
    bool propertyViewSupported() const override { return true; }
    TLObjProps::PersistentID persistentObjectId(TLDoc*& doc) const override
    {
        return tlDiffObjectPersistentId(pair_.after.get(), doc);
    }
    // This template leaves componentObject() to the base class, so code that needs the component
    // itself has to come through here.
    const ui::wksp::diff::IdenticalPair<T>& pair() const { return pair_; }

private:
    QString name_;
    const ui::wksp::diff::IdenticalPair<T>& pair_;
    bool reader_;
};

// Leaf of a component present on both sides with differences; name, identifier and component are
// the before side's.
template <class T, class P, class Traits>
class TLDiffSummaryModifiedLeaf : public TLDiffSummaryItem
{
public:
    // P is the kind's record of property differences. The template asks nothing of it but a
    // count() that accepts kAllChanges, so a new kind can reuse this class by supplying that and a
    // traits struct.
    TLDiffSummaryModifiedLeaf(const ui::wksp::diff::ModifyChange<T, P>& change, bool reader,
                              TLDiffSummaryItem* parent)
        : TLDiffSummaryItem(parent), name_(Traits::name(change.before.get())), change_(change), reader_(reader)
    { }
    QString displayName() const override { return name_; }
    bool nameMatches(const QString& text) const override { return Traits::matches(change_.before.get(), text); }
    ComponentType componentType() const override { return Traits::type(change_.before.get(), reader_); }
    bool propertyViewSupported() const override { return true; }
    // Counts differences inside one component, not components. A leaf that answers 3 here still
    // adds 1 to the model's changeCount().
    int numChanges() const override { return change_.properties.count(ui::wksp::diff::kAllChanges); }
    // Taken from the same side as persistentObjectId(), so that object and identifier describe the
    // same component. Changing the side of one without the other would break that pairing.
    TLObject* componentObject() const override { return const_cast<T*>(&change_.before.get()); }
    TLObjProps::PersistentID persistentObjectId(TLDoc*& doc) const override
    {
        return tlDiffObjectPersistentId(change_.before.get(), doc);
    }
    // Gives access to both sides and to the property differences, as the run-time order tests in
    // the subclasses need.
    const ui::wksp::diff::ModifyChange<T, P>& change() const { return change_; }

private:
    QString name_;
    const ui::wksp::diff::ModifyChange<T, P>& change_;
    bool reader_;
};

// A kind container: one leaf per entry of its comparison list, in list order.
template <class Leaf, class List>
class TLDiffSummaryKindContainer : public TLDiffSummaryItem
{
public:
    // Sets the constructor shape that a Leaf must offer: record, reader flag, parent. The flag is
    // forwarded to the leaves and not kept here.
    TLDiffSummaryKindContainer(const QString& name, const List& list, bool reader, TLDiffSummaryItem* parent)
        : TLDiffSummaryItem(parent), name_(name), list_(list)
    {
        // The loop variable has to be a reference: a leaf stores a reference to its record, and a
        // copy would die at the end of its iteration. Three entries give rows 0, 1 and 2 in that
        // order, and an empty list gives a container without children.
        for (const auto& entry : list)
            appendChild(std::make_unique<Leaf>(entry, reader, this));
    }
    QString displayName() const override { return name_; }
    const List& list() const { return list_; }

private:
    QString name_;
    // The comparison's own list and not a copy. The constructor adds one child per entry, so entry
    // i belongs to child i as long as neither is changed.
    const List& list_;
};

// The named leaf classes of every kind.
class TLDiffSummaryAddDeleteTransformerItem : public TLDiffSummaryAddDeleteLeaf<TLTransformerNode, TLDiffTransformerTraits>
{
public:
    TLDiffSummaryAddDeleteTransformerItem(const ui::wksp::diff::AddDeleteChange<TLTransformerNode>& change, bool reader,
                                          TLDiffSummaryItem* parent);
    // Declared here and defined out of line because TLTransformerUIContext is incomplete in this
    // header, and a unique_ptr needs the full type to delete its object. Defaulting it inside the
    // class would fail to compile wherever the type is still incomplete.
    ~TLDiffSummaryAddDeleteTransformerItem() override;
    QWidget* propertyView() const override;
    void configureDialog(QZYVDialog& dialog) const override;

private:
    // Mutable so that const view methods can fill it. The leaf owns the context, so it goes away
    // with the leaf and not with a widget.
    mutable std::unique_ptr<TLTransformerUIContext> context_;
    // Does not own the view. A QPointer turns null when the widget is destroyed, so later code
    // must test it before use and never deletes through it.
    mutable QPointer<QZYVQueryView> view_;
};
// Holds a context but no view pointer, and leaves configureDialog() to the base class.
class TLDiffSummaryIdenticalTransformerItem : public TLDiffSummaryIdenticalLeaf<TLTransformerNode, TLDiffTransformerTraits>
{
public:
    TLDiffSummaryIdenticalTransformerItem(const ui::wksp::diff::IdenticalPair<TLTransformerNode>& pair, bool reader,
                                          TLDiffSummaryItem* parent);
    ~TLDiffSummaryIdenticalTransformerItem() override;
    QWidget* propertyView() const override;

private:
    mutable std::unique_ptr<TLTransformerUIContext> context_;
};
class TLDiffSummaryModifiedTransformerItem : public TLDiffSummaryModifiedLeaf<TLTransformerNode, ui::wksp::diff::ModifiedTransformerProperties, TLDiffTransformerTraits>
{
public:
    TLDiffSummaryModifiedTransformerItem(
        const ui::wksp::diff::ModifyChange<TLTransformerNode, ui::wksp::diff::ModifiedTransformerProperties>& change,
        bool reader, TLDiffSummaryItem* parent);
    ~TLDiffSummaryModifiedTransformerItem() override;
    // Tests whether the comparison filled in the optional order; the two positions are not
    // compared again here.
    bool hasRunTimeOrderDiff() const override { return change().properties.runTimeOrder.has_value(); }
    // Hands back one widget per side through the reference parameters, in contrast to the single
    // return value of propertyView().
    void propertyComparisonView(QWidget*& before, QWidget*& after) const override;
    void configureDialog(QZYVDialog& dialog) const override;

private:
    // One context per side, so that the before and after nodes do not share one.
    mutable std::unique_ptr<TLTransformerUIContext> beforeContext_;
    mutable std::unique_ptr<TLTransformerUIContext> afterContext_;
    // Each pointer is cleared on its own when its widget is destroyed, so one may be null while
    // the other is not.
    mutable QPointer<QZYVQueryView> beforeView_;
    mutable QPointer<QZYVQueryView> afterView_;
};
// Adds no state to the template, so the inherited constructor is enough.
class TLDiffSummaryAddDeleteJunctionItem : public TLDiffSummaryAddDeleteLeaf<TLTransformerNode, TLDiffJunctionTraits>
{
public:
    using TLDiffSummaryAddDeleteLeaf::TLDiffSummaryAddDeleteLeaf;
    // Separate from propertyViewSupported(), which stays true in the template: a junction has
    // something to show but nothing to edit.
    bool hasEditableProperties() const override { return false; }
    QWidget* propertyView() const override;
};
class TLDiffSummaryIdenticalJunctionItem : public TLDiffSummaryIdenticalLeaf<TLTransformerNode, TLDiffJunctionTraits>
{
public:
    using TLDiffSummaryIdenticalLeaf::TLDiffSummaryIdenticalLeaf;
    bool hasEditableProperties() const override { return false; }
    QWidget* propertyView() const override;
};
// Works with the junction's own difference record and leaves hasRunTimeOrderDiff() to the base
// class, unlike the transformer leaf over the same node class.
class TLDiffSummaryModifiedJunctionItem : public TLDiffSummaryModifiedLeaf<TLTransformerNode, ui::wksp::diff::ModifiedJunctionProperties, TLDiffJunctionTraits>
{
public:
    using TLDiffSummaryModifiedLeaf::TLDiffSummaryModifiedLeaf;
    bool hasEditableProperties() const override { return false; }
    void propertyComparisonView(QWidget*& before, QWidget*& after) const override;
};
class TLDiffSummaryAddDeleteLinkItem : public TLDiffSummaryAddDeleteLeaf<TLFeatLink, TLDiffLinkTraits>
{
public:
    using TLDiffSummaryAddDeleteLeaf::TLDiffSummaryAddDeleteLeaf;
    QWidget* propertyView() const override;
};
class TLDiffSummaryIdenticalLinkItem : public TLDiffSummaryIdenticalLeaf<TLFeatLink, TLDiffLinkTraits>
{
public:
    using TLDiffSummaryIdenticalLeaf::TLDiffSummaryIdenticalLeaf;
    QWidget* propertyView() const override;
};
class TLDiffSummaryModifiedLinkItem : public TLDiffSummaryModifiedLeaf<TLFeatLink, ui::wksp::diff::ModifiedLinkProperties, TLDiffLinkTraits>
{
public:
    using TLDiffSummaryModifiedLeaf::TLDiffSummaryModifiedLeaf;
    // The same optional test as for transformers. In linkView() an order that is present likewise
    // adds a row to the widget.
    bool hasRunTimeOrderDiff() const override { return change().properties.runTimeOrder.has_value(); }
    void propertyComparisonView(QWidget*& before, QWidget*& after) const override;
};
class TLDiffSummaryAddDeleteIONodeItem : public TLDiffSummaryAddDeleteLeaf<TLSubDocIONode, TLDiffIONodeTraits>
{
public:
    using TLDiffSummaryAddDeleteLeaf::TLDiffSummaryAddDeleteLeaf;
    QWidget* propertyView() const override;
};
class TLDiffSummaryIdenticalIONodeItem : public TLDiffSummaryIdenticalLeaf<TLSubDocIONode, TLDiffIONodeTraits>
{
public:
    using TLDiffSummaryIdenticalLeaf::TLDiffSummaryIdenticalLeaf;
    // Replaces the answer of the traits, which are given the node, with one fixed type. A lookup
    // by component type therefore has to ask for InputsOutputs to find these leaves.
    ComponentType componentType() const override { return InputsOutputs; }
    QWidget* propertyView() const override;
};
// The label alone moves to the after side; search, type, identifier and object still come from the
// before node through the template.
class TLDiffSummaryModifiedIONodeItem : public TLDiffSummaryModifiedLeaf<TLSubDocIONode, ui::wksp::diff::ModifiedIONodeProperties, TLDiffIONodeTraits>
{
public:
    using TLDiffSummaryModifiedLeaf::TLDiffSummaryModifiedLeaf;
    // The after node's name.
    QString displayName() const override;
    void propertyComparisonView(QWidget*& before, QWidget*& after) const override;
};
class TLDiffSummaryAddDeleteLoopNodeItem : public TLDiffSummaryAddDeleteLeaf<TLLoopNode, TLDiffLoopNodeTraits>
{
public:
    using TLDiffSummaryAddDeleteLeaf::TLDiffSummaryAddDeleteLeaf;
    QWidget* propertyView() const override;

private:
    // Weak, because Qt's widget tree owns its children; the pointer reads null once the editor is
    // gone.
    mutable QPointer<QZYVQueryView> editor_;
};
class TLDiffSummaryIdenticalLoopNodeItem : public TLDiffSummaryIdenticalLeaf<TLLoopNode, TLDiffLoopNodeTraits>
{
public:
    using TLDiffSummaryIdenticalLeaf::TLDiffSummaryIdenticalLeaf;
    QWidget* propertyView() const override;

private:
    mutable QPointer<QZYVQueryView> editor_;
};
// componentObject() gives the before loop and sourceLoopNode() the after loop, so the two are not
// interchangeable.
class TLDiffSummaryModifiedLoopNodeItem : public TLDiffSummaryModifiedLeaf<TLLoopNode, ui::wksp::diff::ModifiedLoopNodeProperties, TLDiffLoopNodeTraits>
{
public:
    using TLDiffSummaryModifiedLeaf::TLDiffSummaryModifiedLeaf;
    // The right-side (source) loop.
    const TLLoopNode& sourceLoopNode() const { return change().after.get(); }
    void propertyComparisonView(QWidget*& before, QWidget*& after) const override;
    void configureDialog(QZYVDialog& dialog) const override;

private:
    // One weak pointer per side, and each needs its own null test.
    mutable QPointer<QZYVQueryView> beforeEditor_;
    mutable QPointer<QZYVQueryView> afterEditor_;
};
class TLDiffSummaryAddDeleteRecordItem : public TLDiffSummaryAddDeleteLeaf<TLRecordNode, TLDiffRecordTraits>
{
public:
    TLDiffSummaryAddDeleteRecordItem(const ui::wksp::diff::AddDeleteChange<TLRecordNode>& change, bool reader,
                                     TLDiffSummaryItem* parent);
    ~TLDiffSummaryAddDeleteRecordItem() override;
    // "<keyword description>: <display text>" in a main document.
    QString displayName() const override { return name_; }
    QWidget* propertyView() const override;

private:
    // Distinct from the private name_ of the template, which still holds the result of
    // Traits::name(). Without the displayName() override above, rows would show that text instead.
    QString name_;
    // Owns the schema, formats and context that featureTypeView() hands to its widget as bare
    // pointers. Resetting this while such a widget is alive would leave it with dead pointers.
    mutable std::unique_ptr<tldiffsummary::FeatureTypeResources> resources_;
};
class TLDiffSummaryIdenticalRecordItem : public TLDiffSummaryIdenticalLeaf<TLRecordNode, TLDiffRecordTraits>
{
public:
    TLDiffSummaryIdenticalRecordItem(const ui::wksp::diff::IdenticalPair<TLRecordNode>& pair, bool reader,
                                     TLDiffSummaryItem* parent);
    ~TLDiffSummaryIdenticalRecordItem() override;
    QWidget* propertyView() const override;

private:
    mutable std::unique_ptr<tldiffsummary::FeatureTypeResources> resources_;
};
class TLDiffSummaryModifiedRecordItem : public TLDiffSummaryModifiedLeaf<TLRecordNode, ui::wksp::diff::ModifiedRecordProperties, TLDiffRecordTraits>
{
public:
    TLDiffSummaryModifiedRecordItem(
        const ui::wksp::diff::ModifyChange<TLRecordNode, ui::wksp::diff::ModifiedRecordProperties>& change, bool reader,
        TLDiffSummaryItem* parent);
    ~TLDiffSummaryModifiedRecordItem() override;
    void propertyComparisonView(QWidget*& before, QWidget*& after) const override;

private:
    // Two sets, because FeatureTypeResources is built from one node and the keywords of that
    // node's document. Sharing the before set would offer the after side the formats of the other
    // document.
    mutable std::unique_ptr<tldiffsummary::FeatureTypeResources> beforeResources_;
    mutable std::unique_ptr<tldiffsummary::FeatureTypeResources> afterResources_;
};

// Datasets have no canvas object: they are found by their comparison key.
class TLDiffSummaryAddDeleteDatasetItem : public TLDiffSummaryItem
{
public:
    TLDiffSummaryAddDeleteDatasetItem(const ui::wksp::diff::AddDeleteChange<DatasetMgr>& change, bool reader,
                                      TLDiffSummaryItem* parent);
    QString displayName() const override { return name_; }
    bool nameMatches(const QString& text) const override;
    // The direction is not read from the dataset; the flag given at construction decides, as it
    // does for records.
    ComponentType componentType() const override { return reader_ ? Readers : Writers; }
    bool propertyViewSupported() const override { return true; }
    QWidget* propertyView() const override;
    // Datasets answer through this method, while componentObject() and persistentObjectId() are
    // left to the base class.
    DatasetMgr* datasetManager() const override;
    // The string that the model's indexFromID() compares, together with the component type. Both
    // have to single out one row, since the walk returns the first match it meets.
    QString uniqueIdentifier() const override;
    // The dataset's keyword in its own document.
    QString keyword() const;

private:
    QString name_;
    const ui::wksp::diff::AddDeleteChange<DatasetMgr>& change_;
    bool reader_;
};

// Has the shape of the modified leaf template but cannot derive from it, as the template's
// componentObject() and its identifier helper expect a TLObject.
class TLDiffSummaryModifiedDatasetItem : public TLDiffSummaryItem
{
public:
    TLDiffSummaryModifiedDatasetItem(
        const ui::wksp::diff::ModifyChange<DatasetMgr, ui::wksp::diff::ModifiedDatasetProperties>& change,
        bool reader, TLDiffSummaryItem* parent);
    QString displayName() const override { return name_; }
    bool nameMatches(const QString& text) const override;
    ComponentType componentType() const override { return reader_ ? Readers : Writers; }
    bool propertyViewSupported() const override { return true; }
    void propertyComparisonView(QWidget*& before, QWidget*& after) const override;
    // Uses the same filter as the template, so the counts of datasets and canvas objects can be
    // read alike.
    int numChanges() const override { return change_.properties.count(ui::wksp::diff::kAllChanges); }
    bool hasRunTimeOrderDiff() const override { return change_.properties.runTimeOrder.has_value(); }
    DatasetMgr* datasetManager() const override;
    QString uniqueIdentifier() const override;
    // The keyword of the right-side (source) dataset.
    QString keyword() const;

private:
    QString name_;
    // Refers into the comparison, with the same lifetime rule as in the leaf templates.
    const ui::wksp::diff::ModifyChange<DatasetMgr, ui::wksp::diff::ModifiedDatasetProperties>& change_;
    bool reader_;
};

// The kind containers under their own names (added and deleted containers share a list type).
using TLDiffSummaryAddedTransformersItem =
    TLDiffSummaryKindContainer<TLDiffSummaryAddDeleteTransformerItem, ui::wksp::diff::Added<TLTransformerNode>>;
using TLDiffSummaryDeletedTransformersItem = TLDiffSummaryAddedTransformersItem;
using TLDiffSummaryIdenticalTransformersItem =
    TLDiffSummaryKindContainer<TLDiffSummaryIdenticalTransformerItem, ui::wksp::diff::Identical<TLTransformerNode>>;
using TLDiffSummaryModifiedTransformersItem =
    TLDiffSummaryKindContainer<TLDiffSummaryModifiedTransformerItem,
                               ui::wksp::diff::Modified<TLTransformerNode, ui::wksp::diff::ModifiedTransformerProperties>>;
using TLDiffSummaryAddedLinksItem =
    TLDiffSummaryKindContainer<TLDiffSummaryAddDeleteLinkItem, ui::wksp::diff::Added<TLFeatLink>>;
using TLDiffSummaryDeletedLinksItem = TLDiffSummaryAddedLinksItem;
using TLDiffSummaryAddedLoopNodesItem =
    TLDiffSummaryKindContainer<TLDiffSummaryAddDeleteLoopNodeItem, ui::wksp::diff::Added<TLLoopNode>>;
using TLDiffSummaryDeletedLoopNodesItem = TLDiffSummaryAddedLoopNodesItem;
using TLDiffSummaryModifiedLoopNodesItem =
    TLDiffSummaryKindContainer<TLDiffSummaryModifiedLoopNodeItem,
                               ui::wksp::diff::Modified<TLLoopNode, ui::wksp::diff::ModifiedLoopNodeProperties>>;
using TLDiffSummaryAddedRecordsItem =
    TLDiffSummaryKindContainer<TLDiffSummaryAddDeleteRecordItem, ui::wksp::diff::Added<TLRecordNode>>;
using TLDiffSummaryDeletedRecordsItem = TLDiffSummaryAddedRecordsItem;
using TLDiffSummaryAddedDatasetsItem =
    TLDiffSummaryKindContainer<TLDiffSummaryAddDeleteDatasetItem, ui::wksp::diff::Added<DatasetMgr>>;
using TLDiffSummaryDeletedDatasetsItem = TLDiffSummaryAddedDatasetsItem;
