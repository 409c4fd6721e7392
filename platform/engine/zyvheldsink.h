// A sink for the formats that need every feature before they write (SQLite: its tables and columns) or
// write nothing (NULL): the features are held and handed to the format's writer on commit.
#pragma once

#include "engine/zyvdatasetsink.h"

#include <functional>

class ZYVHeldSink : public ZYVDatasetSink
{
public:
    using Writer = std::function<void(const ZYVFeatureList& features)>;
    // A null writer drops the features.
    explicit ZYVHeldSink(Writer writer) : writer_(std::move(writer)) { }

    void add(ZYVFeatureList& features) override;
    void commit() override;

private:
    Writer writer_;
    ZYVFeatureList held_;
};
