/*
 * Builds a folder's label and tooltip from its name, its direct children and the catalogue's
 * category texts.
 */
#include "gallery/qzyvtgfolderitem.h"

#include "app/tlapp.h"
#include "catalogue/transformermgr.h"

QZYVTgFolderItem* QZYVTgFolderItem::create(const QString& text, const QList<QZYVTgItem*>& children, ItemType type)
{
    auto* folder = new QZYVTgFolderItem(text, type);
    folder->setChildren(children);
    return folder;
}

QString QZYVTgFolderItem::text() const
{
    int count = 0;
    bool information = false;
    for (const QZYVTgItem* child : children) {
        if (isTransformerType(child->type()))
            ++count;
        information = information || child->type() == Information;
    }
    // A folder "Abc" with three transformers reads "Abc (3)"; with only an information line it
    // reads "Abc (0)", and when empty just "Abc".
    if (count > 0 || information)
        return QStringLiteral("%1 (%2)").arg(folderName).arg(count);
    return folderName;
}

QString QZYVTgFolderItem::tooltip() const
{
    if (folderType == Folder) {
        const TransformerMgr& manager = TLApp::instance_ ? *TLApp::instance_->getTransformerMgr() : TransformerMgr::instance();
        // The folder holds the localized name, so it is mapped back to the category name before
        // the description is looked up.
        const QString category = manager.getCategoryNameFromLocalizedCategoryName(folderName);
        const QString description = manager.getLocalizedCategoryDesc(category);
        if (!description.isEmpty())
            return QStringLiteral("<b>") + QString(folderName).replace(QLatin1Char(' '), QStringLiteral("&nbsp;"))
                + QStringLiteral("</b>:&nbsp;<br>") + description.toHtmlEscaped();
    }
    return text();
}
