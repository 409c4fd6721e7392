// What the "Schema Preview" dock shows for one selection: a chooser of the output ports of the selected
// nodes (a writer feature type offers its input) with Previous and Next, the chosen port's attributes
// and geometries as a tree with their data types, and a filter over that tree. A port is known by the
// id of its feature type. The dock makes a new item for each selection and deletes it when done; the
// item's view widget dies with it.
#pragma once

#include <QIcon>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QZYVComboBox;
class QZYVPushButton;
class CustomFilterProxyModel;
class SchemaPreviewTreeView;
class TLDoc;
class TLFeatureType;
class TLNetworkNode;
class TLSchemaPreviewModel;
struct SchemaPreviewDataRow;
class QWidget;

namespace ui::ext {
class SearchBar;
}

// One entry of the port chooser.
struct NodeComboInfo
{
    QIcon icon;
    QString text;
    unsigned long long id = 0; // the port's feature-type id
};

class TLSchemaPreviewDetailsItem : public QObject
{
    Q_OBJECT

public:
    // `port`: the feature type to show first (dropped unless it is an output port's); `node`: the node
    // whose first port is shown when no port is given.
    TLSchemaPreviewDetailsItem(const QList<const TLNetworkNode*>& nodes, TLDoc* document, QWidget* parent,
                               unsigned long long port, unsigned long long node);
    ~TLSchemaPreviewDetailsItem() override;

    QWidget* getViewWidget() const { return viewWidget_.data(); }
    // The feature-type id of the chooser's current entry; INVALID_ID when it has none.
    unsigned long long selectedPort() const;
    // Whether the id names a feature type of the item's document whose port is an output port.
    bool validPortSelection(unsigned long long id) const;
    // Reads the nodes' ports and the shown port's schema again (the workspace changed under the same
    // selection), keeping the chosen port while it exists and the filter text. The nodes are looked up
    // again by id: one deleted in the meantime offers nothing.
    void refresh();

    TLSchemaPreviewModel* model() const { return model_; }
    CustomFilterProxyModel* proxy() const { return proxy_; }
    SchemaPreviewTreeView* treeView() const;
    QZYVComboBox* portChooser() const { return portCombo_; }
    QZYVPushButton* nextButton() const { return nextButton_; }
    QZYVPushButton* previousButton() const { return prevButton_; }
    ui::ext::SearchBar* filterBar() const { return filter_; }
    // The ids of the nodes offered, in order: what a refresh looks up again.
    const QList<unsigned long long>& nodeIds() const { return nodeIds_; }

public Q_SLOTS:
    void goToNextNode();
    void goToPrevNode();
    void goToNodeAtIdx(int index);

private:
    void initTreeView();
    void updatePortCombo();
    void updateToNode(int index);
    void updateTree();
    // The node's ports and the description its entries start with.
    QList<const TLFeatureType*> portsOf(const TLNetworkNode* node, QString* description) const;
    QList<SchemaPreviewDataRow> getAttributeData(const TLFeatureType* featureType) const;
    QList<SchemaPreviewDataRow> getGeometryData(const TLFeatureType* featureType) const;

    QList<const TLNetworkNode*> nodes_;
    QList<unsigned long long> nodeIds_;
    unsigned long long selectedPort_;
    unsigned long long selectedNode_;
    SchemaPreviewTreeView* treeView_ = nullptr;
    TLSchemaPreviewModel* model_ = nullptr;
    CustomFilterProxyModel* proxy_ = nullptr;
    QZYVComboBox* portCombo_ = nullptr;
    QZYVPushButton* nextButton_ = nullptr;
    QZYVPushButton* prevButton_ = nullptr;
    TLDoc* document_;
    // Owned; guarded, since a host that took the widget into its own layout may delete it first.
    QPointer<QWidget> viewWidget_;
    ui::ext::SearchBar* filter_ = nullptr;
};

// The icon of a node's chooser entries: reader or writer, transformer, bookmark; none for the rest.
QIcon getIconFromNode(const TLNetworkNode* node);
// "feature type" for a feature type of a reader or writer, "port" for one of a transformer, bookmark,
// loop or container, empty for anything else.
QString getSelectedType(const TLFeatureType* featureType);
