// A loop's frame: its header and fill in the theme's loop colours, the iteration count right-aligned in
// the banner, the loop's input and output icons on its edges while collapsed, and the return arrowhead
// on the middle of its bottom edge.
#pragma once

#include "canvas/tlcontainergraphicsitem.h"

class TLLoopGraphicsItem : public TLContainerGraphicsItem
{
    Q_OBJECT
    Q_PROPERTY(QString zyv_headerColour READ getHeaderColourStr)
    Q_PROPERTY(QString zyv_iterationCount READ getIterationCountLabel)

public:
    static inline const QColor kLoopHeaderTextColor = QColor(Qt::white);
    static inline const QString kLoopInputIconBaseName = QStringLiteral("decoration_loop_input");
    static inline const QString kLoopOutputIconBaseName = QStringLiteral("custom_transformer_loop");
    // The height of a collapsed loop without exposed components.
    static constexpr double kEmptyCollapsedHeight = 200;
    // Extra height below the exposed components of a collapsed loop (room for its icons).
    static constexpr double kAdditionalCollapsedHeight = 93;

    TLLoopGraphicsItem(TLObjectID id, TLTopLevelGraphicsItem* topLevel, TLObjProps* props);

    QString getHeaderColourStr() const;
    // "Iteration: n" while the count is known, else empty.
    QString getIterationCountLabel() const;
    QSizeF preferredBannerSize() const override;

    TLObjProps::Property getContentsProperty() const override { return TLObjProps::LoopContentsProperty; }
    TLObjProps::ObjectType getContainerNodeType() const override { return TLObjProps::Loop; }
    double getAdditionalCollapsedHeight() const override { return kAdditionalCollapsedHeight; }
    double emptyCollapsedHeight() const override { return kEmptyCollapsedHeight; }
    ContainerPaintColors getPaintColors() const override;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QColor headerColour() const;
    void paintIterationLabel(QPainter* painter, const QRectF& rect) const;
    void paintCollapsedLoopIcons(QPainter* painter) const;
    void paintLoopIcon(QPainter* painter, double x, double y, const QColor& colour, const QString& name) const;
};
