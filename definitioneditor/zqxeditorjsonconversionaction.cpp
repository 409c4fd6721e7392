#include "zqxeditorjsonconversionaction.h"

#include "jsonconversiondialog.h"

ZqxEditorJsonConversionAction::ZqxEditorJsonConversionAction(QWidget& parent)
    : QZYVAbstractTriggeredAction(tr("JSON Definition &Conversion..."), QStringLiteral("JsonConversion"), &parent)
{
    setToolTip(tr("JSON Definition Conversion"));
    setStatusTip(tr("Convert GUILine language to JSON"));
}

void ZqxEditorJsonConversionAction::onTriggered()
{
    JSONConversionDialog dialog(qobject_cast<QWidget*>(parent()));
    dialog.exec();
}

#include "moc_zqxeditorjsonconversionaction.cpp"
