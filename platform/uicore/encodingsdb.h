// The encodings the suite knows by name: every encoding of the toolkit's text codecs, with the
// codec's aliases. Used where a definition or a dialog names an encoding.
#pragma once

#include <QString>
#include <QStringList>

namespace ui::core {

class EncodingsDB
{
public:
    static const EncodingsDB& instance();

    // The known encoding names (canonical names and aliases) that match a wildcard pattern ("*" any
    // run of characters, "?" one character), case-insensitive, sorted.
    QStringList encodingsMatchingPattern(const QString& pattern) const;
    // Whether the name (any letter case, a canonical name or an alias) is a known encoding; when it is,
    // its canonical name, a description for lists and its MIB number.
    bool encodingInfo(const QString& name, QString& canonicalName, QString& description, int& mib) const;

private:
    EncodingsDB();
    QStringList names_;
};

} // namespace ui::core
