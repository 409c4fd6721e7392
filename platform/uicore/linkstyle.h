// The drawing style of a feature connection: a name (empty for a custom style), a colour for the light
// appearance and one for the dark appearance, a line type (a Qt pen-style name) and a width name. A
// style captured from a connection carries the connection's colour in both colour fields.
#pragma once

#include "colour.h"

#include <QtCore/QJsonObject>
#include <QtCore/QString>

namespace ui::core {

class LinkStyle
{
public:
    // Line-type names.
    static const QString kSolidLine; // "SolidLine"
    static const QString kDashLine; // "DashLine"
    static const QString kDotLine; // "DotLine"
    static const QString kDashDotLine; // "DashDotLine"
    static const QString kDashDotDotLine; // "DashDotDotLine"
    static const QString kCustomDashLine; // "CustomDashLine"
    // Width names.
    static const QString kNormalWidth; // "Normal"
    static const QString kThickWidth; // "Thick"
    static const QString kExtraThickWidth; // "ExtraThick"

    // No name, invalid colours, empty line type and width (not valid).
    LinkStyle() = default;
    LinkStyle(const QString& name, const Colour<int>& colour, const Colour<int>& darkColour, const QString& lineType,
              const QString& width);
    // From a connection's own fields: the colour goes into both colour fields, the pen width and the Qt
    // pen style become their names (widthName, penStyle(int)).
    LinkStyle(const QString& name, const Colour<int>& colour, int penWidth, int penStyle);

    const QString& name() const { return name_; }
    const Colour<int>& colour() const { return colour_; }
    const Colour<int>& darkColour() const { return darkColour_; }
    const QString& lineType() const { return lineType_; }
    const QString& width() const { return width_; }
    void setName(const QString& name) { name_ = name; }
    void setColour(const Colour<int>& colour) { colour_ = colour; }
    void setDarkColour(const Colour<int>& colour) { darkColour_ = colour; }
    void setLineType(const QString& lineType) { lineType_ = lineType; }
    void setWidth(const QString& width) { width_ = width; }

    // The colour for the current appearance: in dark mode the dark colour when valid, else the light
    // one; in light mode the light colour when valid, else the dark one.
    Colour<int> modeColour(bool darkMode) const;

    // Both colours valid, line type and width not empty.
    bool isValid() const;

    // Qt pen style of the line type: "DashLine" 2, "DotLine" 3, "DashDotLine" 4, "DashDotDotLine" 5,
    // any other name 1 (solid).
    int penStyle() const;
    // Name of a Qt pen style: 2 "DashLine", 3 "DotLine", 4 "DashDotLine", 5 "DashDotDotLine",
    // 6 "CustomDashLine", any other value "SolidLine".
    static QString penStyle(int qtPenStyle);
    // Pen width of the width name: "Thick" 8, "ExtraThick" 12, any other 4.
    int penWidth() const;
    // Width name of a pen width: up to 4 "Normal", 5 to 8 "Thick", above 8 "ExtraThick".
    static QString widthName(int penWidth);

    // The name for display: the built-in names "<Default>", "Thick", "Extra Thick" and "Rejected"
    // translated (context QObject), any other name as it is.
    QString localizedName() const;

    // JSON object {"name", "colour", "colourSpace", "darkColour", "darkColourSpace", "lineType",
    // "width"}, colours in their text form.
    QJsonObject toJson() const;
    // Missing or mistyped members read as empty texts (so the colours read as invalid), missing colour
    // spaces as RGB.
    static LinkStyle fromJson(const QJsonObject& object);

    // Every field equal (colours component by component).
    friend bool operator==(const LinkStyle& a, const LinkStyle& b);
    friend bool operator!=(const LinkStyle& a, const LinkStyle& b) { return !(a == b); }

private:
    QString name_;
    Colour<int> colour_;
    Colour<int> darkColour_;
    QString lineType_;
    QString width_;
};

} // namespace ui::core
