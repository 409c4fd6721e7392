#include "tlsuperdocoperation.h"

#include "tlsuperdoc.h"
#include "tlsuperdocoperationstack.h"

TLSuperDocOperation::TLSuperDocOperation(TLSuperDoc& superDoc) : m_superDoc(superDoc) {}

TLSuperDocOperation::~TLSuperDocOperation() = default;

void TLSuperDocOperation::execute(bool noWaitCursor)
{
    m_superDoc.operationStack().execute(this, noWaitCursor);
}

void TLSuperDocOperation::addExtraOperation(std::unique_ptr<TLSuperDocOperation> op)
{
    if (op)
        m_extras.push_back(std::move(op));
}

void TLSuperDocOperation::doExtraOperations()
{
    for (auto& extra : m_extras)
        if (extra->getAutoExecute() || m_redo)
            extra->doOperation();
}

void TLSuperDocOperation::undoExtraOperations()
{
    for (auto it = m_extras.rbegin(); it != m_extras.rend(); ++it)
        (*it)->undoOperation();
}

bool TLSuperDocOperation::extraOperationsAffectCacheState() const
{
    for (const auto& extra : m_extras)
        if (extra->affectsCacheState() || extra->extraOperationsAffectCacheState())
            return true;
    return false;
}

void TLSuperDocOperation::markExecuted()
{
    m_redo = true;
    if (!m_time.isValid())
        m_time = QDateTime::currentDateTime();
    for (auto& extra : m_extras)
        extra->markExecuted();
    for (TLSuperDocOperation* part : parts())
        part->markExecuted();
}
