// An action that can work out its own state (enabled, visible, checked, text) from what it acts on.
// Registered with the meta-object system as "IZYVUpdatableAction", so any QAction can be asked
// qobject_cast<IZYVUpdatableAction*>(action) (or qt_metacast("IZYVUpdatableAction")).
#pragma once

#include <QObject>

class IZYVUpdatableAction
{
public:
    virtual ~IZYVUpdatableAction() = default;
    virtual void updateState() = 0;
};

Q_DECLARE_INTERFACE(IZYVUpdatableAction, "IZYVUpdatableAction")
