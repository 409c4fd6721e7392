// The language of the user interface.
#pragma once

#include <QtCore/QString>

namespace zyvutil {

// The ISO 639 code of the user-interface language, in lower case ("en", "de", "ja"): the language of
// the application's default locale (QLocale()), "en" for the C locale.
QString languageCode();

} // namespace zyvutil
