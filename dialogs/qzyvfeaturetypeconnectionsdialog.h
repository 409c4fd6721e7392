// The "Feature Type Connections" panel: every output port of the current document's nodes as a source,
// every input port as a destination, and the document's feature connections. The user connects each
// selected source to each selected destination, disconnects selected connections, or lets the panel
// connect each selected source to the first destination whose owner's name matches. Each edit is one
// undo step; an edit that changes nothing records none. While hidden the panel does no work: it rebuilds
// when it is shown.
#pragma once

#include "widgets/qzyvdialog.h"

#include <QSet>
#include <QString>

#include <vector>

class QIcon;
class QListView;
class QPushButton;
class QStandardItem;
class QStandardItemModel;
class TLDocTracker;
class TLFeatPort;
class TLSuperDocView;

class QZYVFeatureTypeConnectionsDialog : public QZYVDialog
{
    Q_OBJECT

public:
    // Data roles of the items: the sort key, the port or connection's object id, the owner's name.
    static constexpr int kSortRole = Qt::UserRole + 3;
    static constexpr int kObjectRole = Qt::UserRole + 26;
    static constexpr int kOwnerRole = Qt::UserRole + 27;
    static const QString kHelpFeatureConnections;

    QZYVFeatureTypeConnectionsDialog(QWidget* parent, TLSuperDocView* view);
    ~QZYVFeatureTypeConnectionsDialog() override;

    // The port's row: its display name, its node's icon, its group-prefixed sort key, its id, its owner.
    static QStandardItem* createItemForPort(TLFeatPort* port);
    // The rule (0 to 4) under which a source owned by `source` matches a destination owned by `destination`,
    // or -1. Empty names never match.
    static int matchRule(const QString& source, const QString& destination);

    QListView* sourcesView() const { return sources_; }
    QListView* destinationsView() const { return destinations_; }
    QListView* connectionsView() const { return connections_; }
    QPushButton* connectButton() const { return connect_; }
    QPushButton* disconnectButton() const { return disconnect_; }
    QPushButton* autoConnectButton() const { return autoConnect_; }

public Q_SLOTS:
    void refresh();
    void updateButtonStatuses();
    void onConnectClicked();
    void onDisconnectClicked();
    void onAutoConnectClicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // What one row of a list shows and holds: an item is made from it only when the list changed.
    struct Row
    {
        QString text;
        QString sortKey;
        QString owner;
        QString icon;
        unsigned long long id = 0;
        bool operator==(const Row&) const = default;
    };
    static Row portRow(TLFeatPort* port, const QString& name);
    static QStandardItem* itemFromRow(const Row& row, const QIcon& icon, bool port);
    static void putSelectedItemTextsInStringSet(const QListView& view, QSet<QString>& texts);
    // Puts the rows, in the order of their sort keys, into the view's model and selects those whose text
    // is in the set. A list whose rows are those it shows already is left as it is (its selection too):
    // a refresh follows every step, and most steps change one list or none.
    static void setSortedRows(QListView& view, std::vector<Row>& rows, std::vector<Row>& shown, bool ports);
    // The selected rows' object ids, in selection order.
    static QList<unsigned long long> selectedIds(const QListView& view);
    // Whether S may be joined to D: no cycle (unless a loop-back port is an end), not joined yet, allowed.
    static bool passesConnectionTest(TLFeatPort* source, TLFeatPort* destination);
    bool editable() const;
    // Runs the step (or drops it when it holds nothing) and has the main window refresh its docks.
    void finish(class TLSuperDocOperation* step, bool hasWork);

    TLDocTracker* tracker_ = nullptr;
    QPushButton* connect_ = nullptr;
    QPushButton* disconnect_ = nullptr;
    QPushButton* autoConnect_ = nullptr;
    QStandardItemModel* sourcesModel_ = nullptr;
    QStandardItemModel* destinationsModel_ = nullptr;
    QStandardItemModel* connectionsModel_ = nullptr;
    QListView* sources_ = nullptr;
    QListView* destinations_ = nullptr;
    QListView* connections_ = nullptr;
    // The rows each list shows, as last put in.
    std::vector<Row> shownSources_, shownDestinations_, shownConnections_;
};
