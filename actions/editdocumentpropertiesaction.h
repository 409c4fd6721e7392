// Edits the properties (metadata) of a document in the document properties dialog, as one undo step.
// The gallery offers it for an embedded custom transformer's sub-document ("&Properties...").
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TLDoc;

class EditDocumentPropertiesAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    EditDocumentPropertiesAction(TLDoc* document, QObject* parent);

    TLDoc* document() const { return document_; }

    void onTriggered() override;

private:
    TLDoc* document_;
};
