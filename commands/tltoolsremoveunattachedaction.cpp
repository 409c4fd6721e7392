/*
 * Lists the nodes with no connected port and removes the ticked ones in a single
 * ObjectDeleteOperation. Being unattached is settled before the dialog opens and is not tested
 * again afterwards. As the dialog returns strings, names are made unique and mapped to node ids.
 * The chosen ids go to the delete step together, and its questions are asked before it executes.
 */
#include "commands/tltoolsremoveunattachedaction.h"

#include "actions/tldeletequestions.h"
#include "canvas/tlcanvas.h"
#include "commands/tlcommandcontext.h"
#include "mainwindow/tlmainwindow.h"
#include "navigator/tlsuperdocview.h"
#include "operations/objectdeleteoperation.h"
#include "widgets/qzyvselectiondialog.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlnetworknode.h"
#include "wsmodel/tlobjprops.h"

#include <QHash>
#include <QStringList>

TLToolsRemoveUnattachedAction::TLToolsRemoveUnattachedAction(QObject* parent)
    : QZYVAbstractTriggeredAction(tr("&Unattached..."), QStringLiteral("ToolsRemoveUnattached"), parent)
{
    setToolTip(tr("Remove Unattached"));
    setStatusTip(tr("Remove all objects that are not connected"));
}

void TLToolsRemoveUnattachedAction::updateState()
{
    const TLCanvas* canvas = tlcommand::currentCanvasFor(this);
    setEnabled(!tlcommand::startPageShowing(this) && canvas && !canvas->isReadOnly());
}

void TLToolsRemoveUnattachedAction::onTriggered()
{
    TLSuperDocView* view = tlcommand::superViewFor(this);
    TLDoc* doc = view ? view->activeDocument() : nullptr;
    if (!doc)
        return;
    QStringList names;
    QList<unsigned long long> nodeIds;
    for (const TLNetworkNode* node : doc->getAllNetworkNodes()) {
        // Bookmarks are left out before the port test, which would otherwise list one without
        // ports as unattached.
        if (node->objectType() == TLObjProps::Bookmark)
            continue;
        bool attached = false;
        // Inputs and outputs count alike: one connected port on either side is enough. A node
        // without ports stays unattached and is listed.
        for (const TLFeatPort* port : node->inputs() + node->outputs())
            attached = attached || port->isConnected();
        if (attached)
            continue;
        names.append(node->name());
        nodeIds.append(node->id());
    }
    // Each entry stays bound to its own node, also when two nodes share a name.
    names = tlcommand::uniqueLabels(names);
    QHash<QString, unsigned long long> idOfName;
    // The two lists are filled in step, and uniqueLabels() has to keep their order for index i to
    // match.
    for (qsizetype i = 0; i < names.size(); ++i)
        idOfName.insert(names.at(i), nodeIds.at(i));
    if (names.isEmpty()) {
        tlcommand::showInformation(tr("No unattached nodes in document."));
        return;
    }
    QStringList ticked;
    if (!QZYVSelectionDialog::select(names, names, tr("Remove Unattached Nodes"), ticked, tlcommand::dialogParent(),
                                     QStringLiteral("tl_remove_unattached"))
        || ticked.isEmpty())
        return;
    QList<unsigned long long> ids;
    for (const QString& name : std::as_const(ticked))
        if (idOfName.contains(name) && !ids.contains(idOfName.value(name)))
            ids.append(idOfName.value(name));
    // No joining up is asked for here, since these nodes have no links to join.
    auto* step = new ObjectDeleteOperation(doc, ids, false);
    TLDeleteQuestions::ask(*step);
    step->setDescription(tr("Remove Unattached Nodes"));
    step->execute(false);
    if (TLMainWindow* window = tlcommand::mainWindowFor(this))
        window->refreshDockWidgets();
}

#include "moc_tltoolsremoveunattachedaction.cpp"
