// One named connection in the navigator's connection folders: its name, its "Referenced By" child while
// its references are shown, and the connection commands in its menu (Show References, Replace, Embed
// for a database connection used only by datasets, Edit, and Test for a database connection).
#pragma once

#include "tlworkspacedocumentitem.h"
#include "tlworkspacedocumentnamedconnectionsitem.h"
#include "tlworkspacedocumentshowresourcerefsinfo.h"
#include "wsmodel/tlparameterownerentry.h"

class TLWorkspaceDocumentNamedConnectionItem : public TLWorkspaceDocumentItem
{
public:
    TLWorkspaceDocumentNamedConnectionItem(TLDoc& doc, TLNamedConnectionType type, const QString& name,
                                           const TLWorkspaceDocumentShowResourceRefsInfo& refs,
                                           TLWorkspaceDocumentItem* parent);
    ~TLWorkspaceDocumentNamedConnectionItem() override;

    int childCount() const override { return childCount_; }
    void buildChildItems() override;
    QString displayText() const override { return name_; }
    QIcon decoration() const override { return icon_; }
    std::unique_ptr<QMenu> contextMenu() override;

    // The uses of this connection: values equal to its name, of its kind, in document order.
    QList<TLParameterOwnerEntry> references() const;
    // The keywords of the datasets that use it; nothing when another kind of owner uses it.
    std::optional<QList<QString>> datasetKeywords() const;
    bool isValid() const { return valid_; }
    // Judges the uses: the connection is invalid when one of its users holds a value its parameter
    // refuses, or names a connection the user's store does not hold. Sets the icon to match.
    void validate();

private:
    TLDoc& doc_;
    TLNamedConnectionType type_;
    QString name_;
    QIcon icon_;
    // The folder's reading of the connection store, when the item sits in a folder.
    const std::optional<QSet<QString>>* storedNames_ = nullptr;
    bool valid_ = true;
    bool showReferences_ = false;
    int childCount_ = 0;
};
