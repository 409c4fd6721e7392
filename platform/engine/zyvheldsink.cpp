/*
 * Gathers the added lists into one and passes it to the writer on commit; without a writer,
 * features are only counted.
 */
#include "engine/zyvheldsink.h"

void ZYVHeldSink::add(ZYVFeatureList& features)
{
    count_ += features.size();
    if (!writer_) {
        features.clear();
        return;
    }
    if (held_.isEmpty())
        held_ = std::move(features);
    else
        held_ += features;
    features = ZYVFeatureList();
}

void ZYVHeldSink::commit()
{
    if (writer_)
        writer_(held_);
    held_ = ZYVFeatureList();
}
