/*
 * Answers with one named entry of the engine's global state, using the dispatcher's worker look-up
 * for OTHER_PROCESS and its plain look-up otherwise.
 */
#include "engine/quarniscompat.h"

namespace ui::cmd {

const QString QuarnisCompat::kStateName = QStringLiteral("QUARNIS_COMPATIBILITY");

QuarnisCompat::QuarnisCompat(QObject* parent) : Command(parent) { }

QString QuarnisCompat::execute(Dispatcher& dispatcher, Target target)
{
    return target == OTHER_PROCESS ? dispatcher.workerGlobalState(kStateName) : dispatcher.globalState(kStateName);
}

} // namespace ui::cmd

#include "moc_quarniscompat.cpp"
