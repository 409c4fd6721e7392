/*
 * Fetches a stored connection by name, edits it in one of three ways according to its type, writes
 * it to the store and, if its name differs, rewrites the parameters that refer to it. A failed
 * sign-in, a database family without a format or a cancelled dialog ends the trigger before the
 * store is touched. The store is updated before the references, so a reported update error leaves
 * them on the old name.
 */
#include "actions/editnamedconnectionaction.h"

#include "actions/exposenamedconnectionaction.h"
#include "actions/navigatoritemactionsupport.h"
#include "catalogue/namedconnectionquery.h"
#include "connections/connectionstorageapi.h"
#include "connections/izyvnamedconnection.h"
#include "options/qzyvdatabaseconnectiondlg.h"
#include "options/qzyvwebconnectiondlg.h"
#include "params/defparameter.h"
#include "signin/ioauth2.h"
#include "uicore/parsabletext.h"
#include "widgets/qzyvmessagebox.h"
#include "widgets/qzyvscopedcursor.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"

#include <QWidget>

using ui::param::model::IZYVDatabaseConnection;
using ui::param::model::IZYVNamedConnection;
using ui::param::model::IZYVOAuthV2Connection;

EditNamedConnectionAction::EditNamedConnectionAction(TLDoc* document, const QList<TLParameterOwnerEntry>& references,
                                                     const QString& connectionName, QObject* parent)
    : QZYVAbstractTriggeredAction(QStringLiteral("CreateUserParameter"), parent),
      references_(references),
      connectionName_(connectionName),
      document_(document)
{
    setText(tr("&Edit Connection..."));
    setToolTip(tr("Edit connection \"%1\"").arg(connectionName));
    setStatusTip(tr("Edit the settings of the connection"));
    setEnabled(!connectionName.isEmpty());
    updateState();
}

void EditNamedConnectionAction::updateState()
{
    tlnav::applyReadOnlyRule(*this);
}

void EditNamedConnectionAction::onTriggered()
{
    std::unique_ptr<IZYVNamedConnection> connection = ExposeNamedConnectionAction::retrieveNamedConnection(connectionName_);
    if (!connection)
        return;
    std::unique_ptr<IZYVNamedConnection> toStore;
    // This branch opens no settings dialog of its own: the client is authorized with the stored
    // refresh token, and apply() then updates the same connection object, which goes to the store.
    if (auto* oauth = dynamic_cast<IZYVOAuthV2Connection*>(connection.get())) {
        const std::unique_ptr<ui::param::model::IZYVOAuthV2WebService> service = oauth->getWebService();
        if (!service)
            return;
        // When the action's parent is not a widget, the cast gives null and the client is made
        // with a null widget.
        QWidget* widget = qobject_cast<QWidget*>(parent());
        // The service is a local declared before the client, so it outlives the client made from
        // it.
        const std::unique_ptr<auth::IOAuth2> client = auth::IOAuth2::make(*service, widget);
        const vxk::dll::expected<auth::IOAuth2::Status, vxk::Exception> status = client->authorize(oauth->getRefreshToken());
        if (!status)
            return;
        client->apply(*oauth);
        toStore = std::move(connection);
    } else if (const auto* database = dynamic_cast<const IZYVDatabaseConnection*>(connection.get())) {
        // The dialog is chosen by format, not by family; a family with an empty format ends the
        // edit without a message.
        const QString format = ui::param::model::getFormatForFamily(database->getDatabaseFamily());
        if (format.isEmpty())
            return;
        QZYVDatabaseConnectionDlg dialog(format, database, tlnav::mainParent());
        if (dialog.exec() != QDialog::Accepted)
            return;
        // The edited connection is taken out before the dialog is destroyed at the end of this
        // block; toStore owns it from here on.
        toStore = dialog.releaseConnection();
    } else {
        QZYVWebConnectionDlg dialog(0, connection.get(), tlnav::mainParent());
        if (dialog.exec() != QDialog::Accepted)
            return;
        toStore = dialog.connectionWidget()->releaseConnection();
    }
    // Either dialog may release a null connection even after it was accepted; there is nothing to
    // store then.
    if (!toStore)
        return;
    try {
        QZYVSetCursorToWait();
        ui::param::model::ConnectionStorageAPI(0).updateNamedConnection(*toStore, QString());
        QZYVRestoreCursor();
    } catch (const ui::param::model::WebServiceException& error) {
        // The cursor is restored before the message opens, so the error is not shown under a wait
        // cursor.
        QZYVRestoreCursor();
        QZYVMessageBox::showExceptionError(tlnav::mainParent(), error,
                                           {.title = tr("Connection Update Error"),
                                            .text = tr("Unable to update connection. Please try again.")});
        return;
    }
    // A connection stored under its old name needs no further work, since the references find it
    // by name.
    if (toStore->name() != connectionName_)
        renameReferences(document_, references_, toStore->name());
}

void EditNamedConnectionAction::renameReferences(TLDoc* document, const QList<TLParameterOwnerEntry>& references,
                                                 const QString& newName)
{
    // The mark for unsaved changes is set on the parent's operation stack, so a document without a
    // parent is left alone.
    if (!document || !document->parent() || references.isEmpty())
        return;
    // The store has the connection under its new name now, whatever the workspace's history holds: the
    // references follow it directly, with no step that an undo could part from the store. The workspace
    // is then unsaved, so that closing it asks.
    bool changed = false;
    for (const TLParameterOwnerEntry& reference : references) {
        // An entry that yields no owner is skipped, and the remaining ones are still renamed.
        TLParameterOwner* owner = reference.owner();
        if (!owner)
            continue;
        // The new name is encoded only for a parameter whose definition allows encoded values;
        // without a definition it is written plain. The comparison below uses this same form, so a
        // reference that already holds the new name is neither written again nor counted as a
        // change.
        const ui::param::def::Parameter* definition = owner->getParameterDefinition(reference.name());
        const QString value = definition && ui::param::def::couldBeEncoded(*definition)
            ? ui::core::zyvParsableTextEncode(newName)
            : newName;
        if (owner->getParameterValue(reference.name(), TLParameterOwner::kUnpackRaw) == value)
            continue;
        owner->setParameterValue(reference.name(), value, true);
        changed = true;
    }
    if (changed)
        document->parent()->operationStack().setModified(true);
}

#include "moc_editnamedconnectionaction.cpp"
