// The arrow of a connection preview: a clickable label that draws a connection style across its whole
// width, redrawn when it is resized, so a style chosen in an editor shows at once.
#pragma once

#include "uicore/linkstyle.h"
#include "widgets/qzyvlabel.h"

class QZYVArrowLabel : public QZYVLabel
{
    Q_OBJECT

public:
    explicit QZYVArrowLabel(QWidget* parent);

    // Draws `style` at the label's width, 16 pixels high, and keeps it for later resizes.
    void updateArrow(const ui::core::LinkStyle& style);
    const ui::core::LinkStyle& arrowStyle() const { return style_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    ui::core::LinkStyle style_;
};
