// The schema preview's tree model: under a header root, an "Attributes" group and a "Geometry" group
// (each only when it has rows, both bold), each holding one leaf per attribute or geometry with its data
// type. The model is filled as a whole with a reset; it is never deeper than that.
#pragma once

#include <QAbstractItemModel>
#include <QList>
#include <QString>

class QFont;
class TLSchemaPreviewItem;

// One row of the schema tree: an attribute or geometry name and its data type.
struct SchemaPreviewDataRow
{
    QString property;
    QString dataType;
};

class TLSchemaPreviewModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    TLSchemaPreviewModel(const QList<SchemaPreviewDataRow>& attributes, const QList<SchemaPreviewDataRow>& geometries,
                         QObject* parent);
    ~TLSchemaPreviewModel() override;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Replaces the rows (a reset).
    void setData(const QList<SchemaPreviewDataRow>& attributes, const QList<SchemaPreviewDataRow>& geometries);
    // Removes every row (a reset); the header stays.
    void setEmptyData();
    // The index's item; the root for an invalid index.
    TLSchemaPreviewItem* getItem(const QModelIndex& index) const;
    // The widest leaf property text in that font (group texts are not measured); 0 without rows.
    int widestPropertySize(const QFont& font) const;

private:
    void setModelData(const QList<SchemaPreviewDataRow>& attributes, const QList<SchemaPreviewDataRow>& geometries,
                      TLSchemaPreviewItem* parent);

    TLSchemaPreviewItem* rootItem_;
};
