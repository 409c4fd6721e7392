/*
 * Finds the next sequence number in one pass, with a flag separating "no dynamic node" from
 * "largest is 0".
 */
#include "dynamicschemainfo.h"

#include "tlrecordnode.h"

unsigned long long DynamicSchemaInfo::nextSequenceNumber(const QList<TLRecordNode*>& others)
{
    bool any = false;
    unsigned long long largest = 0;
    for (const TLRecordNode* node : others) {
        if (!node || node->isSourceNode() || !node->dynamicSchemaEnabled())
            continue;
        const unsigned long long n = node->dynamicSchemaInfo().sequenceNumber();
        // Numbers 0 and 4 give 5; gaps are not reused.
        largest = any ? std::max(largest, n) : n;
        any = true;
    }
    return any ? largest + 1 : 0;
}
