// Writes the JSON format as its features come: an array of objects, one per line, the writer feature
// type's attributes first, values that look like JSON numbers unquoted.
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
    QByteArray text() const { return memory_; }

private:
    void write(QByteArrayView bytes);

    std::unique_ptr<ZYVOutputFile> out_;
    QStringList attributeOrder_;
    QByteArray memory_;
    QByteArray chunk_;
};
