// Edits the settings of one breakpoint: its name, its test condition and its hit-count condition, in
// a dialog of generated fields; accepting makes one undoable step, which also reaches a run being
// debugged. Built with a connection's identifier or with the breakpoint marker's.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

namespace ui::param::def {
class IUIContext;
}

class Breakpoint;
class TLCanvas;
class TLFeatLink;

class EditBreakpointAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    EditBreakpointAction(TLCanvas* canvas, unsigned long long id, QObject* parent);

    // The form lines of the dialog: the name first, the test condition switched by a tick, the group
    // that holds the hit-count condition last.
    static QStringList dialogLines();
    // The value kinds the dialog's fields offer.
    static constexpr unsigned kBreakpointValueTypes = 3;
    // The context of the dialog's fields, by the top-level object at the connection's destination: a
    // transformer's or a feature type's, offering kBreakpointValueTypes; none for anything else.
    static std::unique_ptr<ui::param::def::IUIContext> makeContext(const TLFeatLink* link);
    // The connection and breakpoint the identifier names (a connection, or a breakpoint on one); false
    // when it names neither, or the connection has no breakpoint.
    static bool findBreakpoint(TLCanvas* canvas, unsigned long long id, TLFeatLink** link, Breakpoint** breakpoint);

public Q_SLOTS:
    void onTriggered() override;

private:
    QPointer<TLCanvas> canvas_;
    unsigned long long id_ = 0;
};
