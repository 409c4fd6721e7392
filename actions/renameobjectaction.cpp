#include "actions/renameobjectaction.h"

#include "app/tlapp.h"
#include "canvas/tlcanvas.h"
#include "canvas/tlgraphicsitem.h"
#include "mainwindow/tlmainwindow.h"
#include "navigator/tlsuperdocview.h"
#include "wsmodel/tlobjprops.h"

namespace {

TLCanvas* renameTargetCanvas()
{
    TLMainWindow* window = TLApp::instance_ ? TLApp::instance_->mainWindow() : nullptr;
    TLSuperDocView* view = window ? window->superView() : nullptr;
    return view ? view->currentCanvas() : nullptr;
}

} // namespace

RenameObjectAction::RenameObjectAction(TLGraphicsItem* item, QObject* parent)
    : QZYVAbstractTriggeredAction(tr("&Rename"), QStringLiteral("RenameNodeAction"), parent),
      item_(item)
{
    setShortcut(QKeySequence(Qt::Key_F2));
    const TLObjProps* info = item ? item->objectInfo() : nullptr;
    if (!info) {
        setVisible(false);
        return;
    }
    // Only a component that shows a name or a text is renamed in place.
    const int role = info->property(TLObjProps::ComponentRoleProperty).toInt();
    setVisible(role == TLObjProps::NameRole || role == TLObjProps::RenameFirstRole || role == TLObjProps::TitleRole);
    if (info->objectType() == TLObjProps::Annotation)
        setText(tr("&Edit"));
    updateState();
}

void RenameObjectAction::updateState()
{
    const TLCanvas* canvas = renameTargetCanvas();
    setEnabled(canvas && !canvas->isReadOnly());
}

void RenameObjectAction::onTriggered()
{
    TLCanvas* canvas = renameTargetCanvas();
    if (!item_ || !canvas || canvas->isReadOnly())
        return;
    canvas->setFocus(Qt::OtherFocusReason);
    item_->rename(false, false, nullptr);
}

#include "moc_renameobjectaction.cpp"
