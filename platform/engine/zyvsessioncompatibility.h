// The Quarnis compatibility the engine session works with when a workspace asks for none: kept in the
// session's global engine state ("QUARNIS_COMPATIBILITY"), which the worker processes copy when told
// that it changed (ui::cmd::notifyWorkerProcessesGlobalStateChanged).
#pragma once

#include <QtCore/QString>

namespace ui::core {

// Name of the global engine state entry.
inline const QString kSessionQuarnisCompatibility = QStringLiteral("QUARNIS_COMPATIBILITY");

// Sets it; nothing while no dispatcher exists.
void setQuarnQuarnisCompatibilityForZYVSession(const QString& compatibility);

} // namespace ui::core
