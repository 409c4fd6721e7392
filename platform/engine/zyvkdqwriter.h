// Writes a feature store (.kdq, JSON lines): the features' lines are kept (in memory, then in a spool
// file) as they come, with what the schema line of each run of one feature type needs (the attributes in
// order of first use and the type their values allow); commit() writes each run's schema line and its
// features into the store, which replaces the target atomically.
#pragma once

#include "engine/zyvdatasetsink.h"
#include "engine/zyvspool.h"

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <vector>

class ZYVKdqWriter : public ZYVDatasetSink
{
public:
    // `path`: the store; empty for a store kept in memory only (text()).
    explicit ZYVKdqWriter(QString path);

    void add(ZYVFeatureList& features) override;
    void add(const ZYVFeature& feature);
    // Features of the feature type `featureType` whatever theirs is (a port's store).
    void setFeatureType(const QString& featureType) { forcedType_ = featureType; }
    void commit() override;
    // The store's text.
    QByteArray text() const;

    // Several writers' features in one store, each writer's after the one before. Throws ZYVEngineError.
    static void commitAll(const QString& path, const std::vector<const ZYVKdqWriter*>& parts);

private:
    struct Column
    {
        QString name;
        bool any = false;
        bool allInt = true;
        bool allNumber = true;
    };
    struct Segment
    {
        QString featureType;
        qint64 start = 0;
        qint64 end = 0;
        QString geometryKind = QStringLiteral("none");
        std::vector<Column> columns;
        QHash<QString, int> index;
    };
    void note(Segment& segment, const ZYVFeature& feature);
    void writeTo(ZYVOutputFile* out, QByteArray* memory) const;
    static QByteArray schemaLine(const Segment& segment);

    QString path_;
    QString forcedType_;
    ZYVSpool body_;
    std::vector<Segment> segments_;
    QByteArray line_;
    // The columns of the last list of names seen, so that features sharing it are noted without look-ups.
    // (Held, so that its storage cannot be taken by another list meanwhile.)
    ZYVAttributeNames lastNames_;
    bool haveLast_ = false;
    std::vector<int> lastColumns_;
};
