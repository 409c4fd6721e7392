/*
 * Shows a preview of the parameter dialog from the GUI builder's current form, using a test
 * context made afresh for each trigger.
 */
#include "zqxeditorpreviewaction.h"

#include "zqxeditorwindow.h"
#include "zqxguibuildertestcontext.h"

#include <prompter/qzyvguibuildercontroller.h>
#include <resources/qzyvresicon.h>

ZqxEditorPreviewAction::ZqxEditorPreviewAction(QObject& parent)
    : QZYVAbstractTriggeredAction(QString::fromLatin1(qzyvres::Icon::kTransformerPreview), tr("Preview"),
                                  QStringLiteral("preview"), &parent)
{
    setToolTip(tr("Preview and test parameter dialog behavior"));
    setStatusTip(tr("Preview and test parameter dialog behavior"));
    setShortcut(QKeySequence(tr("Ctrl+Shift+P"), QKeySequence::PortableText));
}

void ZqxEditorPreviewAction::onTriggered()
{
    ZqxEditorWindow* window = ZqxEditorWindow::instance();
    // The start page is checked again here, so a trigger does not depend on the enabled state
    // being current.
    if (!window || window->isStartPageActive())
        return;
    QZYVGuiBuilderController* builder = window->guiBuilder();
    // Changes are committed before the form is taken, so that the preview includes edits still in
    // progress.
    builder->commitChanges(true);
    // The context is local and ends with this method, so nothing may keep a reference to it after
    // showPreview() returns.
    ZqxGuiBuilderTestContext context;
    context.setForm(&builder->form());
    builder->showPreview(context, QString());
}

void ZqxEditorPreviewAction::updateState()
{
    const ZqxEditorWindow* window = ZqxEditorWindow::instance();
    setEnabled(window && !window->isStartPageActive());
}

#include "moc_zqxeditorpreviewaction.cpp"
