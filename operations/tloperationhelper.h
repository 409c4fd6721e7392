// What a step keeps of the objects around the ones it changes, so that its undo can put back what the
// change took with it on the way: the feature links at ports a refresh removed, the attribute links of
// attributes that went with a deleted node, the anchors of annotations on those links. The step records
// when it is built (saveObjectInfo), notes what is missing when its undo starts (updatedObjectInfo) and,
// once the undo has put back its own objects and ports, restores each recorded object that was in place
// when the step made its change, is still missing and whose ports exist again (loadObjects): under its former id, at its former place among its
// ports' links, with its style, bend points, breakpoint and containers. What is there already is left
// alone, so a step whose undo gives everything back itself finds nothing to do.
#pragma once

#include "wsmodel/tlobjprops.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QPair>
#include <QPointF>
#include <QSet>
#include <QSizeF>
#include <QString>
#include <QVariant>

#include <optional>

class TLAttributeLink;
class TLDoc;
class TLLink;
class TLObject;

class TLOperationHelper
{
public:
    explicit TLOperationHelper(TLDoc* doc);
    ~TLOperationHelper();
    TLOperationHelper(const TLOperationHelper&) = delete;
    TLOperationHelper& operator=(const TLOperationHelper&) = delete;

    // The document as the step finds it now (a step finds its document again on every run).
    void setDocument(TLDoc* doc) { doc_ = doc; }
    TLDoc* document() const { return doc_; }

    // An attribute link to keep besides what saveObjectInfo records; kept only when saveObjectInfo is
    // told to keep attribute links.
    void addAttrLink(const TLAttributeLink* link);
    // Records the document's objects: with `featureLinks` every feature link, with `attributeLinks` the
    // attribute links given with addAttrLink (and, with feature links, every attribute link of the
    // document), with `annotationAttachments` the anchor of every annotation anchored to a recorded link.
    // Replaces an earlier record.
    void saveObjectInfo(bool featureLinks, bool attributeLinks, bool annotationAttachments);
    // Notes which recorded objects the document holds as the step starts its change (each do): only
    // those can be the step's to give back. A recorded object that another step took away between the
    // record and the change is then left to that step's undo.
    void noteObjectsInPlace();
    // Notes which recorded objects the document lacks now, before an undo starts putting things back:
    // loadObjects() restores those alone. Without this call it restores whatever recorded object is
    // missing.
    void updatedObjectInfo();
    // Restores the recorded objects that are missing (recorded changes of the model): feature links
    // first, then attribute links, then annotation anchors. An object whose ports are not there is
    // skipped. Returns how many objects came back.
    int loadObjects();

    // The ids recorded (feature links, then attribute links), for the step's own use.
    QList<TLObjectID> recordedIds() const;

private:
    // What it takes to make a link again exactly as it was.
    struct SavedLink
    {
        TLObjectID id = 0;
        TLObjectID from = 0;
        TLObjectID to = 0;
        int fromIndex = -1;
        int toIndex = -1;
        bool feature = true;
        QString name;
        QString description;
        TLObjProps::PersistentID pid;
        QList<QPointF> points;
        bool enabled = true;
        bool visible = true;
        QPointF location;
        QSizeF size;
        double z = 0;
        TLObjProps::SizePolicy sizePolicy = TLObjProps::FixedSize;
        QHash<TLObjProps::Property, QVariant> properties;
        // Feature links only.
        QString styleName;
        QColor colour;
        int penWidth = 0;
        int penStyle = 0;
        bool hidden = false;
        struct SavedBreakpoint
        {
            TLObjectID id = 0;
            QString name;
            TLObjProps::PersistentID pid;
            bool enabled = true;
            // The breakpoint's parameters in their order, with their stored values.
            QList<QPair<QString, QString>> values;
            QPointF location;
            QHash<TLObjProps::Property, QVariant> properties;
        };
        std::optional<SavedBreakpoint> breakpoint;
        // The containers whose contents held the link.
        QList<TLObjectID> containers;
    };

    static SavedLink save(const TLLink* link, const QHash<TLObjectID, QList<TLObjectID>>& holders);
    bool restore(const SavedLink& saved);
    bool isMissing(TLObjectID id) const;

    TLDoc* doc_;
    QList<const TLAttributeLink*> givenAttrLinks_;
    QList<SavedLink> links_;
    // Annotation id to the recorded link it was anchored to.
    QHash<TLObjectID, TLObjectID> anchors_;
    std::optional<QSet<TLObjectID>> inPlace_;
    std::optional<QSet<TLObjectID>> missing_;
};
