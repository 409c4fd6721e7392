/*
 * Sends the Copy command to whichever configuration pane is active, the parameter builder or the
 * port list. updateState() enables it when that pane has something to copy, and onTriggered()
 * looks up the window and pane again when it runs.
 */
#include "zqxeditorcopyaction.h"

#include "zqxeditoreditactions_common.h"
#include "zqxeditorwindow.h"
#include "zqxportmgrwidget.h"

#include <prompter/qzyvguibuildercontroller.h>
#include <resources/qzyvresicon.h>

ZQXEditorCopyAction::ZQXEditorCopyAction(QObject* parent)
    : QZYVAbstractTriggeredAction(QString::fromLatin1(qzyvres::Icon::kGenericCopy), tr("&Copy"), QStringLiteral("copy"), parent)
{
    zqxeditor::setEditActionTexts(*this, QStringLiteral("copy"), tr("Copy currently selected object"), QKeySequence::Copy);
}

void ZQXEditorCopyAction::onTriggered()
{
    ZqxEditorWindow* window = zqxeditor::editingWindow();
    if (!window)
        return;
    const int pane = window->getActiveConfigurationPane();
    if (pane == zqxeditor::ParameterPane)
        window->guiBuilder()->onCopySelectedParameters();
    else if (pane == zqxeditor::PortPane && zqxeditor::endPortEditForClipboard(*window))
        window->portManager()->copySelectedPorts();
}

void ZQXEditorCopyAction::updateState()
{
    const ZqxEditorWindow* window = zqxeditor::editingWindow();
    // Without a window the pane falls back to one that matches neither test below. The window
    // check still comes first in the condition, as it guards the pointer uses after it.
    const int pane = window ? window->getActiveConfigurationPane() : zqxeditor::PropertiesPane;
    setEnabled(window
               && ((pane == zqxeditor::PortPane && window->portManager()->canCopySelected())
                   || (pane == zqxeditor::ParameterPane && !window->guiBuilder()->selectedParameters().isEmpty())));
}

#include "moc_zqxeditorcopyaction.cpp"
