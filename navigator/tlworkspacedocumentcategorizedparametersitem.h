// A folder of an owner's parameters in which those that carry a category are grouped into one
// sub-folder per category, after the uncategorized ones.
#pragma once

#include "tlworkspacedocumentparametersitem.h"

#include <QHash>

class TLWorkspaceDocumentCategorizedParametersItem : public TLWorkspaceDocumentParametersItem
{
public:
    struct CategorizedInfo
    {
        QStringList uncategorized;
        QHash<QString, QStringList> byCategory;
        QStringList categories;
        int count() const { return int(uncategorized.size() + categories.size()); }
    };

    TLWorkspaceDocumentCategorizedParametersItem(TLParameterOwner* owner, const QStringList& names,
                                                 const QString& title, const QString& iconPath,
                                                 TLWorkspaceDocumentItem* parent);

    void setIconPath(const QString& path) { categorizedIconPath_ = path; }
    // The category of a parameter (its definition's group), empty for none.
    static QString parameterCategory(const TLParameterOwner* owner, const QString& name);

    int childCount() const override { return categorized_.count(); }
    void buildChildItems() override;

protected:
    // A further parameter among the uncategorized ones, shown whatever the owner says of it.
    void appendUncategorized(const QString& name) { categorized_.uncategorized.append(name); }

private:
    QString categorizedIconPath_;
    CategorizedInfo categorized_;
};
