#include "linkstyle.h"

#include <QtCore/QCoreApplication>

namespace ui::core {

const QString LinkStyle::kSolidLine = QStringLiteral("SolidLine");
const QString LinkStyle::kDashLine = QStringLiteral("DashLine");
const QString LinkStyle::kDotLine = QStringLiteral("DotLine");
const QString LinkStyle::kDashDotLine = QStringLiteral("DashDotLine");
const QString LinkStyle::kDashDotDotLine = QStringLiteral("DashDotDotLine");
const QString LinkStyle::kCustomDashLine = QStringLiteral("CustomDashLine");
const QString LinkStyle::kNormalWidth = QStringLiteral("Normal");
const QString LinkStyle::kThickWidth = QStringLiteral("Thick");
const QString LinkStyle::kExtraThickWidth = QStringLiteral("ExtraThick");

LinkStyle::LinkStyle(const QString& name, const Colour<int>& colour, const Colour<int>& darkColour,
                     const QString& lineType, const QString& width)
    : name_(name),
      colour_(colour),
      darkColour_(darkColour),
      lineType_(lineType),
      width_(width)
{ }

LinkStyle::LinkStyle(const QString& name, const Colour<int>& colour, int penWidth, int penStyle)
    : name_(name),
      colour_(colour),
      darkColour_(colour),
      lineType_(LinkStyle::penStyle(penStyle)),
      width_(widthName(penWidth))
{ }

Colour<int> LinkStyle::modeColour(bool darkMode) const
{
    const Colour<int>& preferred = darkMode ? darkColour_ : colour_;
    const Colour<int>& other = darkMode ? colour_ : darkColour_;
    return preferred.isValid() ? preferred : other;
}

bool LinkStyle::isValid() const
{
    return colour_.isValid() && darkColour_.isValid() && !lineType_.isEmpty() && !width_.isEmpty();
}

int LinkStyle::penStyle() const
{
    if (lineType_ == kDashLine)
        return 2;
    if (lineType_ == kDotLine)
        return 3;
    if (lineType_ == kDashDotLine)
        return 4;
    if (lineType_ == kDashDotDotLine)
        return 5;
    return 1;
}

QString LinkStyle::penStyle(int qtPenStyle)
{
    switch (qtPenStyle) {
    case 2: return kDashLine;
    case 3: return kDotLine;
    case 4: return kDashDotLine;
    case 5: return kDashDotDotLine;
    case 6: return kCustomDashLine;
    default: return kSolidLine;
    }
}

int LinkStyle::penWidth() const
{
    if (width_ == kThickWidth)
        return 8;
    if (width_ == kExtraThickWidth)
        return 12;
    return 4;
}

QString LinkStyle::widthName(int penWidth)
{
    if (penWidth <= 4)
        return kNormalWidth;
    if (penWidth <= 8)
        return kThickWidth;
    return kExtraThickWidth;
}

QString LinkStyle::localizedName() const
{
    static const char* const kBuiltInNames[] = {
        QT_TRANSLATE_NOOP("QObject", "<Default>"),
        QT_TRANSLATE_NOOP("QObject", "Thick"),
        QT_TRANSLATE_NOOP("QObject", "Extra Thick"),
        QT_TRANSLATE_NOOP("QObject", "Rejected"),
    };
    for (const char* builtIn : kBuiltInNames) {
        if (name_ == QLatin1String(builtIn))
            return QCoreApplication::translate("QObject", builtIn);
    }
    return name_;
}

QJsonObject LinkStyle::toJson() const
{
    return QJsonObject{
        {QStringLiteral("name"), name_},
        {QStringLiteral("colour"), colour_.toString(true)},
        {QStringLiteral("colourSpace"), colour_.colourSpace()},
        {QStringLiteral("darkColour"), darkColour_.toString(true)},
        {QStringLiteral("darkColourSpace"), darkColour_.colourSpace()},
        {QStringLiteral("lineType"), lineType_},
        {QStringLiteral("width"), width_},
    };
}

LinkStyle LinkStyle::fromJson(const QJsonObject& object)
{
    return LinkStyle(object.value(QStringLiteral("name")).toString(),
                     Colour<int>::fromString(object.value(QStringLiteral("colour")).toString(),
                                             object.value(QStringLiteral("colourSpace")).toInt()),
                     Colour<int>::fromString(object.value(QStringLiteral("darkColour")).toString(),
                                             object.value(QStringLiteral("darkColourSpace")).toInt()),
                     object.value(QStringLiteral("lineType")).toString(),
                     object.value(QStringLiteral("width")).toString());
}

bool operator==(const LinkStyle& a, const LinkStyle& b)
{
    return a.name_ == b.name_ && a.colour_ == b.colour_ && a.darkColour_ == b.darkColour_ && a.lineType_ == b.lineType_
        && a.width_ == b.width_;
}

} // namespace ui::core
