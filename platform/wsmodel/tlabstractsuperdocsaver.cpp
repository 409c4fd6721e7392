/*
 * Holds the document and the writer without owning them; both must outlive the saver.
 */
#include "tlabstractsuperdocsaver.h"

TLAbstractSuperDocSaver::TLAbstractSuperDocSaver(TLSuperDoc* superDoc, ZQWComponentWriter& writer)
    : superDoc_(superDoc),
      writer_(writer)
{ }

TLAbstractSuperDocSaver::~TLAbstractSuperDocSaver() = default;
