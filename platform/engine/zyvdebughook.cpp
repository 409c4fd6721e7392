/*
 * Keeps one process-wide debug hook factory in a function-local static, created on first use,
 * empty until setFactory installs one.
 */
#include "engine/zyvdebughook.h"

namespace {

ZYVDebugHook::Factory& installedDebugHookFactory()
{
    static ZYVDebugHook::Factory factory;
    return factory;
}

} // namespace

void ZYVDebugHook::setFactory(Factory factory)
{
    installedDebugHookFactory() = std::move(factory);
}

const ZYVDebugHook::Factory& ZYVDebugHook::factory()
{
    return installedDebugHookFactory();
}
