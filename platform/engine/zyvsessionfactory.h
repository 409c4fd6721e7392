// Creation of the engine session of a program of the suite.
//
// The environment variable ZYV_FAIL_SESSION makes creation fail on purpose (any value but "0" and
// "dialog"), or lets the session be made but refuse to make its engine dialog object ("dialog"), so that
// the callers' failure paths can be exercised.
#pragma once

#include "engine/isession.h"
#include "toolkit/expected.h"

#include <QtCore/QString>

#include <memory>
#include <string>

namespace ui::core {

using SessionResult = vxk::dll::expected<std::unique_ptr<zyv::v1_1::ISession>, std::string>;

// Creates and initialises the engine session for applicationName. headless: the session makes no engine
// dialog object; verbose: engine messages are also written to the standard error stream. On failure the
// result holds the reason as UTF-8 text.
SessionResult createAndInitializeZYVSession(const QString& applicationName, bool headless, bool verbose);

// The program's engine session (the newest one that lives), or null.
zyv::v1_1::ISession* getSession();

} // namespace ui::core
