#include "tlsuperdocoperationitem.h"

TLSuperDocOperationItem::TLSuperDocOperationItem(const TLSuperDocOperation* op, const QString& description,
                                                 const QDateTime& time)
    : op_(op),
      description_(description),
      time_(time)
{ }
