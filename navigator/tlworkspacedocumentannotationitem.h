// One annotation in the navigator: the first line of its text ("... (multiline value)" after it when
// there are more), as a row inside a bookmark or loop and among search results.
#pragma once

#include "tlworkspacedocumentleafitem.h"

class TLCommentNode;

class TLWorkspaceDocumentAnnotationItem : public TLWorkspaceDocumentLeafItem
{
public:
    TLWorkspaceDocumentAnnotationItem(TLCommentNode* node, TLWorkspaceDocumentItem* parent);

    // The row text of an annotation's rich text.
    static QString annotationText(const QString& richText);
};
