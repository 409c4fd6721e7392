/*
 * Holds the checks and setup that the edit commands share. Commands get their window from
 * editingWindow() and stop on null, and the clipboard helpers report what is there at the moment
 * of the call.
 */
#include "zqxeditoreditactions_common.h"

#include "izqxoperationwidget.h"
#include "zqxeditorwindow.h"
#include "zqxportmgrwidget.h"
#include "zqxportmimedata.h"

#include <params/userparametermime.h>

#include <widgets/qzyvaction.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace zqxeditor {

// Having no window and showing the start page both give null, so callers need a single test.
ZqxEditorWindow* editingWindow()
{
    ZqxEditorWindow* window = ZqxEditorWindow::instance();
    return window && !window->isStartPageActive() ? window : nullptr;
}

// Empty arguments leave the action's current value untouched, which lets Delete omit the shortcut
// and set its own list.
void setEditActionTexts(QZYVAction& action, const QString& objectName, const QString& tip, const QKeySequence& shortcut)
{
    if (!objectName.isEmpty())
        action.setObjectName(objectName);
    if (!tip.isEmpty())
        action.setToolTipAndStatusTip(tip);
    if (!shortcut.isEmpty())
        action.setShortcut(shortcut);
}

bool endPortEditForClipboard(ZqxEditorWindow& window)
{
    bool warned = false;
    // Any result other than kKeepEditing lets the command go on; the warned output is not needed
    // here.
    return window.portManager()->endOperation(warned) != IZqxOperationWidget::kKeepEditing;
}

bool clipboardHoldsPorts()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    // The clipboard may return null, and the port check takes a reference, so the pointer is
    // tested first.
    return data && mimeDataContainsPorts(*data);
}

bool clipboardHoldsParameters()
{
    return ui::param::model::userparametermime::mimeDataContainsParameters(
        QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard));
}

} // namespace zqxeditor
