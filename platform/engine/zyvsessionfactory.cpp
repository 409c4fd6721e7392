/*
 * Checks the name and the failure switch, builds the session and hands its ownership to the
 * caller, while getSession() finds the newest live one without owning it.
 */
#include "engine/zyvsessionfactory.h"

#include "engine/zyvsession.h"

#include <QtCore/QCoreApplication>

namespace ui::core {

SessionResult createAndInitializeZYVSession(const QString& applicationName, bool headless, bool verbose)
{
    using vxk::dll::unexpected;
    if (applicationName.trimmed().isEmpty())
        return unexpected(std::string("Could not create the ZYV engine session: no application name was given."));

    const QByteArray fail = qgetenv("ZYV_FAIL_SESSION").trimmed();
    const bool failDialog = fail == "dialog";
    // Unset, blank and "0" let creation go on; "1" ends it here, and so does "Dialog", as the
    // comparison is case-sensitive.
    if (!fail.isEmpty() && fail != "0" && !failDialog) {
        return unexpected(QStringLiteral("Could not create the ZYV engine session for %1: the engine refused to start "
                                         "(ZYV_FAIL_SESSION=%2).")
                              .arg(applicationName, QString::fromLocal8Bit(fail))
                              .toStdString());
    }

    zyv::v1_1::ZYVSession::Options options;
    options.headless = headless;
    options.verbose = verbose;
    options.failDialog = failDialog;
    // The constructor makes the session current, so getSession() finds it even before the caller
    // takes the result.
    std::unique_ptr<zyv::v1_1::ISession> session = std::make_unique<zyv::v1_1::ZYVSession>(applicationName, options);
    return SessionResult(std::move(session));
}

zyv::v1_1::ISession* getSession()
{
    return zyv::v1_1::ZYVSession::current();
}

} // namespace ui::core
