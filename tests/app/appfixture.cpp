/*
 * Parses the arguments behind a program name, since the parser skips the first entry.
 */
#include "appfixture.h"

namespace appfixture {

std::unique_ptr<TLApp> appWith(const QStringList& arguments)
{
    auto app = std::make_unique<TLApp>();
    app->commandLineInfo().parseCommandLine(QStringList{QStringLiteral("zyvtrellan")} + arguments);
    return app;
}

} // namespace appfixture
