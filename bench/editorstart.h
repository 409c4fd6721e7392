// The whole editor as the benchmarks start it: its application object initialised with the given command
// line and its main window made. Null, with a line on stderr, when the editor did not start.
#pragma once

#include "app/tlapp.h"
#include "document/documentcontroller.h"
#include "workspacegenerator.h"
#include "wsmodel/tlsuperdoc.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <memory>

namespace benchtiming {

inline std::unique_ptr<TLApp> startEditor(const QStringList& arguments = {QStringLiteral("zyvtrellan")})
{
    auto app = std::make_unique<TLApp>();
    app->commandLineInfo().parseCommandLine(arguments);
    if (!app->initialize() || !app->mainWindow()) {
        std::fprintf(stderr, "the editor did not start\n");
        return nullptr;
    }
    return app;
}

// Runs what the editor has queued (posted events, the repaints of what changed) a few turns over.
inline void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// Fills the started editor's workspace with a generated one of the given shape and saves it at the path, so
// that a benchmark can open it from disk. False, with a line on stderr, when it could not be saved.
inline bool saveGeneratedWorkspace(TLApp& app, const WorkspaceShape& shape, const QString& path)
{
    WorkspaceGenerator::generate(*app.coreDoc(), shape);
    app.coreDoc()->setPathName(path);
    if (!app.activeController()->saveDocument()) {
        std::fprintf(stderr, "the workspace could not be saved\n");
        return false;
    }
    return true;
}

} // namespace benchtiming
