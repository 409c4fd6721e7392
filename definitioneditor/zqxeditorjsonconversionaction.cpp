#include "zqxeditorjsonconversionaction.h"

#include "jsonconversiondialog.h"
#include "zqxeditorwindow.h"

ZqxEditorJsonConversionAction::ZqxEditorJsonConversionAction(QWidget& parent)
    : QZYVAbstractTriggeredAction(tr("JSON Definition &Conversion..."), QStringLiteral("JsonConversion"), &parent)
{
    setToolTip(tr("JSON Definition Conversion"));
    setStatusTip(tr("Convert GUILine language to JSON"));
}

void ZqxEditorJsonConversionAction::onTriggered()
{
    // A dialog of the editor's window: it stays over it, and the window has the keys again after it.
    QWidget* window = ZqxEditorWindow::instance();
    JSONConversionDialog dialog(window ? window : qobject_cast<QWidget*>(parent()));
    dialog.exec();
}

#include "moc_zqxeditorjsonconversionaction.cpp"
