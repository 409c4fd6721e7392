// A part of a top-level canvas item that shows one object: the node body, a port, a link path.
// It keeps its own display record, registers itself with the delegate while it lives and carries
// the editable flag that the canvas's read-only state writes.
#pragma once

#include "canvas/tlgraphicsitem.h"

#include <memory>

class TLComponentGraphicsItem : public TLGraphicsItem
{
    Q_OBJECT

public:
    enum { Type = QGraphicsItem::UserType + 3 };

    TLComponentGraphicsItem(TLGraphicsItemDelegate* delegate, TLObjectID id, TLTopLevelGraphicsItem* topLevel,
                            QGraphicsItem* parent);
    ~TLComponentGraphicsItem() override;

    TLObjectID id() const override { return id_; }
    int type() const override { return Type; }
    TLObjProps* objectInfo() const override { return info_; }
    TLTopLevelGraphicsItem* topLevelCanvasItem() const override { return topLevel_; }
    TLGraphicsItem* primaryItem() const override;
    void prepareForRefresh(TLObjProps::Modifications bits) override;

    bool isEditable() const { return editable_; }
    void setEditable(bool editable) { editable_ = editable; }
    // Shows or hides a highlight of the given kind.
    void showHighlight(bool show, TLObjProps::HighlightType type);
    bool isHighlighted() const { return highlighted_; }

private:
    TLObjectID id_;
    TLTopLevelGraphicsItem* topLevel_;
    TLObjProps* info_ = nullptr;
    bool editable_ = true;
    // Filled by the constructor and not yet refreshed: the first refresh need not read it again.
    bool fresh_ = true;
    bool highlighted_ = false;
    TLObjProps::HighlightType highlightType_ = TLObjProps::NormalSelect;
};
