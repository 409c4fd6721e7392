// Raised when two documents cannot be compared because one of them breaks a rule the comparison
// relies on (an input or output node without its feature type, a parameter definition without
// settings). It names the document and the object, so that the comparison loader can show the
// reason under "Unable to perform comparison." instead of the process stopping.
#pragma once

#include "toolkit/throwable.h"

namespace ui::wksp::diff {

class ComparisonError : public vxk::Exception
{
public:
    // "Cannot compare <object> of <document>: <reason>"
    ComparisonError(const QString& document, const QString& object, const QString& reason);

    const QString& document() const { return document_; }
    const QString& object() const { return object_; }
    const QString& reason() const { return reason_; }

private:
    QString document_;
    QString object_;
    QString reason_;
};

} // namespace ui::wksp::diff
