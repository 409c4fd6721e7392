// The whole editor in the test process: an initialised application object with its main window and a
// workspace controller, helpers to find the window's commands by identifier and to read the telemetry
// the window records.
#pragma once

#include "app/tlapp.h"

#include <QList>
#include <QStringList>
#include <QVariantMap>

#include <memory>

class QAction;
class TLMainWindow;
class TLSuperDoc;

struct EditorFixture
{
    // `arguments` follow the program name on the command line ("-EDITING-ETL-TOOL", ...).
    explicit EditorFixture(const QStringList& arguments = {});
    ~EditorFixture();

    TLMainWindow* window() const;
    TLSuperDoc& doc() const;
    // The window's command with that identifier (the first one made), or null.
    QAction* command(const QString& id) const;

    std::unique_ptr<TLApp> app;
    bool ok = false;
};

// The window's command with that identifier, refreshed as its menu would before it opens (null when the
// window has none).
QAction* refreshedCommand(EditorFixture& e, const QString& id);
// Answers the next list dialog titled `title` with Ok, ticking exactly the items given as "Yes" (and
// clearing those given as "No").
void answerListDialog(const QString& title, const QVariantMap& ticks);

// Starts recording telemetry; recordedStartPageEvents() lists "event component input" of each
// "startpage" event since.
void startTelemetry();
QStringList recordedStartPageEvents();
void stopTelemetry();
