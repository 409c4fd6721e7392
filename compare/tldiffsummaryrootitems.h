// The top of a change-summary tree: the combined root, which holds the comparison of one document
// pair and the function that finds a link's canvas, and below it one root per change type
// (deleted, modified, added, identical), each holding one kind container per component kind.
// Also the group items that the card model puts above the cards of one component type, whose
// titles carry the number of cards shown and in total.
#pragma once

#include "compare/tldiffsummaryitem.h"
#include "compare/workspace.h"

#include <functional>

class TLCanvas;
class TLFeatLink;

class TLDiffSummaryChangeRootItem : public TLDiffSummaryItem
{
public:
    TLDiffSummaryChangeRootItem(ChangeType type, const ui::wksp::diff::DocumentDiff& diff, TLDiffSummaryItem* parent);
    QString displayName() const override { return QString(); }
    ChangeType changeType() const override { return type_; }

private:
    void buildMain(const ui::wksp::diff::MainDocument& diff);
    void buildSub(const ui::wksp::diff::SubDocument& diff);
    template <class Diff>
    void appendJunctionsAndLinks(const Diff& diff);
    template <class Diff>
    void appendTransformers(const Diff& diff);
    template <class Diff>
    void appendLoops(const Diff& diff);
    // A side's feature types, then (not among identical components) its datasets.
    void appendFeatureTypesAndDatasets(const ui::wksp::diff::Records& records,
                                       const ui::wksp::diff::Datasets& datasets, bool reader);

    ChangeType type_;
};

class TLDiffSummaryDeletedRootItem : public TLDiffSummaryChangeRootItem
{
public:
    TLDiffSummaryDeletedRootItem(const ui::wksp::diff::DocumentDiff& diff, TLDiffSummaryItem* parent)
        : TLDiffSummaryChangeRootItem(Deleted, diff, parent)
    { }
};

class TLDiffSummaryModifiedRootItem : public TLDiffSummaryChangeRootItem
{
public:
    TLDiffSummaryModifiedRootItem(const ui::wksp::diff::DocumentDiff& diff, TLDiffSummaryItem* parent)
        : TLDiffSummaryChangeRootItem(Modified, diff, parent)
    { }
};

class TLDiffSummaryAddedRootItem : public TLDiffSummaryChangeRootItem
{
public:
    TLDiffSummaryAddedRootItem(const ui::wksp::diff::DocumentDiff& diff, TLDiffSummaryItem* parent)
        : TLDiffSummaryChangeRootItem(Added, diff, parent)
    { }
};

class TLDiffSummaryIdenticalRootItem : public TLDiffSummaryChangeRootItem
{
public:
    TLDiffSummaryIdenticalRootItem(const ui::wksp::diff::DocumentDiff& diff, TLDiffSummaryItem* parent)
        : TLDiffSummaryChangeRootItem(Identical, diff, parent)
    { }
};

class TLDiffSummaryCombinedRootItem : public TLDiffSummaryItem
{
public:
    TLDiffSummaryCombinedRootItem(const ui::wksp::diff::DocumentDiff& diff,
                                  std::function<TLCanvas*(TLFeatLink*)> canvasForLink);
    QString displayName() const override;

    const ui::wksp::diff::DocumentDiff& documentDiff() const { return documentDiff_; }
    TLCanvas* canvasForLink(TLFeatLink* link) const { return canvasForLink_ ? canvasForLink_(link) : nullptr; }

private:
    const ui::wksp::diff::DocumentDiff& documentDiff_;
    std::function<TLCanvas*(TLFeatLink*)> canvasForLink_;
};

// A card group that shows how many of its cards are shown, and of how many (no total: -1).
class TLDiffSummaryChangeCountItem : public TLDiffSummaryItem
{
public:
    using TLDiffSummaryItem::TLDiffSummaryItem;
    QString displayName() const override { return QString(); }
    // A group without cards cannot be checked.
    Qt::ItemFlags flags() const override;
    void setDisplayCount(int shown, int total) override;
    int shownCount() const { return shownCount_; }
    int totalCount() const { return totalCount_; }

protected:
    int shownCount_ = 0;
    int totalCount_ = -1;
};

// The group of the cards of one component type: "Transformers (3/5)", or "Transformers (3)"
// without a total.
class TLDiffSummaryComponentTypeGroupItem : public TLDiffSummaryChangeCountItem
{
public:
    TLDiffSummaryComponentTypeGroupItem(ComponentType componentType, TLDiffSummaryItem* parent);
    using TLDiffSummaryChangeCountItem::displayName;
    QString displayName(DiffContext context) const override;
    ComponentType componentType() const override { return componentType_; }
    ChangeType changeType() const override { return NoChange; }

private:
    ComponentType componentType_;
};
