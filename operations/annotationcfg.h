// An annotation attached to a feature type or link as it was (text, place, size, stacking, whether it
// follows its anchor, summary or not, a comment's colour), re-created attached to another object.
#pragma once

#include "uicore/colour.h"

#include <QPointF>
#include <QSizeF>
#include <QString>

class TLNode;
class TLObject;

class AnnotationCfg
{
public:
    explicit AnnotationCfg(TLNode* node);
    // Creates an equal annotation anchored to the object; hidden when annotations are hidden in the
    // workspace and its anchor is shown.
    void applyToObject(TLObject* object) const;

    QString text() const { return text_; }
    bool isSummary() const { return summary_; }

private:
    QString text_;
    QSizeF size_;
    bool followAnchor_ = true;
    bool summary_ = false;
    bool applyColour_ = true;
    QPointF position_;
    double z_ = 0;
    ui::core::Colour<int> colour_;
    bool customColour_ = false;
};
