// A checkable pop-up action for one port of a node that was wired in automatically: checked while the
// port has feature links to or from the listed other ports. Checking it links the port to each of
// them that it is not linked to yet (carrying the given attribute connections); unchecking it removes
// its links to them. Each toggle is one undoable step. Objects are found again by id, so a port or
// document gone meanwhile leaves the action unchecked and disabled.
#pragma once

#include "widgets/qzyvaction.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <utility>

class TLDoc;
class TLFeatPort;

class TLReconnectPopupAction : public QZYVAction
{
    Q_OBJECT

public:
    using AttributePairs = QSet<std::pair<QString, QString>>;

    TLReconnectPopupAction(TLFeatPort* port, const QList<TLFeatPort*>& others,
                           const QHash<TLFeatPort*, AttributePairs>& attributes, QObject* parent = nullptr);

    // Checked while links join the port to the others; disabled once the port is gone.
    void updateState() override;
    // The ids of the links now joining the port and the others.
    QList<unsigned long long> connectingLinks() const;

private:
    void toggleConnections(bool connect);

    TLDoc* doc_ = nullptr;
    unsigned long long port_ = 0;
    QList<unsigned long long> others_;
    QHash<unsigned long long, AttributePairs> attributes_;
};
