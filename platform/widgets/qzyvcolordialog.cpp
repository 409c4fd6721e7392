/*
 * Builds a colour dialog on the stack with its name, title and options set before exec runs it,
 * and returns the current colour only on acceptance; any other result gives back the initial
 * colour.
 */
#include "widgets/qzyvcolordialog.h"

#include "widgets/qzyvinteraction.h"
#include "widgets/qzyvobjectname.h"

QColor QZYVColorDialog::getColor(const QColor& initial, QWidget* parent, const QString& title,
                                 QColorDialog::ColorDialogOptions options)
{
    QColorDialog dialog(initial, parent);
    QZYVSetObjectName(&dialog, QStringLiteral("ColorDialog"));
    dialog.setWindowTitle(title);
    // Qt's own dialog would not go through the interaction layer.
    dialog.setOptions(options | QColorDialog::DontUseNativeDialog);
    if (QZYVInteraction::exec(&dialog) != QDialog::Accepted)
        return initial;
    return dialog.currentColor();
}
