// A value as the engine's parameter file carries it in a generation's directives: in double quotes (inner
// ones doubled) when it holds a blank, comma or quote, as the engine's generation reads it back.
#pragma once

#include <QString>

QString QZYVQuotifyForZyvParameterFile(const QString& value);
