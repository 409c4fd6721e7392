// "Embed Connection Parameters..." / "Use Connection...": turns the named connection of the datasets
// given by keyword into embedded connection parameters (each dataset's named-connection parameter
// replaced by the connection's settings, filled from the connection store through one dialog), or, for
// one dataset with embedded parameters, those parameters into a named connection chosen in a dialog.
// Either way one undo step. Secrets are embedded sealed (EmbeddedSecret), never in clear; a secret
// that cannot be sealed stops the embed with an error and changes nothing.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

#include <QList>
#include <QString>

#include <memory>

class TLMainDoc;

namespace ui::param::model {
class IZYVNamedConnection;
}

class ExposeNamedConnectionAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    ExposeNamedConnectionAction(TLMainDoc* document, const QList<QString>& keywords, QObject* parent);

    // The connection of that name from the user's store, its secrets opened, or null after the
    // "Connection Retrieval Error" box (a store that cannot be read, no such connection). A wait cursor
    // shows while the store is read.
    static std::unique_ptr<ui::param::model::IZYVNamedConnection> retrieveNamedConnection(const QString& name);

    const QList<QString>& keywords() const { return keywords_; }
    // Per keyword: its dataset parameter when that parameter chooses a named connection, else empty.
    const QList<QString>& connectionParameterNames() const { return connectionParameterNames_; }
    QString formatName() const { return formatName_; }
    QString formatFamily() const { return formatFamily_; }

    void updateState() override;

public Q_SLOTS:
    void onTriggered() override;

private:
    // A parameter of the answered connection form: its generic name, GUI type and value.
    struct AnsweredParameter
    {
        QString name;
        QString type;
        QString config;
        QString line; // its GUI line under the generic name
        QString value;
    };

    void embedConnections();
    void useConnection();

    TLMainDoc* document_;
    QList<QString> keywords_;
    QList<QString> connectionParameterNames_;
    QString formatName_;
    QString formatFamily_;
};
