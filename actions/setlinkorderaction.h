// "Set Connection Runtime Order..." of the connection and port menus: the connections leaving one output
// port, listed by where they lead, are put in a new order in a dialog; a changed order is one undoable
// step. Offered only for an output port (or a connection from one) with more than one connection.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

#include <QPointer>

class TLDoc;
class TLFeatPort;

class SetLinkOrderAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    SetLinkOrderAction(TLDoc* doc, unsigned long long id, QObject* parent);

    unsigned long long portId() const { return id_; }
    // The output port with more than one connection that `id` names or starts from, else null.
    static TLFeatPort* orderedPort(const TLDoc* doc, unsigned long long id);
    // The dialog's texts of the port's connections, in the port's order.
    static QList<QString> connectionTexts(const TLFeatPort* port);

public Q_SLOTS:
    void onTriggered() override;

private:
    TLDoc* doc_;
    unsigned long long id_;
};
