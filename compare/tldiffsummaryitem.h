// The common node of every change-summary tree: the model's roots, the kind containers, the leaf
// items of compared components and the card groups. An item owns its children, knows its parent,
// inherits its change type from the nearest ancestor that has one, and caches the persistent
// identifier that ties it to an object on one of the two canvases.
#pragma once

#include "wsmodel/tlobjprops.h"

#include <QCoreApplication>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>
#include <vector>

class DatasetMgr;
class GlobalParameterMgr;
class QHBoxLayout;
class QWidget;
class QZYVDialog;
class TLDoc;
class TLObject;

class TLDiffSummaryItem
{
    Q_DECLARE_TR_FUNCTIONS(TLDiffSummaryItem)

public:
    enum ChangeType { NoChange = 0, Added = 1, Modified = 2, Deleted = 3, Identical = 4 };
    enum ComponentType {
        NoComponent = 0,
        Transformers = 1,
        Junctions = 2,
        InputsOutputs = 3,
        Inputs = 4,
        Outputs = 5,
        ConnectionPaths = 6,
        Readers = 7,
        Writers = 8,
        ReaderFeatureTypes = 9,
        WriterFeatureTypes = 10,
        DocumentParameters = 11,
        ServerParameters = 12,
        UserParameters = 13,
        Loops = 14,
    };
    enum DiffContext { MainDoc = 1, SubDoc = 2 };
    // Which list of parameters a parameter container or leaf stands for.
    enum RegularParamType { MetaParamType = 1, ServerParamType = 3, UserParamType = 4 };

    explicit TLDiffSummaryItem(TLDiffSummaryItem* parent);
    virtual ~TLDiffSummaryItem();
    TLDiffSummaryItem(const TLDiffSummaryItem&) = delete;
    TLDiffSummaryItem& operator=(const TLDiffSummaryItem&) = delete;

    // The group text of a component type ("Transformers", …); the document parameters read
    // "Workspace Parameters" in a main document and "Custom Transformer Parameters" otherwise.
    static QString componentTypeText(ComponentType type, DiffContext context);

    void appendChild(std::unique_ptr<TLDiffSummaryItem> child);
    TLDiffSummaryItem* childItem(int row) const;
    int childCount() const { return int(childItems_.size()); }
    bool hasNoChildren() const { return childItems_.empty(); }
    TLDiffSummaryItem* parentItem() const { return parentItem_; }
    int row() const;

    // The identifier and its document, asked once from persistentObjectId and kept.
    TLObjProps::PersistentID cachedPersistentId(TLDoc*& doc) const;
    // Whether the item stands for an object that a canvas shows.
    bool isNavigable() const;

    Qt::CheckState checkState() const { return checkState_; }
    void setCheckState(Qt::CheckState state) { checkState_ = state; }
    bool isCheckable() const { return checkable_; }
    void setCheckable(bool checkable) { checkable_ = checkable; }
    bool isFilteredOut() const { return filteredOut_; }
    void setFilteredOut(bool filteredOut) { filteredOut_ = filteredOut; }

    virtual Qt::ItemFlags flags() const;
    virtual QVariant data(int column, int role) const;
    virtual QString displayName() const = 0;
    virtual QString displayName(DiffContext context) const;
    virtual bool nameMatches(const QString& name) const;
    virtual ChangeType changeType() const;
    virtual ComponentType componentType() const;
    virtual QWidget* propertyView() const;
    virtual void propertyComparisonView(QWidget*& before, QWidget*& after) const;
    virtual bool propertyViewSupported() const;
    virtual bool hasEditableProperties() const;
    virtual int numChanges() const;
    virtual void setDisplayCount(int shown, int total);
    virtual void configureDialog(QZYVDialog& dialog) const;
    virtual TLObject* componentObject() const;
    virtual DatasetMgr* datasetManager() const;
    virtual QString parameterName() const;
    virtual GlobalParameterMgr* globalParameterManager() const;
    virtual QString uniqueIdentifier() const;
    virtual bool hasRunTimeOrderDiff() const;
    virtual TLObjProps::PersistentID persistentObjectId(TLDoc*& doc) const;

    // Labels of the property comparison views of transformers and junctions.
    static void addEnableStatusWidget(bool enabled, QHBoxLayout* layout, Qt::AlignmentFlag alignment, bool before);
    static void addRunTimeOrderWidget(unsigned int order, QHBoxLayout* layout, Qt::AlignmentFlag alignment,
                                      bool before);
    static QHBoxLayout* enabledLayout(bool enabled, bool before, Qt::AlignmentFlag alignment);
    static QHBoxLayout* runTimeOrderLayout(unsigned int order, bool before, Qt::AlignmentFlag alignment);

private:
    TLDiffSummaryItem* parentItem_;
    std::vector<std::unique_ptr<TLDiffSummaryItem>> childItems_;
    mutable std::optional<TLObjProps::PersistentID> persistentId_;
    mutable TLDoc* persistentDoc_ = nullptr;
    Qt::CheckState checkState_ = Qt::Unchecked;
    bool checkable_ = true;
    bool filteredOut_ = false;
};

Q_DECLARE_METATYPE(TLDiffSummaryItem::ChangeType)
Q_DECLARE_METATYPE(TLDiffSummaryItem::ComponentType)
