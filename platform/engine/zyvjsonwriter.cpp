#include "engine/zyvjsonwriter.h"

#include "engine/zyvdatasetio.h"
#include "engine/zyvjsontext.h"

ZYVJsonWriter::ZYVJsonWriter(QString path, QStringList attributeOrder) : attributeOrder_(std::move(attributeOrder))
{
    if (!path.isEmpty())
        out_ = std::make_unique<ZYVOutputFile>(path);
    write("[");
}

void ZYVJsonWriter::write(QByteArrayView bytes)
{
    if (out_)
        out_->write(bytes);
    else
        memory_.append(bytes.data(), bytes.size());
}

void ZYVJsonWriter::add(ZYVFeatureList& features)
{
    chunk_.clear();
    for (const ZYVFeature& f : std::as_const(features)) {
        chunk_.append(count_ == 0 ? "\n" : ",\n");
        ++count_;
        const QStringList names = ZYVDatasetIO::orderedNames(f, attributeOrder_);
        chunk_.append('{');
        for (qsizetype i = 0; i < names.size(); ++i) {
            if (i)
                chunk_.append(',');
            ZYVJsonText::appendString(chunk_, names.at(i));
            chunk_.append(':');
            ZYVJsonText::appendValue(chunk_, f.view(names.at(i)));
        }
        chunk_.append('}');
        if (chunk_.size() > (qsizetype(1) << 20)) {
            write(chunk_);
            chunk_.clear();
        }
    }
    write(chunk_);
    features.clear();
}

void ZYVJsonWriter::commit()
{
    write("\n]\n");
    if (out_)
        out_->commit();
}
