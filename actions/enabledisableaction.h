// Enables or disables objects as one undoable step. The canvas form (Ctrl+E) toggles the selection: it
// enables the disabled objects when there are any, else disables the enabled ones; a selected bookmark
// or loop stands for the objects inside it. The context forms enable (or disable) the objects they were
// built for that still have the other state; an entry with nothing left to change is invisible, so of
// the enable and the disable entry built for one menu only the useful ones show. Endpoint feature types
// of data-virtualization workspaces are never disabled.
#pragma once

#include "actions/tlcanvasaction.h"

#include <QFlags>

class EnableDisableAction : public TLCanvasAction
{
    Q_OBJECT

public:
    enum Mode { Toggle = 0, Enable = 1, Disable = 2 };

    // The canvas's Ctrl+E.
    explicit EnableDisableAction(TLCanvas* canvas);
    // The objects of `ids` whose kind is among `kinds` and that have the other state; `title` names the
    // container whose contents they are (kinds exactly all nodes and connections).
    EnableDisableAction(TLCanvas* canvas, const QList<unsigned long long>& ids, QFlags<TLObjProps::ObjectType> kinds,
                        bool enable, const QString& title, QObject* parent);

    Mode mode() const { return mode_; }
    void updateState() override;

public Q_SLOTS:
    void onTriggered() override;

private:
    QString title_;
    Mode mode_ = Toggle;
    // The canvas form works on the selection; a context form only on what it kept.
    bool fromSelection_ = false;
};
