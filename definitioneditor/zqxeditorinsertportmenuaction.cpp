/*
 * Adds an input or output port, the kind being fixed when the action is constructed. A trigger
 * works out the insertion point from the selection and the existing ports, wraps it in an add
 * operation and runs that through the window's operation stack. The location function is a free
 * function because the rejected-port action uses it too.
 */
#include "zqxeditorinsertportmenuaction.h"

#include "qzyvportaddoperation.h"
#include "zqxeditoreditactions_common.h"
#include "zqxeditorwindow.h"
#include "zqxportmgrwidget.h"

#include <resources/qzyvresicon.h>

#include <memory>

// For example, with isInput true, an output port leading the selection and two inputs present, the
// kinds differ, so the second input is returned. With no inputs at all, the selected output is
// returned instead.
PortIdentifier getInsertEndLocation(bool isInput)
{
    ZqxEditorWindow* window = ZqxEditorWindow::instance();
    if (!window)
        return PortIdentifier();
    const ZqxPortMgrWidget& ports = *window->portManager();
    const QList<PortIdentifier> selected = ports.selectedPorts(true);
    const PortIdentifier start = selected.isEmpty() ? PortIdentifier() : selected.first();
    // The selection is tested for emptiness as well, since start is then a null identifier whose
    // kind says nothing.
    if (!selected.isEmpty() && start.isInput() == isInput)
        return start;
    if (ports.portCount(isInput) > 0)
        return ports.lastPort(isInput);
    return start;
}

ZQXEditorInsertPortMenuAction::ZQXEditorInsertPortMenuAction(bool isInput, QObject* parent)
    : QZYVAbstractTriggeredAction(QString::fromLatin1(isInput ? qzyvres::Icon::kInputPort : qzyvres::Icon::kOutputPort),
                                  isInput ? tr("&Input") : tr("&Output"), QStringLiteral("addPortMenuAction"), parent),
      isInput_(isInput)
{
    zqxeditor::setEditActionTexts(*this, isInput ? QStringLiteral("addInputPort") : QStringLiteral("addOutputPort"),
                                  isInput ? tr("Add an input port to the transformer")
                                          : tr("Add an output port to the transformer"));
}

void ZQXEditorInsertPortMenuAction::onTriggered()
{
    ZqxEditorWindow* window = zqxeditor::editingWindow();
    if (!window)
        return;
    // The operation goes through the stack, not straight to the port manager, so that it can be
    // undone; the empty vector means the port starts without extra attributes.
    window->operationStack()->doOperation(std::make_unique<QZYVPortAddOperation>(
        *window->portManager(), isInput_ ? QStringLiteral("NewInput") : QStringLiteral("NewOutput"),
        getInsertEndLocation(isInput_), isInput_, std::vector<ui::xform::def::OutputPort::Attribute>()));
}

#include "moc_zqxeditorinsertportmenuaction.cpp"
