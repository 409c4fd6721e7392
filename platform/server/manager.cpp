#include "manager.h"

#include <QtCore/QPointer>

namespace corvix_rest_api {

namespace {

QPointer<Manager>& current()
{
    static QPointer<Manager> manager;
    return manager;
}

} // namespace

Manager* Manager::instance()
{
    QPointer<Manager>& manager = current();
    if (!manager)
        manager = new Manager;
    return manager;
}

Manager::Manager()
{
    setObjectName(QStringLiteral("corvix_rest_api::Manager"));
}

Manager::~Manager() = default;

} // namespace corvix_rest_api

#include "moc_manager.cpp"
