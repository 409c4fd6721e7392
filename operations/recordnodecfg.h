// A feature type as the user left it, taken before a dataset update replaces it and applied to the
// feature type of the same name that the re-read makes: its place, size and enabled state,
// its links (and their attribute connections, annotations and breakpoints), hidden attributes and
// attribute values, exposed format attributes, definition-line parameters, dynamic-schema and
// merge-filter settings, its annotations, the containers that held it, and the parameterised name it
// had before its user-parameter references were resolved. Links to objects that were not replaced come
// back to the new feature type; links whose other end is gone are dropped with their extras.
#pragma once

#include <QHash>
#include <QList>
#include <QPointF>
#include <QSet>
#include <QSizeF>
#include <QString>

#include "wsmodel/dynamicschemainfo.h"
#include "wsmodel/zqwattributedef.h"

#include <memory>
#include <vector>

class AnnotationCfg;
class BreakpointCfg;
class TLRecordNode;

class RecordNodeCfg
{
public:
    // A writer feature type's dynamic schema, or a reader feature type's merging of the feature types
    // its filter matches.
    struct DynamicSettings
    {
        explicit DynamicSettings(const TLRecordNode* node);
        // Writers: schema from the schema sources; readers: merge through the filter.
        bool dynamic = false;
        QList<QString> schemaSources;
        DynamicSchemaInfo schemaInfo;
        bool schemaAuto = true;
        QString mergeFilter;
        int mergeFilterType = 0;
        bool mergeFilterCaseSensitive = true;
    };

    explicit RecordNodeCfg(const TLRecordNode* node);
    ~RecordNodeCfg();
    RecordNodeCfg(const RecordNodeCfg&) = delete;
    RecordNodeCfg& operator=(const RecordNodeCfg&) = delete;

    // Applies the snapshot to the new feature type; the caller moves it to position() afterwards.
    void applyToNewNode(TLRecordNode* node) const;

    QPointF position() const { return position_; }
    unsigned long long identifier() const { return id_; }
    QString parameterisedName() const { return parameterisedName_; }
    void setParameterisedName(const QString& name) { parameterisedName_ = name; }
    int linkCount() const { return int(links_.size()); }

private:
    // One feature link of the old feature type: its far end (a port of another object) and which of
    // the feature type's own ports it used (by index among them).
    struct Link
    {
        unsigned long long linkId = 0;
        unsigned long long otherPort = 0;
        int ownPortIndex = 0;
        // Attribute connections: the attribute of this feature type and the far attribute port.
        QList<QPair<QString, unsigned long long>> attributeLinks;
    };

    bool source_ = false;
    QString keyword_;
    QString parameterisedName_;
    QPointF position_;
    QSizeF size_;
    bool enabled_ = true;
    unsigned long long id_ = 0;
    QSet<QString> hiddenAttributes_;
    QHash<QString, QString> attributeValues_;
    // Exposed format attributes, name to definition (the definition re-creates one the re-read lacks).
    QHash<QString, zqw::AttributeDef> exposedFormatAttributes_;
    QHash<QString, QString> formatParameterValues_;
    DynamicSettings dynamic_{nullptr};
    QList<Link> links_;
    std::vector<std::unique_ptr<AnnotationCfg>> annotations_;
    QHash<unsigned long long, QList<std::shared_ptr<AnnotationCfg>>> linkAnnotations_;
    QHash<unsigned long long, std::shared_ptr<BreakpointCfg>> linkBreakpoints_;
    QList<unsigned long long> containers_;
};
