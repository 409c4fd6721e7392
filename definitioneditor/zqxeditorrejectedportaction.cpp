/*
 * Adds the output port with the reserved rejected name and its predefined attributes, as an
 * operation on the window's stack. The same name serves for adding the port and for checking
 * whether it is already there, which keeps the command from being offered twice.
 */
#include "zqxeditorrejectedportaction.h"

#include "qzyvportaddoperation.h"
#include "zqxeditoreditactions_common.h"
#include "zqxeditorinsertportmenuaction.h"
#include "zqxeditorwindow.h"
#include "zqxportmgrwidget.h"

#include <resources/qzyvresicon.h>

#include <memory>

// A const at namespace scope is normally private to its source; the extern declaration in the
// included header makes it visible elsewhere.
const QString REJECTED_PORT_NAME = QStringLiteral("<REJECTED>");

ZQXEditorRejectedPortAction::ZQXEditorRejectedPortAction(QObject* parent)
    : QZYVAbstractTriggeredAction(QString::fromLatin1(qzyvres::Icon::kRejectedPort), tr("<&Rejected>"),
                                  QStringLiteral("menuAddRejectedPort"), parent)
{
    zqxeditor::setEditActionTexts(*this, QStringLiteral("addRejectedPort"),
                                  tr("Add a <Rejected> port to the transformer"));
}

void ZQXEditorRejectedPortAction::onTriggered()
{
    ZqxEditorWindow* window = zqxeditor::editingWindow();
    if (!window)
        return;
    // The first false asks for an output location: after the selected output port if one leads the
    // selection, otherwise after the last output. The second makes the new port an output.
    window->operationStack()->doOperation(std::make_unique<QZYVPortAddOperation>(
        *window->portManager(), REJECTED_PORT_NAME, getInsertEndLocation(false), false,
        ui::xform::def::createRejectedAttributesAdded()));
}

void ZQXEditorRejectedPortAction::updateState()
{
    // A port with that name and nothing else set: the one this action adds.
    const ZqxEditorWindow* window = zqxeditor::editingWindow();
    setEnabled(window
               && !window->portManager()->isOutputPort(PortIdentifier(ui::xform::def::OutputPort(REJECTED_PORT_NAME))));
}

#include "moc_zqxeditorrejectedportaction.cpp"
