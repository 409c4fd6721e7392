/*
 * Looks up a transformer's versions by number, puts them in order, and builds the name parameter
 * and title-style port names. The lookups scan the whole list, so they work before sortVersions()
 * has run as well as after it.
 */
#include "transformer.h"

#include <algorithm>

namespace ui::xform::def {

const TransformerVersion* Transformer::version(int number) const
{
    for (const TransformerVersion& v : versions) {
        if (v.number == number)
            return &v;
    }
    return nullptr;
}

TransformerVersion* Transformer::version(int number)
{
    for (TransformerVersion& v : versions) {
        if (v.number == number)
            return &v;
    }
    return nullptr;
}

void Transformer::sortVersions()
{
    // Stable, so versions with equal numbers keep their relative order, and version() still finds
    // the same one of them.
    std::stable_sort(versions.begin(), versions.end(),
                     [](const TransformerVersion& a, const TransformerVersion& b) { return a.number > b.number; });
}

ui::param::def::Parameter transformerNameParameterDef()
{
    ui::param::def::Parameter parameter(QStringLiteral("XFORMER_NAME"), ui::param::def::TextSettings(),
                                        QStringLiteral("Transformer Name"));
    parameter.setRequired(true);
    parameter.setSupportedValueTypes(ui::param::def::Parameter::Literal);
    return parameter;
}

QString changeToCamelCase(const QString& name)
{
    QString result = name.toLower();
    bool wordStart = true;
    // Separators are kept and start a new word: "MY_PORT" becomes "My_Port". A digit uses up the
    // word start, so "2ND" becomes "2nd".
    for (QChar& c : result) {
        if (c.isLetterOrNumber()) {
            if (wordStart)
                c = c.toUpper();
            wordStart = false;
        } else {
            wordStart = true;
        }
    }
    return result;
}

} // namespace ui::xform::def
