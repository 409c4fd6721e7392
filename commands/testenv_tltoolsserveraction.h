// The developer commands that start a usage-statistics or a telemetry session with the server. The
// server keeps no such sessions, so each one says so and changes nothing. One class, one row of its
// table per command.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TESTENV_TLToolsServerAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    enum Command : int {
        StatsSession = 0, // TESTENV_QZYVToolsStatsSessionAction
        TelemetrySession // TESTENV_QZYVToolsTelmeterySessionAction
    };

    TESTENV_TLToolsServerAction(Command command, QObject* parent);

    Command command() const { return command_; }
    // The message the command shows.
    QString refusal() const;

public Q_SLOTS:
    void onTriggered() override;

private:
    Command command_;
};
