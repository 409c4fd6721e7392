/*
 * Collects the transformers whose type name is exactly Inspector or Logger, lets the user tick
 * which to remove, and deletes them one by one inside a scoped operation. The type given at
 * construction picks the texts, the type name searched for and whether connections are joined up.
 * Labels travel through the dialog as plain strings, so a hash leads back from label to node id.
 * Ids rather than node pointers are kept because the document changes while the list is worked
 * through.
 */
#include "commands/tltoolsremoveinsplogaction.h"

#include "actions/tldeletequestions.h"
#include "canvas/tlcanvas.h"
#include "commands/tlcommandcontext.h"
#include "document/tlsuperdocscopedoperation.h"
#include "mainwindow/tlmainwindow.h"
#include "navigator/tlsuperdocview.h"
#include "operations/objectdeleteoperation.h"
#include "widgets/qzyvselectiondialog.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tltransformernode.h"

#include <QHash>
#include <QStringList>

TLToolsRemoveInspectorLoggerAction::TLToolsRemoveInspectorLoggerAction(RemoveType type, QObject* parent)
    : QZYVAbstractTriggeredAction(
        type == Inspectors ? tr("&Inspectors...") : tr("&Loggers..."),
        type == Inspectors ? QStringLiteral("ToolsRemoveInspectors") : QStringLiteral("ToolsRemoveLoggers"), parent),
      type_(type)
{
    setToolTip(type == Inspectors ? tr("Remove Inspectors...") : tr("Remove Loggers..."));
    setStatusTip(type == Inspectors ? tr("Remove all Inspector transformers") : tr("Remove all Logger transformers"));
}

void TLToolsRemoveInspectorLoggerAction::updateState()
{
    const TLCanvas* canvas = tlcommand::currentCanvasFor(this);
    setEnabled(!tlcommand::startPageShowing(this) && canvas && !canvas->isReadOnly());
}

void TLToolsRemoveInspectorLoggerAction::onTriggered()
{
    TLSuperDocView* view = tlcommand::superViewFor(this);
    TLDoc* doc = view ? view->activeDocument() : nullptr;
    // The scope further down is given the document's parent, so a document without one is left
    // alone.
    if (!doc || !doc->parent())
        return;
    const QString typeName = type_ == Inspectors ? QStringLiteral("Inspector") : QStringLiteral("Logger");
    QStringList labels;
    QList<unsigned long long> nodeIds;
    for (const TLTransformerNode* node : doc->transformerNodes()) {
        if (node->transformerTypeName() != typeName)
            continue;
        // A node named Logger_2 of version 3 is listed as "Logger_2 [Version 3]"; the translated
        // word carries its own trailing space.
        const QString label = QStringLiteral("%1 [%2%3]").arg(node->name(), tr("Version ")).arg(node->version());
        labels.append(label);
        nodeIds.append(node->id());
    }
    // Each entry stays bound to its own transformer, also when two share a label.
    labels = tlcommand::uniqueLabels(labels);
    QHash<QString, unsigned long long> idOfLabel;
    // Relies on uniqueLabels() keeping number and order: label i belongs to node id i. Two equal
    // labels would overwrite each other in the hash.
    for (qsizetype i = 0; i < labels.size(); ++i)
        idOfLabel.insert(labels.at(i), nodeIds.at(i));
    if (labels.isEmpty()) {
        tlcommand::showInformation(type_ == Inspectors ? tr("No Inspector transformers found.")
                                                       : tr("No Logger transformers found."));
        return;
    }
    const QString title = type_ == Inspectors ? tr("Remove Inspector Transformers") : tr("Remove Logger Transformers");
    QStringList ticked;
    if (!QZYVSelectionDialog::select(labels, labels, title, ticked, tlcommand::dialogParent(),
                                     QStringLiteral("tl_menu_commands_tools")))
        return;
    QList<unsigned long long> ids;
    // Labels the hash does not know and ids already taken are skipped, so a node is handled once.
    for (const QString& label : std::as_const(ticked))
        if (idOfLabel.contains(label) && !ids.contains(idOfLabel.value(label)))
            ids.append(idOfLabel.value(label));
    if (ids.isEmpty())
        return;
    {
        // One undo step. Each removal is planned only once the one before it is done, so that joining up
        // around a Logger sees the links the removal of its neighbour left.
        TLSuperDocScopedOperation scope(title, doc, doc->parent());
        for (const unsigned long long id : std::as_const(ids)) {
            // An object that an earlier removal took along is gone by now and is passed over.
            if (!doc->objectWithID(id))
                continue;
            auto* step = new ObjectDeleteOperation(doc, QList<unsigned long long>{id}, type_ == Loggers);
            TLDeleteQuestions::ask(*step);
            step->setDescription(title);
            step->execute(false);
        }
    }
    if (TLMainWindow* window = tlcommand::mainWindowFor(this))
        window->refreshDockWidgets();
}

#include "moc_tltoolsremoveinsplogaction.cpp"
