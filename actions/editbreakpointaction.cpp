/*
 * Opens a dialog on the breakpoint of a connection and stores the answers as one undoable edit.
 * The given id may be that of the connection or of the breakpoint itself. A trigger resolves it to
 * both objects, builds a context from the connection's destination, and shows a tester form with a
 * name field and a hit-count widget. Afterwards the answers of form and widget are merged into one
 * set of values, and the old values are completed to match it for undo.
 */
#include "actions/editbreakpointaction.h"

#include "canvas/tlcanvas.h"
#include "commands/tlcommandcontext.h"
#include "document/documentcontroller.h"
#include "operations/breakpointeditoperation.h"
#include "parameters/featuretypecontext.h"
#include "parameters/tltransformeruicontext.h"
#include "params/modelform.h"
#include "prompter/qzyvparametergroup.h"
#include "prompter/qzyvquerydialog.h"
#include "prompter/qzyvtesterqueryview.h"
#include "run/qzyvbreakpointhitwidget.h"
#include "wsmodel/breakpoint.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlobjprops.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tltransformernode.h"

#include <QGridLayout>

#include <memory>

EditBreakpointAction::EditBreakpointAction(TLCanvas* canvas, unsigned long long id, QObject* parent)
    : QZYVAbstractTriggeredAction(tr("Edit Breakpoint..."), QStringLiteral("EditBreakpoint"), parent),
      canvas_(canvas),
      id_(id)
{
    TLDoc* doc = canvas ? canvas->document() : nullptr;
    TLObject* object = doc ? doc->objectWithID(id) : nullptr;
    // Only a connection without a breakpoint hides the entry; for other objects the visibility is
    // left alone, and the trigger checks the id again.
    if (auto* link = dynamic_cast<TLFeatLink*>(object); link && object->objectType() == TLObjProps::FeatureLink)
        setVisible(link->hasBreakpoint());
}

// Accepts either end of the pair: from a connection it takes the breakpoint, from a breakpoint it
// takes the parent connection. Both out parameters are written together and only on success, so
// after false they still hold what the caller put in.
bool EditBreakpointAction::findBreakpoint(TLCanvas* canvas, unsigned long long id, TLFeatLink** link,
                                          Breakpoint** breakpoint)
{
    TLDoc* doc = canvas ? canvas->document() : nullptr;
    TLObject* object = doc ? doc->objectWithID(id) : nullptr;
    if (!object)
        return false;
    TLFeatLink* connection = nullptr;
    Breakpoint* marker = nullptr;
    if (object->objectType() == TLObjProps::FeatureLink) {
        connection = dynamic_cast<TLFeatLink*>(object);
        marker = connection ? connection->breakpoint() : nullptr;
    } else if (object->objectType() == TLObjProps::BreakpointObject) {
        marker = dynamic_cast<Breakpoint*>(object);
        TLObject* parent = marker ? marker->parentObject() : nullptr;
        connection = parent && parent->objectType() == TLObjProps::FeatureLink ? dynamic_cast<TLFeatLink*>(parent) : nullptr;
    }
    if (!connection || !marker)
        return false;
    *link = connection;
    *breakpoint = marker;
    return true;
}

// Looks at the top-level object that owns the destination port, since the port may sit on a node
// nested inside it. A transformer and a feature type each get their own kind of context, both
// limited to the same value types. Any other destination, or none, gives null, and the form is
// then built without a context.
std::unique_ptr<ui::param::def::IUIContext> EditBreakpointAction::makeContext(const TLFeatLink* link)
{
    TLNode* destination = link && link->toPort() ? link->toPort()->parentNode() : nullptr;
    TLObject* top = destination ? destination->topLevelObject() : nullptr;
    if (auto* transformer = dynamic_cast<TLTransformerNode*>(top)) {
        auto context = std::make_unique<TLTransformerUIContext>(transformer);
        context->valueTypes = kBreakpointValueTypes;
        return context;
    }
    if (auto* featureType = dynamic_cast<TLRecordNode*>(top)) {
        auto context = std::make_unique<FeatureTypeContext>(featureType);
        context->supportedValueTypes = kBreakpointValueTypes;
        return context;
    }
    return nullptr;
}

