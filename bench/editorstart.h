// The whole editor as the benchmarks start it: its application object initialised with the given command
// line and its main window made. Null, with a line on stderr, when the editor did not start.
#pragma once

#include "app/tlapp.h"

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

} // namespace benchtiming
