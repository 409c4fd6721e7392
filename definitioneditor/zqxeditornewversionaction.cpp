/*
 * Starts a new transformer version through the editing window, and is enabled only when that
 * window's stored transformer has at least one version.
 */
#include "zqxeditornewversionaction.h"

#include "zqxeditoreditactions_common.h"
#include "zqxeditorwindow.h"

#include <resources/qzyvresicon.h>

ZQXEditorNewVersionAction::ZQXEditorNewVersionAction(QObject* parent)
    : QZYVAbstractTriggeredAction(QString::fromLatin1(qzyvres::Icon::kVersion), tr("New &Version..."),
                                  QStringLiteral("newversion"), parent)
{
    // The shorter icon text is what toolbar buttons show, while menus keep the full text with its
    // dots.
    setIconText(tr("&Version"));
    setToolTipAndStatusTip(tr("Create new transformer version"));
    setShortcut(QKeySequence(tr("Ctrl+E"), QKeySequence::PortableText));
}

void ZQXEditorNewVersionAction::onTriggered()
{
    if (ZqxEditorWindow* window = zqxeditor::editingWindow())
        window->newVersion();
}

void ZQXEditorNewVersionAction::updateState()
{
    const ZqxEditorWindow* window = zqxeditor::editingWindow();
    // The window is tested first, so the version list is never read through a null pointer.
    setEnabled(window && !window->storedTransformer().versions.isEmpty());
}

#include "moc_zqxeditornewversionaction.cpp"
