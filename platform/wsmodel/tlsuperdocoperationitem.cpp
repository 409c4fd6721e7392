/*
 * Builds a history row and numbers it from one process-wide counter, which starts at 1 and rises
 * with each item.
 */
#include "tlsuperdocoperationitem.h"

#include <atomic>

namespace {
std::atomic<quint64> nextSerial{1};
}

TLSuperDocOperationItem::TLSuperDocOperationItem(const TLSuperDocOperation* op, const QString& description,
                                                 const QDateTime& time)
    : serial_(nextSerial.fetch_add(1, std::memory_order_relaxed)),
      op_(op),
      description_(description),
      time_(time)
{ }
