// The change-summary items of parameters: workspace (or custom-transformer) parameters, server
// parameters and user parameters, one container per list and change type and one leaf per
// compared parameter.
#pragma once

#include "compare/modifiedparameterproperties.h"
#include "compare/modifieduserparameterproperties.h"
#include "compare/diffcontainers.h"
#include "compare/tldiffsummaryitem.h"

#include <QPointer>

#include <memory>

class GlobalParameterUIContext;
class QZYVParameterDefinitionEditor;

namespace ui::param::model {
// This header only forward-declares Parameter and reads it through the free functions below, so
// the inline and template code here does not call its members directly.
class Parameter;
}

namespace tldiffsummary {
using Parameter = ui::param::model::Parameter;
using ModifiedParameter = ui::wksp::diff::ModifyChange<Parameter, ui::wksp::diff::ModifiedParameterProperties>;
using ModifiedUserParameter =
    ui::wksp::diff::ModifyChange<Parameter, ui::wksp::diff::ModifiedUserParameterProperties>;
// "[name] label" of a parameter.
QString parameterDisplayName(const Parameter& parameter);
// True when the text occurs, ignoring case, in the parameter's value, name or caption.
bool parameterMatches(const Parameter& parameter, const QString& text);
TLDiffSummaryItem::ComponentType parameterComponentType(TLDiffSummaryItem::RegularParamType type);
QString parameterName(const Parameter& parameter);
// The documents of the comparison a parameter item summarises: the nearest combined root above it.
TLDoc* beforeDocument(const TLDiffSummaryItem& item);
TLDoc* afterDocument(const TLDiffSummaryItem& item);
} // namespace tldiffsummary

// Leaf of a parameter that exists on one side only. The same class serves added and deleted
// parameters; it stores no direction itself and asks changeType() when it has to choose a
// document.
class TLDiffSummaryAddDeleteParameterItem : public TLDiffSummaryItem
{
public:
    // `change` is kept by reference, not copied: it has to be an element of a list that outlives
    // this item, never a temporary.
    TLDiffSummaryAddDeleteParameterItem(const ui::wksp::diff::AddDeleteChange<tldiffsummary::Parameter>& change,
                                        RegularParamType type, TLDiffSummaryItem* parent);
    ~TLDiffSummaryAddDeleteParameterItem() override;
    QString displayName() const override { return name_; }
    bool nameMatches(const QString& text) const override;
    ComponentType componentType() const override { return tldiffsummary::parameterComponentType(type_); }
    // Only a user parameter has a view of its own: its definition.
    bool propertyViewSupported() const override { return type_ == UserParamType; }
    QWidget* propertyView() const override;
    QString parameterName() const override;
    QString uniqueIdentifier() const override { return parameterName(); }
    // The manager of the parameter's own document: the after document's for an added parameter, the
    // before document's for a deleted one.
    GlobalParameterMgr* globalParameterManager() const override;

private:
    // Composed once in the constructor, so a later change to the parameter's name or caption does
    // not show here.
    QString name_;
    const ui::wksp::diff::AddDeleteChange<tldiffsummary::Parameter>& change_;
    RegularParamType type_;
    // Mutable because the const propertyView() creates it on first use. It stays empty for
    // document and server parameters, which have no view here. Editors from propertyView() are
    // built on it, so the leaf has to outlive them.
    mutable std::unique_ptr<GlobalParameterUIContext> context_;
};

// Leaf of a parameter present on both sides with differences; name and search are the before side's.
template <class Change>
class TLDiffSummaryModifiedParameterLeaf : public TLDiffSummaryItem
{
public:
    // Reads the before side at once for the name and keeps a reference to `change`, so the entry
    // must be complete now and stay alive as long as the leaf.
    TLDiffSummaryModifiedParameterLeaf(const Change& change, RegularParamType type, TLDiffSummaryItem* parent)
        : TLDiffSummaryItem(parent), name_(tldiffsummary::parameterDisplayName(change.before.get())),
          change_(change), type_(type)
    { }
    QString displayName() const override { return name_; }
    bool nameMatches(const QString& text) const override
    {
        return tldiffsummary::parameterMatches(change_.before.get(), text);
    }
    ComponentType componentType() const override { return tldiffsummary::parameterComponentType(type_); }
    // The default for modified parameters; the leaf for document and server parameters narrows it
    // by type, while the user parameter leaf keeps it.
    bool propertyViewSupported() const override { return true; }
    // Taken from the properties already stored in the change entry; nothing is compared again
    // here.
    int numChanges() const override { return change_.properties.count(ui::wksp::diff::kAllChanges); }
    QString parameterName() const override { return tldiffsummary::parameterName(change_.before.get()); }
    // Goes through the virtual parameterName(), so a subclass that overrides the name changes the
    // identifier with it.
    QString uniqueIdentifier() const override { return parameterName(); }
    // Gives subclasses the entry, since the reference itself is private.
    const Change& change() const { return change_; }

private:
    QString name_;
    const Change& change_;
    RegularParamType type_;
};

