/*
 * Handles the command that opens an existing transformer: once the window's checks have passed, a
 * file selector supplies a path, and the window loads it.
 */
#include "zqxeditorfileopenaction.h"

#include "zqxeditorfileactions_common.h"
#include "zqxeditorwindow.h"
#include <widgets/qzyvselectfile.h>

ZqxEditorFileOpenAction::ZqxEditorFileOpenAction(QObject* parent)
    : QZYVAbstractTriggeredAction(tr("&Open..."), QStringLiteral("FileOpen"), parent)
{
    setShortcut(QKeySequence::Open);
    setToolTip(zqxeditor::toolTipWithShortcut(tr("Open an existing transformer file (%0)"), shortcut()));
    setStatusTip(tr("Open an existing transformer file"));
}

void ZqxEditorFileOpenAction::onTriggered()
{
    ZqxEditorWindow* window = ZqxEditorWindow::instance();
    // The enabled state is tested last, after the error check and the unsaved-changes question
    // have run, so it is their outcome that counts.
    if (!window || !window->showAllOperationWidgetError()
        || window->showUnsavedChangesDialog(tr("Your changes will be lost when opening another file.")) == 0
        || !isEnabled())
        return;
    // Being static, the filter is built and translated on the first use and then kept; ";;"
    // separates its entries.
    static const QString filter = tr("ZYV Transformer Files") + QStringLiteral(" (*.zqxj);;")
                                  + tr("ZYV Transformer Files [deprecated]") + QStringLiteral(" (*.zqx);;")
                                  + tr("All Files") + QStringLiteral(" (*)");
    const QString path = QZYVSelectFileToOpen(window, tr("Open"), QString(), filter);
    // An empty path means that no file was chosen, and the current document stays.
    if (!path.isEmpty())
        window->openTransformer(path);
}

void ZqxEditorFileOpenAction::updateState()
{
}

#include "moc_zqxeditorfileopenaction.cpp"
