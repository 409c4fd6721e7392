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

    // Removes run files from the product's temporary folder, never one a live command of this process
    // still uses. Without `all`: the run files this process made (registerTempFile) that are left over.
    // With `all`: also what other sessions left there a day or more ago (translation files and folders
    // "tl-xlate-*", engine run folders "tlrun-*" and the editor's other files "tl-*"); younger files of
    // other sessions may belong to a run in progress and stay. Answers how many entries were removed.
    static int purgeTempFiles(bool all);
    // A run file this process made in the product's temporary folder.
    static void registerTempFile(const QString& path);
    // Marks a path as used by a live command, so that purgeTempFiles leaves it (and, for a file, its
    // folder); each mark is removed by one unmark.
    static void markTempFileInUse(const QString& path);
    static void unmarkTempFileInUse(const QString& path);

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
