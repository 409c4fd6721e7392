#include "tlsuperdocoperationitem.h"

TLSuperDocOperationItem::TLSuperDocOperationItem(const TLSuperDocOperation* op, const QString& description,
                                                 const QDateTime& time)
    : m_op(op), m_description(description), m_time(time)
{
}
