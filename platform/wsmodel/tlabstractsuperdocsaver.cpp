#include "tlabstractsuperdocsaver.h"

TLAbstractSuperDocSaver::TLAbstractSuperDocSaver(TLSuperDoc* superDoc, ZQWComponentWriter& writer)
    : m_superDoc(superDoc), m_writer(writer)
{
}

TLAbstractSuperDocSaver::~TLAbstractSuperDocSaver() = default;
