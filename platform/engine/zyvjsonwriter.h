// Writes the JSON format as its features come: an array of objects, one per line, the writer feature
// type's attributes first, values that look like JSON numbers unquoted unless their attribute is
// declared as text. The GeoJSON writer writes its
// collection through the same lines.
#pragma once

#include "engine/zyvdatasetsink.h"
#include "engine/zyvoutputfile.h"

#include <QtCore/QStringList>

#include <memory>

class ZYVJsonWriter : public ZYVDatasetSink
{
public:
    // `path` empty: the text is kept in memory (text()).
    ZYVJsonWriter(QString path, QStringList attributeOrder);

    void add(ZYVFeatureList& features) override;
    void commit() override;
    void setTextAttributes(const QSet<QString>& names) override { textAttributes_ = names; }
    QByteArray text() const { return memory_; }

protected:
    // A writer of the text `opening`, the features' lines and `closing`.
    ZYVJsonWriter(const QString& path, QStringList attributeOrder, QByteArrayView opening, QByteArray closing);

    // The line end before the next feature's line.
    void beginFeature();
    // The feature's attributes as the members of an object, without its braces.
    void appendMembers(const ZYVFeature& feature);
    // After a feature: what has gathered is written once it is large, all of it with `all`.
    void flush(bool all);

    QByteArray chunk_;
    QString path_; // empty: in memory

private:
    void write(QByteArrayView bytes);

    std::unique_ptr<ZYVOutputFile> out_;
    QStringList attributeOrder_;
    QSet<QString> textAttributes_;
    QByteArray closing_;
    QByteArray memory_;
};