// Leaf of a modified document or server parameter. Both types share one change type and differ
// only in how their two widgets are built, which type_ decides.
class TLDiffSummaryModifiedParameterItem : public TLDiffSummaryModifiedParameterLeaf<tldiffsummary::ModifiedParameter>
{
public:
    TLDiffSummaryModifiedParameterItem(const tldiffsummary::ModifiedParameter& change, RegularParamType type,
                                       TLDiffSummaryItem* parent)
        : TLDiffSummaryModifiedParameterLeaf(change, type, parent), type_(type)
    { }
    // Matches the type check at the start of propertyComparisonView(). A type accepted here but
    // not there would offer a comparison whose two widgets are never set.
    bool propertyViewSupported() const override { return type_ == MetaParamType || type_ == ServerParamType; }
    void propertyComparisonView(QWidget*& before, QWidget*& after) const override;
    GlobalParameterMgr* globalParameterManager() const override;

private:
    // Held a second time because the base class keeps its own copy private.
    RegularParamType type_;
};

// Leaf of a modified user parameter. It has its own class because its change entry has a different
// type and its two sides are shown as definition editors rather than as forms; the parameter type
// is therefore fixed in the constructor.
class TLDiffSummaryModifiedUserParameterItem
    : public TLDiffSummaryModifiedParameterLeaf<tldiffsummary::ModifiedUserParameter>
{
public:
    TLDiffSummaryModifiedUserParameterItem(const tldiffsummary::ModifiedUserParameter& change,
                                           TLDiffSummaryItem* parent);
    ~TLDiffSummaryModifiedUserParameterItem() override;
    void propertyComparisonView(QWidget*& before, QWidget*& after) const override;
    // Taken from the after side, unlike in the base class. uniqueIdentifier() follows it, while
    // displayName() and nameMatches() keep using the before side.
    QString parameterName() const override { return tldiffsummary::parameterName(change_.after.get()); }
    GlobalParameterMgr* globalParameterManager() const override;

private:
    const tldiffsummary::ModifiedUserParameter& change_;
    // Created together on the first propertyComparisonView() and kept for the life of the leaf.
    // The editors returned there are built on these contexts without owning them, so the leaf has
    // to outlive the editors.
    mutable std::unique_ptr<GlobalParameterUIContext> beforeContext_;
    mutable std::unique_ptr<GlobalParameterUIContext> afterContext_;
};

// A parameter container: one leaf per entry of its list, named after the parameter list.
template <class Leaf, class List>
class TLDiffSummaryParameterContainer : public TLDiffSummaryItem
{
public:
    // Leaf must be constructible from an entry, the type and the parent item. Iterating List has
    // to yield references to stored elements, because the leaves keep referring to them; the list
    // must therefore outlive the container and must not reallocate meanwhile.
    TLDiffSummaryParameterContainer(RegularParamType type, const List& list, TLDiffSummaryItem* parent)
        : TLDiffSummaryItem(parent), type_(type), list_(list)
    {
        for (const auto& entry : list)
            appendChild(std::make_unique<Leaf>(entry, type, this));
    }
    QString displayName() const override
    {
        return componentTypeText(tldiffsummary::parameterComponentType(type_), MainDoc);
    }

private:
    RegularParamType type_;
    const List& list_;
};

// The inherited constructor takes the type, the list and the parent, so this one class can hold
// added document, server or user parameters.
class TLDiffSummaryAddedParametersItem
    : public TLDiffSummaryParameterContainer<TLDiffSummaryAddDeleteParameterItem,
                                             ui::wksp::diff::Added<tldiffsummary::Parameter>>
{
public:
    using TLDiffSummaryParameterContainer::TLDiffSummaryParameterContainer;
};

class TLDiffSummaryDeletedParametersItem
    : public TLDiffSummaryParameterContainer<TLDiffSummaryAddDeleteParameterItem,
                                             ui::wksp::diff::Deleted<tldiffsummary::Parameter>>
{
public:
    using TLDiffSummaryParameterContainer::TLDiffSummaryParameterContainer;
};

// For document and server parameters only: the leaf takes ModifiedParameter entries, and modified
// user parameters have an entry type of their own.
class TLDiffSummaryModifiedParametersItem
    : public TLDiffSummaryParameterContainer<TLDiffSummaryModifiedParameterItem,
                                             QList<tldiffsummary::ModifiedParameter>>
{
public:
    using TLDiffSummaryParameterContainer::TLDiffSummaryParameterContainer;
};

// Stands apart from the container template because its leaf's constructor takes no type argument;
// the type is user parameters throughout.
class TLDiffSummaryModifiedUserParametersItem : public TLDiffSummaryItem
{
public:
    TLDiffSummaryModifiedUserParametersItem(const QList<tldiffsummary::ModifiedUserParameter>& list,
                                            TLDiffSummaryItem* parent);
    QString displayName() const override;
};
