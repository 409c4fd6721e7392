/*
 * Collects attribute names from the one parameter text that describes all feature types, splitting
 * it by entry, then by key and value, then by attribute.
 */
#include "featurewritertransformercfg.h"

#include "transformercfg.h"

#include "uicore/parsabletext.h"

bool FeatureWriterTransformerCfg::isFeatureWriter(const TransformerCfg& cfg)
{
    return cfg.getTypeName() == QLatin1String(kTypeName);
}

QStringList FeatureWriterTransformerCfg::allUserAttributes() const
{
    QStringList names;
    const QString value = cfg_.getParameterValue(QLatin1String(kFeatureTypesParameter));
    for (const QString& entry : value.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList parts = entry.split(QLatin1Char(','));
        if (parts.isEmpty() || parts.first() == QLatin1String("WRITER_METAFILE_INFO"))
            continue;
        // Part 0 is the port and feature type, so keys sit at odd positions; a last key without a
        // value is passed over.
        for (qsizetype i = 1; i + 1 < parts.size(); i += 2) {
            if (parts.at(i).trimmed() != QLatin1String(kUserAttributesKey))
                continue;
            const QStringList attributes =
                ui::core::zyvParsableTextDecode(parts.at(i + 1).trimmed()).split(QLatin1Char(','));
            // Steps over the types: "id,int,name,text" gives id and name.
            for (qsizetype a = 0; a < attributes.size(); a += 2) {
                const QString name = attributes.at(a).trimmed();
                if (!name.isEmpty() && !names.contains(name))
                    names.append(name);
            }
        }
    }
    return names;
}
