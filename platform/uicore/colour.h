// A colour as the workspace and the theme store it: three components, an optional fourth one, an alpha
// and a colour space, in plain integers so that out-of-range values written by hand or by older files
// survive untouched until they are drawn. Drawing turns it into a QColor; a colour with a component out
// of range gives an invalid QColor instead of a clamped one.
//
// Text form: the components as decimal integers joined by ','. Three numbers are the components (alpha
// 255), four the components and the alpha, five the components, the fourth component and the alpha.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QColor>

#include <limits>
#include <type_traits>

namespace ui::core {

struct ColourSettings
{
    // What the components mean. Hue-based spaces (HSV, HSL) take a first component up to 359; the
    // fourth component belongs to CMYK (black).
    enum ColorSpace : int { kRGB = 0, kHSV = 1, kCMYK = 2, kHSL = 3 };
};

template <typename T, typename = void>
class Colour;

template <typename T>
class Colour<T, std::enable_if_t<std::is_integral_v<T> && std::is_signed_v<T>>>
{
public:
    // The invalid colour: components -1, -1, -1, no fourth component, alpha 255, space RGB.
    Colour() = default;
    Colour(T c1, T c2, T c3, T alpha = 255, int space = ColourSettings::kRGB)
        : c_{c1, c2, c3, 0},
          alpha_(alpha),
          space_(space)
    { }

    T first() const { return c_[0]; }
    T second() const { return c_[1]; }
    T third() const { return c_[2]; }
    T fourth() const { return c_[3]; }
    bool hasFourth() const { return hasFourth_; }
    T alpha() const { return alpha_; }
    int colourSpace() const { return space_; }

    void setFourth(T value)
    {
        c_[3] = value;
        hasFourth_ = true;
    }
    void clearFourth()
    {
        c_[3] = 0;
        hasFourth_ = false;
    }
    void setAlpha(T alpha) { alpha_ = alpha; }

    // Every component within range, read as unsigned numbers so that negative values fail: the first up
    // to 359 in HSV and HSL and up to 255 otherwise, the second and third up to 255, the fourth (when
    // present in CMYK) up to 255, the alpha up to 255; and a known colour space.
    bool isValid() const
    {
        if (space_ < ColourSettings::kRGB || space_ > ColourSettings::kHSL)
            return false;
        const bool hueFirst = space_ == ColourSettings::kHSV || space_ == ColourSettings::kHSL;
        if (!inRange(c_[0], hueFirst ? 359 : 255) || !inRange(c_[1], 255) || !inRange(c_[2], 255))
            return false;
        if (space_ == ColourSettings::kCMYK && hasFourth_ && !inRange(c_[3], 255))
            return false;
        return inRange(alpha_, 255);
    }

    // The QColor of this colour; the invalid QColor when the colour is not valid.
    QColor toQColor() const
    {
        if (!isValid())
            return QColor();
        const int a = int(c_[0]), b = int(c_[1]), c = int(c_[2]), alpha = int(alpha_);
        switch (space_) {
        case ColourSettings::kHSV: return QColor::fromHsv(a, b, c, alpha);
        case ColourSettings::kCMYK: return QColor::fromCmyk(a, b, c, hasFourth_ ? int(c_[3]) : 0, alpha);
        case ColourSettings::kHSL: return QColor::fromHsl(a, b, c, alpha);
        default: return QColor::fromRgb(a, b, c, alpha);
        }
    }
    // The same conversion, with integer precision.
    QColor toQColorI() const { return toQColor(); }

