// Edits the properties (metadata) of a document. The gallery offers it for an embedded custom
// transformer's sub-document ("Edit &Properties...": the document properties dialog); the navigator
// offers its "&Edit..." form on the workspace's properties, which edits the document's title
// parameter through the document's own parameter dialog. Either way one undo step.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TLDoc;

class EditDocumentPropertiesAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    EditDocumentPropertiesAction(TLDoc* document, QObject* parent);
    // The navigator's form ("EditMetaData").
    static EditDocumentPropertiesAction* newEditMetaData(TLDoc* document, QObject* parent);

    TLDoc* document() const { return document_; }

    void updateState() override;
    void onTriggered() override;

private:
    EditDocumentPropertiesAction(TLDoc* document, const QString& text, const QString& objectName, QObject* parent);

    TLDoc* document_;
    bool metaData_ = false;
};
