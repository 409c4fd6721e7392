// A text of a definition (a parameter's prompt, a port's name) in the user's language: its translation
// in the given translation context when the installed translations have one, else the text itself.
#pragma once

#include <QString>

QString TLLocalizeGUIString(const QString& text, const QString& context);
