/*
 * Streams features as JSON: each one is built in chunk_, and flush passes the gathered text to
 * write, which sends it to the output file or, for an empty path, to memory_. The opening goes out
 * on construction and the closing on commit, so commit comes once, after the last add.
 */
#include "engine/zyvjsonwriter.h"

#include "engine/zyvdatasetio.h"
#include "engine/zyvjsontext.h"

ZYVJsonWriter::ZYVJsonWriter(QString path, QStringList attributeOrder) : ZYVJsonWriter(path, std::move(attributeOrder), "[", "\n]\n") { }

ZYVJsonWriter::ZYVJsonWriter(const QString& path, QStringList attributeOrder, QByteArrayView opening, QByteArray closing)
    : path_(path), attributeOrder_(std::move(attributeOrder)), closing_(std::move(closing))
{
    if (!path.isEmpty())
        out_ = std::make_unique<ZYVOutputFile>(path);
    write(opening);
}

void ZYVJsonWriter::write(QByteArrayView bytes)
{
    if (out_)
        out_->write(bytes);
    else
        memory_.append(bytes.data(), bytes.size());
}

void ZYVJsonWriter::beginFeature()
{
    // The comma goes before a feature rather than after it, so the last one needs no special case;
    // with no features the text is an opening bracket, a line end and the closing bracket.
    chunk_.append(count_ == 0 ? "\n" : ",\n");
    ++count_;
}

void ZYVJsonWriter::appendMembers(const ZYVFeature& feature)
{
    const QStringList names = ZYVDatasetIO::orderedNames(feature, attributeOrder_);
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (i)
            chunk_.append(',');
        ZYVJsonText::appendString(chunk_, names.at(i));
        chunk_.append(':');
        // An attribute declared as text keeps its quotes even when its value, say 12, is a JSON
        // number.
        if (!textAttributes_.isEmpty() && textAttributes_.contains(names.at(i)))
            ZYVJsonText::appendString(chunk_, feature.view(names.at(i)));
        else
            ZYVJsonText::appendValue(chunk_, feature.view(names.at(i)));
    }
}

void ZYVJsonWriter::flush(bool all)
{
    // Gathering up to 1 MiB keeps the writes few and the memory bounded.
    if (all || chunk_.size() > (qsizetype(1) << 20)) {
        write(chunk_);
        chunk_.clear();
    }
}

void ZYVJsonWriter::add(ZYVFeatureList& features)
{
    for (const ZYVFeature& f : std::as_const(features)) {
        beginFeature();
        chunk_.append('{');
        appendMembers(f);
        chunk_.append('}');
        flush(false);
    }
    flush(true);
    features.clear();
}

void ZYVJsonWriter::commit()
{
    write(closing_);
    if (out_)
        out_->commit();
}
