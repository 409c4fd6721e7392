// The "Attribute Connections" panel: for one feature-type connection of the main document, chosen in a
// combo box, the attributes of its source, the unconnected attributes of its destination and the
// attribute connections that reach the destination. The user connects attributes pairwise, disconnects
// attribute connections, or has every attribute of a matching name connected. Each edit is one undo
// step; an edit that changes nothing records none. Entries hold object ids, never objects, so an entry
// that outlived its object is ignored.
#pragma once

#include "widgets/qzyvdialog.h"

#include <QIcon>
#include <QSet>
#include <QString>

class QComboBox;
class QListWidget;
class QPushButton;
class TLDocTracker;
class TLFeatLink;
class TLSuperDocView;

class QZYVAttributeConnectionsDialog : public QZYVDialog
{
    Q_OBJECT

public:
    static const QString kHelpAttributeConnections;

    QZYVAttributeConnectionsDialog(QWidget* parent, TLSuperDocView* view);
    ~QZYVAttributeConnectionsDialog() override;

    QComboBox* connectionCombo() const { return combo_; }
    QListWidget* sourceList() const { return sources_; }
    QListWidget* destinationList() const { return destinations_; }
    QListWidget* connectionsList() const { return connections_; }
    QPushButton* connectButton() const { return connect_; }
    QPushButton* disconnectButton() const { return disconnect_; }
    QPushButton* autoConnectButton() const { return autoConnect_; }

public Q_SLOTS:
    void refresh();
    // Makes the connection's entry current, or remembers it for the next showing.
    void onLinkSelected(TLFeatLink* link);
    void updateButtonStatuses();
    void onDisconnectClicked();
    void onConnectClicked();
    void onAutoConnectClicked();
    void onComboBoxChanged();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void updateLists(bool keepSelection);
    static void putSelectedItemTextsInStringSet(const QListWidget& list, QSet<QString>& texts);
    // The current entry's connection, or null (none chosen, or it is gone).
    TLFeatLink* currentLink() const;
    bool editable() const;

    QComboBox* combo_ = nullptr;
    QListWidget* sources_ = nullptr;
    QListWidget* destinations_ = nullptr;
    QListWidget* connections_ = nullptr;
    QPushButton* disconnect_ = nullptr;
    QPushButton* connect_ = nullptr;
    QPushButton* autoConnect_ = nullptr;
    QIcon attributeIcon_;
    QIcon connectionIcon_;
    TLDocTracker* tracker_ = nullptr;
    unsigned long long pending_ = 0;
};
