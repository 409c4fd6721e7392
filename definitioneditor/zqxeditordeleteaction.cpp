/*
 * Deletes the selection of the active configuration pane, ports or parameters, and enables the
 * command while that pane has a selection. The pane is read afresh both when the state is updated
 * and when the command runs.
 */
#include "zqxeditordeleteaction.h"

#include "zqxeditoreditactions_common.h"
#include "zqxeditorwindow.h"
#include "zqxportmgrwidget.h"

#include <prompter/qzyvguibuildercontroller.h>
#include <resources/qzyvresicon.h>

ZQXEditorDeleteAction::ZQXEditorDeleteAction(QObject* parent)
    : QZYVAbstractTriggeredAction(QString::fromLatin1(qzyvres::Icon::kGenericDelete), tr("&Delete"),
                                  QStringLiteral("delete"), parent)
{
    // No shortcut is passed here because this command has several; they are set together below.
    zqxeditor::setEditActionTexts(*this, QStringLiteral("delete"), tr("Delete currently selected object"));
    // Starts from the platform's own Delete bindings and adds Backspace. setShortcuts() replaces
    // the whole list, so the keys are collected first.
    QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::Delete);
    keys.append(QKeySequence(Qt::Key_Backspace));
    setShortcuts(keys);
}

void ZQXEditorDeleteAction::onTriggered()
{
    ZqxEditorWindow* window = zqxeditor::editingWindow();
    if (!window)
        return;
    switch (window->getActiveConfigurationPane()) {
    case zqxeditor::ParameterPane:
        window->guiBuilder()->onDeleteSelectedParameters();
        break;
    case zqxeditor::PortPane: {
        // The pending edit is settled first, whatever the user answers about invalid values.
        bool warned = false;
        // Unlike Cut and Copy, the result is not consulted, so a choice to keep editing does not
        // stop the deletion.
        window->portManager()->endOperation(warned);
        window->portManager()->deleteSelectedPorts();
        break;
    }
    default:
        break;
    }
}

void ZQXEditorDeleteAction::updateState()
{
    const ZqxEditorWindow* window = zqxeditor::editingWindow();
    bool enabled = false;
    if (window) {
        switch (window->getActiveConfigurationPane()) {
        case zqxeditor::PortPane:
            // Deleting needs a selected port but not canCopySelected(), so Delete may be enabled
            // for a selection that Cut and Copy refuse.
            enabled = !window->portManager()->selectedPort().isNull();
            break;
        case zqxeditor::ParameterPane:
            enabled = !window->guiBuilder()->selectedParameters().isEmpty();
            break;
        default:
            break;
        }
    }
    setEnabled(enabled);
}

#include "moc_zqxeditordeleteaction.cpp"
