/*
 * Works out a port's template name and display text when the optional fields are absent.
 */
#include "baseport.h"

namespace ui::xform::def {

QString BasePort::getTemplateName(bool orEmpty) const
{
    if (templateName_)
        return *templateName_;
    return orEmpty ? QString() : name;
}

QString BasePort::displayText() const
{
    // A display name set to empty text counts as absent here, whereas getTemplateName returns an
    // empty template name unchanged.
    if (displayName_ && !displayName_->isEmpty())
        return *displayName_;
    if (!name.isEmpty())
        return name;
    return QString::fromLatin1(isInput() ? kDefaultInputName : kDefaultOutputName);
}

} // namespace ui::xform::def
