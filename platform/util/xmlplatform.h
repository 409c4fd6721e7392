// The XML parser platform (Xerces-C) of the process. It must be started before any XML parser of the
// platform is made and may only be stopped once none is left. Starts and stops nest: the platform stays
// up until every start has been matched by a stop.
#pragma once

#include <QtCore/QString>

namespace zyvutil {

// Starts the platform with its default locale. False, with the platform's reason in *error, when it
// cannot start; a failed start needs no stop.
bool initializeXmlPlatform(QString* error = nullptr);
// Matches one successful start; does nothing when there is none left to match.
void terminateXmlPlatform();
// The number of successful starts not yet matched by a stop.
int xmlPlatformUsers();

} // namespace zyvutil
