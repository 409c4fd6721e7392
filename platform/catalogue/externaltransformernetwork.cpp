/*
 * Fills a network from one version of a custom transformer file. Both constructors end in init(),
 * which takes the path, errors, name and header tags before it looks for the version, so a file
 * without that version still gives its header.
 */
#include "externaltransformernetwork.h"

#include "itransformermgr.h"
#include "transformerdefinition.h"

#include <params/guitype.h>
#include <xformdef/zqxreader.h>

ExternalTransformerNetwork::ExternalTransformerNetwork(const QString& path, int version, const ITransformerMgr* manager)
{
    Q_UNUSED(manager);
    init(ui::xform::def::ZqxReader().read(path), version);
}

ExternalTransformerNetwork::ExternalTransformerNetwork(const ui::xform::def::ZqxFile& file, int version)
{
    init(file, version);
}

std::unique_ptr<CompoundTransformerNetwork> ExternalTransformerNetwork::clone() const
{
    // The inherited clone() would copy the base part alone and lose the path, version, body and
    // errors.
    return std::make_unique<ExternalTransformerNetwork>(*this);
}

void ExternalTransformerNetwork::init(const ui::xform::def::ZqxFile& file, int version)
{
    path_ = file.path;
    // In words, for the user: where in the file the reader stopped is no help to someone installing it.
    for (const auto& error : file.errors)
        errors_.append(error.message);
    setName(file.name());
    for (const auto& [tag, value] : file.header)
        setProperty(tag, value);
    const auto* v = version == ITransformerMgr::NEWEST_VERSION ? file.newestVersion() : file.version(version);
    if (!v)
        return;
    version_ = v->number;
    body_ = v->body;
    // A negative result is raised to 0.
    setDataProcessingType(qMax(0, TransformerDefinition::dataProcessingTypeFromWord(v->dataProcessingType)));
    for (const QString& line : v->definitionLines) {
        if (const auto def = ui::param::def::guitype::DefaultLine::fromLine(line))
            setParameterValue(def->name, def->value);
    }
    // Runs after the defaults because a later insert replaces an earlier one: the header's setting
    // wins over a definition line of the same name.
    for (const char* tag : {"PYTHON_COMPATIBILITY", "QUARNIS_COMPATIBILITY"}) {
        const QString key = QString::fromLatin1(tag);
        if (file.hasHeader(key))
            setParameterValue(key, file.headerValue(key));
    }
}
