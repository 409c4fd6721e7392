// The feature types of the main document's datasets, by keyword: lists in canvas order,
// look-up by name, unique names and renaming. The feature types are filed by keyword and name as they
// come, go and change (the document and the feature types tell it), so that a look-up, a unique name or
// a dataset's list never walks the whole document: reading a file of many feature types stays linear.
#pragma once

#include "tlobjprops.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <map>

class TLMainDoc;
class TLRecordNode;
namespace zqw {
struct AttributeDef;
}

class RecordNodeMgr
{
public:
    explicit RecordNodeMgr(TLMainDoc* doc) : doc_(doc) { }

    // The feature types of a dataset (all datasets when the keyword is empty), in id order.
    QList<TLRecordNode*> getList(const QString& keyword = QString()) const;
    int getCount(const QString& keyword = QString()) const { return int(getList(keyword).size()); }
    // The attributes of a dataset's feature types, in feature-type and attribute order, each name once
    // (the first kept); empty for an unknown keyword.
    QList<zqw::AttributeDef> getAttributesForContext(const QString& keyword) const;
    // The names of the attributes a dataset's format adds to its features: those of its feature types
    // that begin with "zyv_" or with the format's name in lower case and "_", and those its
    // "<KEYWORD>_EXPOSE_FORMAT_ATTRS" setting lists (blank separated); each once.
    QSet<QString> getFormatAttributes(const QString& keyword) const;
    // The attributes a legacy control file says the dataset's format can expose (its EXPOSABLE_ATTRS
    // line), kept as the dataset's format rule of that name; they count as format attributes.
    void setFormatAttributeList(const QString& keyword, const QStringList& names);
    QStringList getFormatAttributeList(const QString& keyword) const;
    // Whether a name is one the dataset's format adds: it begins with "zyv_" or with the format's name
    // in lower case and "_", or the dataset's "<KEYWORD>_EXPOSE_FORMAT_ATTRS" setting lists it.
    bool isFormatAttribute(const QString& keyword, const QString& name) const;
    TLRecordNode* findNode(const QString& keyword, const QString& name) const;
    // Name to node of a dataset's feature types.
    QHash<QString, TLRecordNode*> getUniqueNameDict(const QString& keyword) const;
    // Name to node of the reader (sources) and/or writer feature types of every dataset; a name that
    // several of them share goes by each one's qualified name instead (nameWithQualifier).
    QHash<QString, TLRecordNode*> getUniqueNameDict(bool sources, bool destinations) const;
    // A name not yet used by the dataset's feature types.
    QString uniqueName(const QString& keyword, const QString& base) const;
    // Renames a feature type (recorded), keeping its name qualifier; a taken name throws TLModelError.
    void renameNode(TLRecordNode* node, const QString& name);
    // Renames a feature type (recorded). With checkUnique a name another feature type of the dataset
    // has throws TLModelError. With qualified the text is "<qualifier>.<name>" (the qualifier ends at
    // the first dot; text without a dot has no qualifier); without it the text is the name and the
    // qualifier is cleared.
    void renameNode(TLRecordNode* node, const QString& text, bool checkUnique, bool qualified);
    // Moves a feature type to another dataset (recorded).
    void changeNodeKeyword(TLRecordNode* node, const QString& keyword);
    // Tells the views that a feature type's properties changed as a whole (after an edit of several).
    void updateNode(TLRecordNode* node);
    static void sortRecordNodeList(QList<TLRecordNode*>& nodes);

    // The document's side of the index: a feature type came, went, or may have changed its name or
    // keyword; every one went.
    void filed(TLRecordNode* node);
    void unfiled(TLRecordNode* node);
    void refiled(TLRecordNode* node);
    void unfileAll();

private:
    struct Filing
    {
        QString keyword;
        QString name;
    };
    // The feature types of a keyword by id, and by name (several can share one for a moment).
    struct Shelf
    {
        std::map<TLObjectID, TLRecordNode*> byId;
        QHash<QString, QList<TLRecordNode*>> byName;
    };
    void fileUnder(TLRecordNode* node, const Filing& filing);
    void takeFrom(TLRecordNode* node, const Filing& filing);

    TLMainDoc* doc_;
    QHash<QString, Shelf> shelves_;
    QHash<const TLRecordNode*, Filing> filings_;
};
