/*
 * Pastes into whichever pane is active, ports or parameters, and is enabled only when the
 * clipboard holds the kind that pane takes. Each kind has its own route: the GUI builder's
 * controller or the port manager.
 */
#include "zqxeditorpasteaction.h"

#include "zqxeditoreditactions_common.h"
#include "zqxeditorwindow.h"
#include "zqxportmgrwidget.h"

#include <prompter/qzyvguibuildercontroller.h>
#include <resources/qzyvresicon.h>

ZQXEditorPasteAction::ZQXEditorPasteAction(QObject* parent)
    : QZYVAbstractTriggeredAction(QString::fromLatin1(qzyvres::Icon::kGenericPaste), tr("&Paste"), QStringLiteral("paste"), parent)
{
    zqxeditor::setEditActionTexts(*this, QStringLiteral("paste"), tr("Paste clipboard object"), QKeySequence::Paste);
}

void ZQXEditorPasteAction::onTriggered()
{
    ZqxEditorWindow* window = zqxeditor::editingWindow();
    if (!window)
        return;
    const int pane = window->getActiveConfigurationPane();
    // Ports are pasted only if endPortEditForClipboard() returns true; otherwise the trigger ends
    // without a change.
    if (pane == zqxeditor::ParameterPane)
        window->guiBuilder()->onPasteParameters();
    else if (pane == zqxeditor::PortPane && zqxeditor::endPortEditForClipboard(*window))
        window->portManager()->pastePorts();
}

void ZQXEditorPasteAction::updateState()
{
    const ZqxEditorWindow* window = zqxeditor::editingWindow();
    // Without a window the properties pane stands in; it matches neither test below, and the
    // clipboard is queried only for the active pane.
    const int pane = window ? window->getActiveConfigurationPane() : zqxeditor::PropertiesPane;
    setEnabled(window
               && ((pane == zqxeditor::PortPane && zqxeditor::clipboardHoldsPorts())
                   || (pane == zqxeditor::ParameterPane && zqxeditor::clipboardHoldsParameters())));
}

#include "moc_zqxeditorpasteaction.cpp"
