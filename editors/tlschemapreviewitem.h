// One row of the schema preview's tree: the header root, a group ("Attributes", "Geometry") or a leaf
// naming one attribute or geometry with its data type. Items own their children; the tree is at most
// two levels below the root.
#pragma once

#include <QList>
#include <QVariant>

#include <memory>
#include <vector>

class TLSchemaPreviewItem
{
public:
    // The item does not add itself to the parent's children: the parent's appendChild does.
    TLSchemaPreviewItem(const QList<QVariant>& data, TLSchemaPreviewItem* parent, bool bold);
    ~TLSchemaPreviewItem();

    void appendChild(std::unique_ptr<TLSchemaPreviewItem> child);
    // Deletes the children, the last first.
    void clearChildren();
    // Null when the row is out of range.
    TLSchemaPreviewItem* child(int row) const;
    int childCount() const { return int(children_.size()); }
    int columnCount() const { return int(itemData_.size()); }
    // The item's place among its parent's children; 0 for the root. Kept by appendChild, so that the
    // model's parent look-up stays constant time under thousands of leaves.
    int row() const { return row_; }
    // Column 0, or an invalid value when there is none.
    QVariant getProperty() const;
    // Column 1, or an invalid value when there is none.
    QVariant getDataType() const;
    TLSchemaPreviewItem* parentItem() const { return parent_; }
    bool isBold() const { return bold_; }

private:
    std::vector<std::unique_ptr<TLSchemaPreviewItem>> children_;
    QList<QVariant> itemData_;
    TLSchemaPreviewItem* parent_;
    bool bold_;
    int row_ = 0;
};
