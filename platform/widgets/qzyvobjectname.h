// Object names that identify widgets ("MainWindow", "NavigatorTree", "QuickSearch", ...) are mirrored into
// each widget's accessible description, so that tests outside the process find the widgets through the
// accessibility bus. Accessible names stay what Qt derives from the visible text.
#pragma once

#include <QString>

class QObject;
class QWidget;

// Sets the object name and, for a widget, its accessible description to the same text.
void QZYVSetObjectName(QObject* object, const QString& name);

// Mirrors the object names of the widget and of every named widget inside it that has no accessible
// description yet (for forms whose names were set with setObjectName directly).
void QZYVMirrorObjectNames(QWidget* root);
