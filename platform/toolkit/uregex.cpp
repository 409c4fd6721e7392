#include "uregex.h"

namespace vxk {

URegex::URegex(UStringView pattern, int options)
    : pattern_(pattern),
      regex_(pattern.toQString(),
             (options & CaseInsensitive) ? QRegularExpression::CaseInsensitiveOption
                                         : QRegularExpression::NoPatternOption)
{ }

bool URegex::search(UStringView text, std::size_t start) const
{
    if (!regex_.isValid() || start > text.size())
        return false;
    const QString subject = text.toQString();
    // The start offset counted in the text's own code units becomes a UTF-16 offset.
    const qsizetype offset = text.isUtf16() ? qsizetype(start) : text.substr(0, start).toQString().size();
    return regex_.match(subject, offset).hasMatch();
}

} // namespace vxk
