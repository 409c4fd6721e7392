/*
 * Copies object names into accessible descriptions, either as a name is set or afterwards over a
 * whole widget tree.
 */
#include "widgets/qzyvobjectname.h"

#include <QWidget>

void QZYVSetObjectName(QObject* object, const QString& name)
{
    if (!object)
        return;
    object->setObjectName(name);
    if (auto* widget = qobject_cast<QWidget*>(object))
        widget->setAccessibleDescription(name);
}

void QZYVMirrorObjectNames(QWidget* root)
{
    if (!root)
        return;
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* widget : widgets) {
        // Qt's own inner widgets are named "qt_..."; they are not the suite's names.
        const QString name = widget->objectName();
        // A description already present is kept, so repeated passes change nothing, and a widget
        // renamed later keeps its earlier description.
        if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_")) && widget->accessibleDescription().isEmpty())
            widget->setAccessibleDescription(name);
    }
}
