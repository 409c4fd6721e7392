/*
 * Sends the Cut command to the active configuration pane, either the parameter builder or the port
 * list. The properties pane has nothing to cut, so the command is disabled there and does nothing
 * if triggered.
 */
#include "zqxeditorcutaction.h"

#include "zqxeditoreditactions_common.h"
#include "zqxeditorwindow.h"
#include "zqxportmgrwidget.h"

#include <prompter/qzyvguibuildercontroller.h>
#include <resources/qzyvresicon.h>

ZQXEditorCutAction::ZQXEditorCutAction(QObject* parent)
    : QZYVAbstractTriggeredAction(QString::fromLatin1(qzyvres::Icon::kGenericCut), tr("Cu&t"), QStringLiteral("cut"), parent)
{
    zqxeditor::setEditActionTexts(*this, QStringLiteral("cut"), tr("Cut currently selected object"), QKeySequence::Cut);
}

void ZQXEditorCutAction::onTriggered()
{
    ZqxEditorWindow* window = zqxeditor::editingWindow();
    if (!window)
        return;
    const int pane = window->getActiveConfigurationPane();
    // Cutting removes ports, so the pending edit must end first; when the user keeps editing an
    // invalid port, nothing is cut.
    if (pane == zqxeditor::ParameterPane)
        window->guiBuilder()->onCutSelectedParameters();
    else if (pane == zqxeditor::PortPane && zqxeditor::endPortEditForClipboard(*window))
        window->portManager()->cutSelectedPorts();
}

// Uses the same test as Copy, since a cut also has to put the selection on the clipboard: ports
// must pass canCopySelected(), and parameters need a selection that is not empty.
void ZQXEditorCutAction::updateState()
{
    const ZqxEditorWindow* window = zqxeditor::editingWindow();
    const int pane = window ? window->getActiveConfigurationPane() : zqxeditor::PropertiesPane;
    setEnabled(window
               && ((pane == zqxeditor::PortPane && window->portManager()->canCopySelected())
                   || (pane == zqxeditor::ParameterPane && !window->guiBuilder()->selectedParameters().isEmpty())));
}

#include "moc_zqxeditorcutaction.cpp"
