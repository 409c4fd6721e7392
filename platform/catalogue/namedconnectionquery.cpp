/*
 * Answers questions about a format's named connections from the catalogue held by the FormatUtil
 * singleton, and builds parameter forms from its definitions. Look-ups by format name go through
 * one helper that loads the catalogue on first need; the family search, which walks the names,
 * makes the same check itself. The form built here carries the format's name, and the dataset
 * conversion later reads that name back to decide whether to act.
 */
#include "namedconnectionquery.h"

#include "formatutil.h"

#include "params/modelform.h"

namespace ui::param::model {

namespace {

std::optional<FormatDefinition> formatDefinition(const QString& format)
{
    FormatUtil& util = FormatUtil::instance();
    if (!util.formatsLoaded())
        util.loadFormats();
    return util.definition(format);
}

} // namespace

QString getFormatProperty(const QString& format, const QString& property, const QString& defaultValue)
{
    // This look-up also makes sure that the formats are loaded before formatInfo reads them.
    if (!formatDefinition(format))
        return defaultValue;
    const QString value = FormatUtil::instance().formatInfo(format).value(property);
    return value.isEmpty() ? defaultValue : value;
}

Form* getNamedConnectionQuery(const QString& format, bool isReader, const ui::param::def::IUIContext* context)
{
    Q_UNUSED(isReader)
    const std::optional<FormatDefinition> definition = formatDefinition(format);
    if (!definition)
        return nullptr;
    auto* form = new Form(definition->connectionParameters, context, nullptr);
    form->setName(definition->name);
    return form;
}

void convertNamedConnectionDataset(Form* form, bool isReader)
{
    // A form that already has DATASET is left alone, so a second call adds nothing.
    if (!form || !namedConnectionShouldBeDataset(form->name()) || form->parameterByName(QStringLiteral("DATASET")))
        return;
    // A throwaway form parses the one GUI line, and just the resulting definition goes into the
    // caller's form.
    const ui::param::model::Form line({QStringLiteral("GUI TEXT DATASET %1").arg(isReader ? QStringLiteral("Source Database:")
                                                                                        : QStringLiteral("Destination Database:"))},
                                      nullptr, nullptr);
    if (const Parameter* dataset = line.parameterByName(QStringLiteral("DATASET")))
        form->insertParameter(QString(), 0, dataset->definition(), false);
}

QString getNamedConnectionParameterName(const QString& format, bool isReader)
{
    Q_UNUSED(isReader)
    return getFormatProperty(format, QStringLiteral("NAMED_CONNECTION_PARAMETER"), QStringLiteral("CONNECTION"));
}

bool namedConnectionShouldBeDataset(const QString& format)
{
    const std::optional<FormatDefinition> definition = formatDefinition(format);
    return definition && definition->datasetType == QLatin1String("DATABASE") && !definition->family.isEmpty()
        && !definition->connectionParameters.isEmpty();
}

QString getFormatForFamily(const QString& family)
{
    if (family.isEmpty())
        return QString();
    FormatUtil& util = FormatUtil::instance();
    if (!util.formatsLoaded())
        util.loadFormats();
    for (const QString& name : util.formatNames()) {
        const std::optional<FormatDefinition> definition = util.definition(name);
        // A family can also belong to formats that are not databases; those are passed over.
        if (definition && definition->datasetType == QLatin1String("DATABASE")
            && definition->family.compare(family, Qt::CaseInsensitive) == 0)
            return name;
    }
    return QString();
}

} // namespace ui::param::model
