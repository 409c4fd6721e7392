// Names one port of the version being edited by its template name, name, display name and kind. The
// operations, actions and port editors hold identifiers (or copies of ports), never pointers into the
// port list. The default identifier is null; one with three empty strings and the input flag set is
// not null (it stands for "before the first input port").
#pragma once

#include <QString>

namespace ui::xform::def {
class BasePort;
}

class PortIdentifier
{
public:
    PortIdentifier() = default;
    PortIdentifier(const QString& templateName, const QString& name, const QString& displayName, bool isInput);
    explicit PortIdentifier(const ui::xform::def::BasePort& port);

    const QString& templateName() const { return templateName_; }
    const QString& name() const { return name_; }
    const QString& displayName() const { return displayName_; }
    bool isInput() const { return isInput_; }
    bool isNull() const { return !isInput_ && hasEmptyStrings(); }
    // The three strings are empty (the null identifier or the "first place" of a kind).
    bool hasEmptyStrings() const { return templateName_.isEmpty() && name_.isEmpty() && displayName_.isEmpty(); }

    bool operator==(const PortIdentifier& other) const = default;

private:
    QString templateName_;
    QString name_;
    QString displayName_;
    bool isInput_ = false;
};

bool operator==(const PortIdentifier& identifier, const ui::xform::def::BasePort& port);
inline bool operator!=(const PortIdentifier& identifier, const ui::xform::def::BasePort& port)
{
    return !(identifier == port);
}
