// The engine command dispatchers: ZYVEngineDispatcher<T> posts commands to the dispatcher T of this
// process (created on first use, one command thread each) and passes cancel and finalise requests on to
// a running command. ZYVTranslationDispatcher runs the editor's translations, one engine process each.
#pragma once

#include "engine/dispatcher.h"
#include "engine/enginedaemon.h"

#include <QtCore/QSharedPointer>

#include <memory>

namespace ui::cmd {

class ZYVTranslationDispatcher : public Dispatcher
{
    Q_OBJECT

public:
    static ZYVTranslationDispatcher* instance();

private:
    ZYVTranslationDispatcher();
};

template <typename T>
class ZYVEngineDispatcher
{
public:
    // Runs the command on T's command thread; the command stays alive until it has run.
    static void postCommand(const QSharedPointer<Command>& command)
    {
        if (!command)
            return;
        std::shared_ptr<Command> held(command.data(), [keep = command](Command*) mutable { keep.reset(); });
        T::instance()->dispatch(std::move(held), THIS_PROCESS);
    }
    // Stops the command's engine at once (before it starts: the command ends cancelled without one).
    static void cancelCommand(const QSharedPointer<EngineDaemon>& command)
    {
        if (command)
            command->requestCancel();
    }
    // Has the command's engine finalise its complete caches, then stop.
    static void finalizeCaches(const QSharedPointer<EngineDaemon>& command)
    {
        if (command)
            command->requestFinalize();
    }
};

} // namespace ui::cmd
