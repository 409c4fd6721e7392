// Reads transformer definitions: the catalogue's JSON files (docs/formats/catalogue.md) and custom
// transformer files (.zqx). Every version's definition lines are parsed into its parameter form;
// problems are appended as read errors naming the file and line, and a version with a problem is
// left out while the rest of the file still loads.
#pragma once

#include "cataloguereaderror.h"
#include "transformerdefinition.h"

#include <memory>

class CatalogueJsonFile;
namespace ui::xform::def {
struct ZqxFile;
}

class TransformerDefinitionReader
{
public:
    using Definitions = QList<std::shared_ptr<const TransformerDefinition>>;

    static Definitions readJson(const CatalogueJsonFile& file, bool remote, QList<CatalogueReadError>& errors);
    static Definitions fromZqx(const ui::xform::def::ZqxFile& file, bool remote, QList<CatalogueReadError>& errors);
    // Whether a name can be the name of a custom transformer in a file of its own (<name>.zqx): not
    // empty, without blanks around it, no folder separator, not "." or "..", no control characters.
    static bool isValidZqxName(const QString& name);

    // Builds the form, types, defaults and parameter names of a version from its definition lines.
    // Problems are returned as (index of the line in definitionLines, message).
    static QList<QPair<int, QString>> buildForm(TransformerDefinition& definition);
};
