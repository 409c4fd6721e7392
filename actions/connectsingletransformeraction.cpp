/*
 * Connects one new Inspector, Logger or Junction to a set of feature ports. The constructor picks
 * text and shortcut by name and, if given objects, reduces them to port identifiers that also
 * decide visibility. Triggering uses those ports, or else the ports of the canvas's current
 * selection, and wraps the operation in a compound undo step.
 */
#include "actions/connectsingletransformeraction.h"

#include "actions/connecttransformersaction.h"
#include "canvas/tlcanvas.h"
#include "document/tlsuperdoccompoundoperation.h"
#include "operations/connectsingletransformeroperation.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeatport.h"

#include <QKeySequence>

// Without a parent the action belongs to the canvas, which then deletes it.
ConnectSingleTransformerAction::ConnectSingleTransformerAction(const QString& name, TLCanvas* canvas,
                                                               const QList<unsigned long long>& ids, QObject* parent)
    : TLCanvasAction(QStringLiteral("ConnectTransformerAction"), parent ? parent : canvas),
      name_(name)
{
    editTargets().setCanvas(canvas);
    setRequirements(TLCanvasActionTargets::NeedsWritableCanvas);
    const bool junction = name == QLatin1String("Junction");
    if (name == QLatin1String("Inspector")) {
        setText(tr("Inspector"));
        setShortcut(QKeySequence(tr("Ctrl+Alt+I"), QKeySequence::NativeText));
    } else if (name == QLatin1String("Logger")) {
        setText(tr("Logger"));
        setShortcut(QKeySequence(tr("Ctrl+Alt+L"), QKeySequence::NativeText));
    } else if (junction) {
        setText(tr("Junction"));
        setShortcut(QKeySequence(tr("Ctrl+Alt+J"), QKeySequence::NativeText));
    } else {
        // Any other name has no text or shortcut here and stays hidden.
        setVisible(false);
    }
    // The shortcut works while the focus is in the widget the action was added to or in one of
    // that widget's children.
    setShortcutContext(Qt::WidgetWithChildrenShortcut);
    if (!ids.isEmpty()) {
        portIds_ = populatePortIdList(canvas ? canvas->document() : nullptr, ids);
        // isVisible() keeps an unknown name hidden. With one port Junction shows but Inspector and
        // Logger do not; with three ports all of them show. Without given objects this test is
        // skipped.
        setVisible(isVisible() && !portIds_.isEmpty() && (junction || portIds_.size() != 1));
    }
    updateState();
}

// Shares the choice of ports with ConnectTransformersAction and keeps their identifiers, which can
// be checked against the document later, in place of pointers.
QList<unsigned long long> ConnectSingleTransformerAction::populatePortIdList(const TLDoc* doc,
                                                                             const QList<unsigned long long>& ids)
{
    QList<unsigned long long> result;
    for (const TLFeatPort* port : ConnectTransformersAction::populatePortList(doc, ids))
        result.append(port->id());
    return result;
}

void ConnectSingleTransformerAction::updateState()
{
    setEnabled(targets().canvasWritable());
}

void ConnectSingleTransformerAction::onTriggered()
{
    TLCanvas* c = canvas();
    TLDoc* doc = targets().document();
    if (!c || !doc)
        return;
    QList<unsigned long long> ports;
    const QList<unsigned long long>& stored = portIds_;
    if (!stored.isEmpty()) {
        // Ports deleted since the menu was built are passed over.
        for (unsigned long long id : stored)
            if (dynamic_cast<TLFeatPort*>(doc->objectWithID(id)))
                ports.append(id);
        // When every stored port is gone the action stops. Falling through to the selection would
        // connect ports the menu was not built for.
        if (ports.isEmpty())
            return;
    } else {
        QList<unsigned long long> selected;
        for (const TLObjProps* record : c->selectedObjects())
            if (record)
                selected.append(record->objectID());
        // The result may be empty, for instance with nothing selected, and is passed on to the
        // operation as it is.
        ports = populatePortIdList(doc, selected);
    }
    // Edits in progress are closed before the compound is created, so they stay out of this step.
    targets().endEdits();
    TLSuperDocCompoundOperation* step = targets().newCompound();
    if (!step)
        return;
    step->addOperation(new ConnectSingleTransformerOperation(doc, name_, false, ports, TransformerInsertOperation::ConnectPorts));
    // Junction is the default text; the two other names replace it.
    QString description = tr("Connect Junction");
    if (name_ == QLatin1String("Inspector"))
        description = tr("Connect Inspector");
    else if (name_ == QLatin1String("Logger"))
        description = tr("Connect Logger");
    TLCanvasActionTargets::execute(step, description);
}

#include "moc_connectsingletransformeraction.cpp"
