// "&Edit Connection...": edits a stored named connection in its dialog (a database connection in the
// database dialog, any other in the web dialog; an OAuth 2 connection signs in to its web service again)
// and stores it. When the connection got a new name, every parameter that refers to it takes the new
// name, as one undo step whose text says that the stored connection keeps its new name.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"
#include "wsmodel/tlparameterownerentry.h"

#include <QList>
#include <QString>

class TLDoc;

class EditNamedConnectionAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    EditNamedConnectionAction(TLDoc* document, const QList<TLParameterOwnerEntry>& references,
                              const QString& connectionName, QObject* parent);

    void updateState() override;
    // Gives the references the new name of the connection, directly on their owners and with no undo
    // step (the store keeps the new name whatever the history does); the workspace becomes unsaved when
    // any changed.
    static void renameReferences(TLDoc* document, const QList<TLParameterOwnerEntry>& references,
                                 const QString& newName);

public Q_SLOTS:
    void onTriggered() override;

private:
    QList<TLParameterOwnerEntry> references_;
    QString connectionName_;
    TLDoc* document_;
};
