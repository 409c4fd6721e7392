#include "commands/testenv_tltoolsserveraction.h"

#include "commands/tlcommandcontext.h"

#include <QCoreApplication>

namespace {

struct ServerCommandTexts
{
    const char* id;
    const char* text;
    const char* tip;
};

const ServerCommandTexts& serverCommandTexts(TESTENV_TLToolsServerAction::Command command)
{
    // Developer texts, not translated.
    static const ServerCommandTexts table[] = {
        {"ToolsStatsSession", "Stats Session...", "Start a usage statistics session with the server"},
        {"ToolsTelemetrySession", "Telemetry Session...", "Start a telemetry session with the server"},
    };
    const int index = int(command);
    return table[index >= 0 && index <= int(TESTENV_TLToolsServerAction::TelemetrySession) ? index : 0];
}

} // namespace

TESTENV_TLToolsServerAction::TESTENV_TLToolsServerAction(Command command, QObject* parent)
    : QZYVAbstractTriggeredAction(QString::fromLatin1(serverCommandTexts(command).text),
                                  QString::fromLatin1(serverCommandTexts(command).id), parent),
      command_(command)
{
    setToolTip(QString::fromLatin1(serverCommandTexts(command).tip));
    setStatusTip(toolTip());
}

QString TESTENV_TLToolsServerAction::refusal() const
{
    QString what = text();
    what.remove(QLatin1Char('&'));
    if (what.endsWith(QStringLiteral("...")))
        what.chop(3);
    return tr("%1: there is no server connection.").arg(what);
}

void TESTENV_TLToolsServerAction::onTriggered()
{
    tlcommand::showError(refusal());
}

#include "moc_testenv_tltoolsserveraction.cpp"
