// What a run with breakpoints asks of the editor's debugger: the engine offers every feature that
// crosses a feature link to the hook, which decides whether the run pauses there (a breakpoint whose
// conditions hold, a step), shows the feature in the editor and waits for the user's choice. The
// implementation talks over the debugger channel (platform/ipc, ZYVEngineDebugger); the engine program
// installs its factory, so that the engine library does not depend on the channel.
#pragma once

#include "engine/zyvfeature.h"

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>
#include <memory>

class ZYVDebugHook
{
public:
    // One breakpoint as the workspace holds it: its id, whether it is on, and its settings
    // ("TEST_CLAUSE", "BOOL_OP", "HITCOUNT", ...).
    struct Breakpoint
    {
        QString id;
        bool enabled = true;
        QHash<QString, QString> settings;
    };
    using Factory = std::function<std::unique_ptr<ZYVDebugHook>(int editorPort, const QByteArray& token,
                                                                const QList<Breakpoint>& breakpoints,
                                                                const std::function<void(int, const QString&)>& log)>;

    virtual ~ZYVDebugHook() = default;

    // A feature crosses the link (breakpointId: the link's breakpoint, empty for none). False when the
    // user stopped the run.
    virtual bool featureAtLink(unsigned long long linkId, const QString& breakpointId, const ZYVFeature& feature) = 0;
    // The run ends: the editor is told goodbye.
    virtual void finish() = 0;

    // Called right before the run pauses at a feature.
    std::function<void()> beforePause;

    // The factory the engine uses for runs given a DEBUG_PORT; none: such runs go without breakpoints.
    static void setFactory(Factory factory);
    static const Factory& factory();
};
