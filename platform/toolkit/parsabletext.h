// The engine's parsable-text form: any text written with letters, digits, '_', '-' and '.' only, every
// other character escaped as a named form ("<space>", "<comma>", "<at>", ...) or as "<uXXXX>" with four
// lower-case hexadecimal digits (one form per UTF-16 code unit, so characters outside the BMP take two).
// The encoded form is plain ASCII and never contains a separator of the command syntax.
#pragma once

#include <QtCore/QString>

namespace vxk {

// Escapes every character that the parsable form does not carry as itself.
QString encodeParsableText(const QString& text);

// Undoes the escapes. A "<...>" that is not a known form (unknown name, bad hexadecimal, no closing '>')
// stays as it is, character for character.
QString decodeParsableText(const QString& text);

// Whether the parsable form carries this UTF-16 code unit as itself.
bool isParsableTextPlain(char16_t unit);

} // namespace vxk
