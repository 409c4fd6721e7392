// The top of a change-summary tree: the combined root, which holds the comparison of one document
// pair and the function that finds a link's canvas, and below it one root per change type
// (deleted, modified, added, identical), each holding one kind container per component kind.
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
