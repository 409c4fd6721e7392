// Reads format definitions: the catalogue's JSON files and users' custom-format (.zds) files.
// Problems are appended as read errors naming the file and line; a definition with an error is
// not returned.
#pragma once

#include "cataloguereaderror.h"
#include "formatdefinition.h"

#include <optional>

class CatalogueJsonFile;

class FormatDefinitionReader
{
public:
    static std::optional<FormatDefinition> readJson(const CatalogueJsonFile& file, QList<CatalogueReadError>& errors);
    static std::optional<FormatDefinition> readZds(const QString& path, QList<CatalogueReadError>& errors);
};
