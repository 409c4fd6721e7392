#include "engine/zyvenginedispatcher.h"

#include <QtCore/QCoreApplication>

namespace ui::cmd {

ZYVTranslationDispatcher::ZYVTranslationDispatcher() : Dispatcher(nullptr) { }

ZYVTranslationDispatcher* ZYVTranslationDispatcher::instance()
{
    // Lives until the process ends; its command thread is stopped with it.
    static ZYVTranslationDispatcher* dispatcher = [] {
        auto* d = new ZYVTranslationDispatcher;
        if (QCoreApplication::instance())
            QObject::connect(QCoreApplication::instance(), &QObject::destroyed, [d] { delete d; });
        return d;
    }();
    return dispatcher;
}

} // namespace ui::cmd