// Extends the standard tester lines with a name field above and a "Stop" group below. Each prepend
// goes to the very front, so the NAME field, prepended last, ends up first and the group that
// refers to it second.
QStringList EditBreakpointAction::dialogLines()
{
    const QStringList operators = QZYVTesterQueryView::defaultTesterOperatorSet();
    QStringList lines = QZYVTesterQueryView::defaultGuiLines(operators, QStringLiteral("\\n"), true, true, true);
    lines.prepend(QStringLiteral("GUI NAMEDGROUP NAMEGRP NAME "));
    lines.prepend(QStringLiteral("GUI LITERAL STRING NAME ") + tr("Name"));
    lines.append(QStringLiteral("GUI NAMEDGROUP STOP_GRP DUMMY ") + tr("Stop"));
    for (QString& line : lines) {
        // Only the first matching line is changed: "GUI NAMEDGROUP CONDITION..." becomes "GUI
        // ACTIVEGROUP CONDITION...", and the loop stops there.
        if (line.startsWith(QLatin1String("GUI NAMEDGROUP CONDITION"))) {
            line.replace(QLatin1String("NAMEDGROUP"), QLatin1String("ACTIVEGROUP"));
            break;
        }
    }
    return lines;
}

void EditBreakpointAction::onTriggered()
{
    TLFeatLink* link = nullptr;
    Breakpoint* breakpoint = nullptr;
    if (!findBreakpoint(canvas_, id_, &link, &breakpoint))
        return;
    // Taken before the dialog runs, because the link and breakpoint pointers may no longer be
    // valid once it closes; after that only this id is used.
    const TLObjectID breakpointId = breakpoint->id();

    QHash<QString, QString> oldValues = breakpoint->parmValues();
    // A breakpoint with no stored operator starts as "OR", and this also becomes the value that
    // undo restores.
    if (oldValues.value(QStringLiteral("BOOL_OP")).isEmpty())
        oldValues.insert(QStringLiteral("BOOL_OP"), QStringLiteral("OR"));
    const DocumentController* controller = tlcommand::activeController();
    // Without an active controller there is no count to ask for, and the dialog shows 0 hits.
    const int hits = controller ? controller->breakpointHitcount(breakpoint->uniqueID()) : 0;
    oldValues.insert(QStringLiteral("HITS"), QString::number(hits));

    // The names the fields offer come from what reaches the connection's destination.
    // A test value is a literal or an attribute (value types 1 and 2), never a user parameter.
    std::unique_ptr<ui::param::def::IUIContext> context = makeContext(link);

    const QStringList operators = QZYVTesterQueryView::defaultTesterOperatorSet();
    auto* form = new ui::param::model::Form(dialogLines(), context.get(), nullptr);
    auto* view = new QZYVTesterQueryView(form, operators, nullptr);
    view->setQueryValues(oldValues, true);

    auto* hitWidget = new QZYVInspectionPointHitWidget(nullptr);
    hitWidget->setValues(oldValues);
    // STOP_GRP is the group added by dialogLines(), and the two names must match. The hit widget
    // takes the row after the group's last one. If the group is not found, the view takes the
    // widget in directly, so the hit settings can still be edited.
    if (auto* stop = qobject_cast<QZYVParameterGroup*>(view->parameterNamed(QStringLiteral("STOP_GRP")))) {
        stop->forceGroupVisible();
        stop->forceExpandable(false);
        QGridLayout* grid = stop->getGroupLayout();
        grid->addWidget(hitWidget, grid->rowCount(), 0);
    } else {
        view->injectWidget(hitWidget);
    }

    QZYVQueryDialog dialog(view, tlcommand::dialogParent());
    dialog.setObjectName(QStringLiteral("EditBreakpointDialog"));
    dialog.setWindowTitle(tr("Edit Breakpoint"));
    dialog.setHelpContext(QStringLiteral("tl_edit_inspection_point"));
    if (dialog.exec() != QDialog::Accepted)
        return;

    QHash<QString, QString> newValues;
    QHash<QString, QString> unused;
    // The form's answers come first and the widget's are added to the same hash, so both halves of
    // the dialog are stored by one operation.
    view->queryValues(newValues, unused, false);
    hitWidget->getValues(newValues);
    // Settings are merged into the breakpoint's: a hit-count condition switched off is stored empty
    // (always stop), or the old one would stay in force.
    if (!newValues.contains(QStringLiteral("HITCOUNT")) && oldValues.contains(QStringLiteral("HITCOUNT")))
        newValues.insert(QStringLiteral("HITCOUNT"), QString());
    // Undo sets the old values back the same way: a setting the breakpoint did not have goes back to empty.
    for (auto it = newValues.cbegin(); it != newValues.cend(); ++it)
        if (!oldValues.contains(it.key()))
            oldValues.insert(it.key(), QString());
    // The dialog could outlive the connection's document (a run ending in between): look it up again.
    TLDoc* doc = canvas_ ? canvas_->document() : nullptr;
    // A canvas without a document, or a breakpoint deleted while the dialog was open, drops the
    // edit.
    if (!doc || !doc->objectWithID(breakpointId))
        return;
    auto* op = new BreakpointEditOperation(doc, breakpointId, oldValues, newValues);
    op->setDescription(tr("Edit Breakpoint"));
    op->execute(false);
}

#include "moc_editbreakpointaction.cpp"
