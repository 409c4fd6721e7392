// The user's language for texts that arrive from definitions and engine messages rather than from the
// program's own sources: their translation by the installed translators, else the text itself.
#pragma once

#include <QString>

namespace ui::core {

class Localizer
{
public:
    // The translation of `text` in the translation context `context` (empty: texts without a context);
    // the text itself when no installed translator has one.
    static QString localize(const QString& text, const QString& context);
};

} // namespace ui::core
