#include "colour.h"

#include <QtCore/QMetaType>

#include <mutex>

namespace ui::core {

void registerColourConversions()
{
    static std::once_flag once;
    std::call_once(once, [] {
        using IntColour = Colour<int>;
        QMetaType::registerConverter<QString, IntColour>(
            [](const QString& text) { return IntColour::fromString(text); });
        QMetaType::registerConverter<IntColour, QString>([](const IntColour& colour) { return colour.toString(true); });
        QMetaType::registerConverter<IntColour, QColor>([](const IntColour& colour) { return colour.toQColor(); });
        QMetaType::registerConverter<QColor, IntColour>(
            [](const QColor& colour) { return IntColour::fromQColorI(colour); });
    });
}

} // namespace ui::core
