// What a FeatureWriter's configuration says of the feature types it writes. Its feature-type parameter
// ("WRITER_FEATURE_TYPE_PARAMS") holds one entry per feature type, separated by ';':
// "<port>:<feature type>,<KEY>,<value>,…" with parsable-text encoded values, beside a
// "WRITER_METAFILE_INFO,…" entry. The user attributes of a feature type are its "USER_ATTRIBUTES"
// value, which decodes to "name,type,name,type,…".
#pragma once

#include <QString>
#include <QStringList>

class TransformerCfg;

class FeatureWriterTransformerCfg
{
public:
    static constexpr const char* kTypeName = "FeatureWriter";
    static constexpr const char* kFeatureTypesParameter = "WRITER_FEATURE_TYPE_PARAMS";
    static constexpr const char* kUserAttributesKey = "USER_ATTRIBUTES";

    explicit FeatureWriterTransformerCfg(const TransformerCfg& cfg) : cfg_(cfg) { }

    // Whether the configuration is a FeatureWriter's (the type name compared exactly).
    static bool isFeatureWriter(const TransformerCfg& cfg);
    // The user attributes of every feature type written, each name once, in the order given.
    QStringList allUserAttributes() const;

private:
    const TransformerCfg& cfg_;
};
