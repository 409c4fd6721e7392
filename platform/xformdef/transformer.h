// A transformer definition: the information shared by its versions and the versions, highest
// number first, with the build of the editor that is at least needed to read it.
#pragma once

#include "transformerinfo.h"
#include "transformerversion.h"

#include <params/defparameter.h>

#include <QJsonObject>
#include <QList>

#include <optional>

namespace ui::xform::def {

struct Transformer
{
    TransformerInfo info;
    QList<TransformerVersion> versions;
    std::optional<int> minimumBuild;
    // Top-level keys of a definition file that this library does not know.
    QJsonObject unknownKeys;

    const TransformerVersion* version(int number) const;
    TransformerVersion* version(int number);
    // Orders the versions highest number first.
    void sortVersions();

    bool operator==(const Transformer&) const = default;
};

// The "XFORMER_NAME" parameter that a definition made compatible with older editors carries.
ui::param::def::Parameter transformerNameParameterDef();
// A port name as a title: each word's first letter upper case, the rest lower case.
QString changeToCamelCase(const QString& name);

} // namespace ui::xform::def
