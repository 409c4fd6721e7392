// The format of one dataset of the main document, for forms that ask about the workspace's readers or
// writers: the catalogue format's naming rules together with the dataset's keyword and dataset text.
#pragma once

#include "catalogue/zyvformat.h"

class TLMainDoc;

class TLZYVFormat : public ZYVFormat
{
public:
    // The format of the dataset filed under the keyword (an empty format for an unknown keyword).
    TLZYVFormat(const TLMainDoc* document, const QString& keyword);

    QString keyword() const { return keyword_; }
    // The dataset text as stored; empty for an unknown keyword.
    QString dataset() const { return dataset_; }
    bool isReader() const { return reader_; }

private:
    QString keyword_;
    QString dataset_;
    bool reader_ = false;
};
