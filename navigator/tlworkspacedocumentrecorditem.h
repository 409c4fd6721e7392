// One feature type in the navigator, with two children: its parameters and its attributes.
#pragma once

#include "tlworkspacedocumentitem.h"

class TLDoc;
class TLRecordNode;

class TLWorkspaceDocumentRecordItem : public TLWorkspaceDocumentItem
{
public:
    TLWorkspaceDocumentRecordItem(TLRecordNode* record, TLWorkspaceDocumentItem* parent);

    // Must equal the number of rows buildChildItems() appends, which is two even when there are no
    // attributes.
    int childCount() const override { return 2; }
    void buildChildItems() override;
    bool showDisplaySuffix() const override { return false; }
    QString displayText() const override { return name_; }
    QIcon decoration() const override { return icon_; }
    unsigned long long objectID() const override { return id_; }
    bool onEnterPressed() override;

private:
    TLRecordNode* record_;
    TLDoc* doc_;
    QString name_;
    QIcon icon_;
    // Kept beside record_ so that Enter can look the node up again in doc_ instead of following a
    // pointer that may be stale.
    unsigned long long id_;
};
