/*
 * Brings up the application for a test and gives access to its window, document and commands.
 * Beside the fixture stand helpers that refresh a command, script the answer to a list dialog and
 * read telemetry. The telemetry helpers share a start position, so startTelemetry has to run
 * before recordedStartPageEvents for the list to begin at the right event.
 */
#include "editorfixture.h"

#include "mainwindow/tlmainwindow.h"
#include "telemetry/telemetrysink.h"
#include "widgets/qzyvaction.h"
#include "widgets/qzyvinteraction.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocrecoverymanager.h"

#include <QAction>
#include <QJsonObject>
#include <QJsonValue>

EditorFixture::EditorFixture(const QStringList& arguments) : app(std::make_unique<TLApp>())
{
    // The program name takes the first place, as on a real command line, and parsing comes before
    // initialize.
    app->commandLineInfo().parseCommandLine(QStringList{QStringLiteral("zyvtrellan")} + arguments);
    ok = app->initialize() && app->mainWindow();
}

EditorFixture::~EditorFixture()
{
    // The document is touched only when it is ready, which also covers an application that failed
    // to initialise.
    if (app->isDocumentReady())
        app->coreDoc()->recoveryManager().unlink();
}

TLMainWindow* EditorFixture::window() const
{
    return app->mainWindow();
}

TLSuperDoc& EditorFixture::doc() const
{
    return *app->coreDoc();
}

QAction* EditorFixture::command(const QString& id) const
{
    return window()->findChild<QAction*>(id);
}

QAction* refreshedCommand(EditorFixture& e, const QString& id)
{
    QAction* command = e.command(id);
    // A plain QAction or a null command fails the cast and is returned unrefreshed.
    if (auto* updatable = qobject_cast<QZYVAction*>(command))
        updatable->updateState();
    return command;
}

void answerListDialog(const QString& title, const QVariantMap& ticks)
{
    QZYVScriptedAnswer answer;
    answer.match = title;
    answer.answer = QStringLiteral("Ok");
    answer.values = ticks;
    QZYVInteraction::pushAnswer(answer);
}

namespace {

// Events recorded before the current start; the sink keeps every event of the process.
qsizetype telemetrySeen = 0;

} // namespace

void startTelemetry()
{
    auto& sink = zyv::internal::_v0::telemetry::TelemetrySink::instance();
    sink.startTelemetrySession();
    // Taken after the session has started: with 12 events here and 15 later, the last 3 are looked
    // at.
    telemetrySeen = sink.recordedEvents().size();
}

QStringList recordedStartPageEvents()
{
    QStringList events;
    const auto records = zyv::internal::_v0::telemetry::TelemetrySink::instance().recordedEvents();
    for (const auto& record : records.mid(telemetrySeen)) {
        if (record.span != QLatin1String("startpage"))
            continue;
        // A missing attribute converts to 0.
        events.append(QStringLiteral("%1 %2 %3")
                          .arg(record.event)
                          .arg(record.attributes.value(QStringLiteral("action_context_component")).toInt())
                          .arg(record.attributes.value(QStringLiteral("action_context_input")).toInt()));
    }
    return events;
}

void stopTelemetry()
{
    zyv::internal::_v0::telemetry::TelemetrySink::instance().stopTelemetrySession();
}
