/*
 * Takes what it needs from the document at construction; a null document gives an empty format and
 * dataset.
 */
#include "tlzyvformat.h"

#include "tlmaindoc.h"

TLZYVFormat::TLZYVFormat(const TLMainDoc* document, const QString& keyword)
    : ZYVFormat(document ? document->keywordFormat(keyword) : QString()), keyword_(keyword),
      dataset_(document ? document->keywordDataset(keyword) : QString()),
      reader_(document && document->isReader(keyword))
{ }