    // The colour's components in the given space (RGB 0, HSV 1, CMYK 2, HSL 3); an invalid QColor or an
    // unknown space gives the invalid colour. The hue of a grey reads 0.
    static Colour fromQColorI(const QColor& colour, int space)
    {
        if (!colour.isValid())
            return Colour();
        switch (space) {
        case ColourSettings::kRGB:
            return Colour(T(colour.red()), T(colour.green()), T(colour.blue()), T(colour.alpha()), space);
        case ColourSettings::kHSV:
            return Colour(T(qMax(0, colour.hsvHue())), T(colour.hsvSaturation()), T(colour.value()), T(colour.alpha()),
                          space);
        case ColourSettings::kCMYK: {
            Colour result(T(colour.cyan()), T(colour.magenta()), T(colour.yellow()), T(colour.alpha()), space);
            result.setFourth(T(colour.black()));
            return result;
        }
        case ColourSettings::kHSL:
            return Colour(T(qMax(0, colour.hslHue())), T(colour.hslSaturation()), T(colour.lightness()),
                          T(colour.alpha()), space);
        default: return Colour();
        }
    }
    // In the colour model the QColor itself holds; any other model gives the invalid colour.
    static Colour fromQColorI(const QColor& colour) { return fromQColorI(colour, ownColourSpace(colour)); }

    // The colour space (RGB, HSV, CMYK, HSL) of the model a QColor holds, or -1 for any other. A QColor
    // compares equal to its conversion into a model only when it already holds that model.
    static int ownColourSpace(const QColor& colour)
    {
        if (!colour.isValid())
            return -1;
        if (colour.convertTo(QColor::Rgb) == colour)
            return ColourSettings::kRGB;
        if (colour.convertTo(QColor::Hsv) == colour)
            return ColourSettings::kHSV;
        if (colour.convertTo(QColor::Cmyk) == colour)
            return ColourSettings::kCMYK;
        if (colour.convertTo(QColor::Hsl) == colour)
            return ColourSettings::kHSL;
        return -1;
    }

    // Reads the text form (see above) in the given space; fewer than three or more than five numbers, or
    // a part that is not a decimal integer, give the invalid colour.
    static Colour fromString(const QString& text, int space = ColourSettings::kRGB)
    {
        const QStringList parts = text.split(QLatin1Char(','), Qt::KeepEmptyParts);
        if (parts.size() < 3 || parts.size() > 5)
            return Colour();
        T values[5] = {};
        for (qsizetype i = 0; i < parts.size(); ++i) {
            bool ok = false;
            const qlonglong v = parts[i].trimmed().toLongLong(&ok, 10);
            if (!ok || v < qlonglong(std::numeric_limits<T>::min()) || v > qlonglong(std::numeric_limits<T>::max()))
                return Colour();
            values[i] = T(v);
        }
        Colour result(values[0], values[1], values[2], 255, space);
        if (parts.size() == 4)
            result.alpha_ = values[3];
        if (parts.size() == 5) {
            result.setFourth(values[3]);
            result.alpha_ = values[4];
        }
        return result;
    }

    // The text form: three numbers, then the fourth component when present, then the alpha when asked
    // for (always when there is a fourth component, so that the form reads back the same).
    QString toString(bool withAlpha = true) const
    {
        QStringList parts{QString::number(c_[0]), QString::number(c_[1]), QString::number(c_[2])};
        if (hasFourth_)
            parts << QString::number(c_[3]);
        if (withAlpha || hasFourth_)
            parts << QString::number(alpha_);
        return parts.join(QLatin1Char(','));
    }

    // Same components, same presence (and value) of the fourth one, same alpha and space.
    friend bool operator==(const Colour& a, const Colour& b)
    {
        return a.c_[0] == b.c_[0] && a.c_[1] == b.c_[1] && a.c_[2] == b.c_[2] && a.hasFourth_ == b.hasFourth_
            && (!a.hasFourth_ || a.c_[3] == b.c_[3]) && a.alpha_ == b.alpha_ && a.space_ == b.space_;
    }
    friend bool operator!=(const Colour& a, const Colour& b) { return !(a == b); }

private:
    static bool inRange(T value, unsigned long long max)
    {
        return static_cast<unsigned long long>(static_cast<std::make_unsigned_t<T>>(value)) <= max;
    }

    T c_[4] = {T(-1), T(-1), T(-1), T(0)};
    bool hasFourth_ = false;
    T alpha_ = 255;
    int space_ = ColourSettings::kRGB;
};

// Registers the conversions of Colour<int> to and from QString (the text form) and to QColor with the
// meta-type system, so that colours stored in QVariant properties and settings convert. Safe to call
// more than once; the settings manager calls it when it is created.
void registerColourConversions();

} // namespace ui::core
