#include "settingsmanager.h"

#include <QtCore/QCoreApplication>

namespace ui::core {

namespace {

PaletteColor paletteEntry(const char* name, Colour<int> light, Colour<int> dark)
{
    return PaletteColor{true, QCoreApplication::translate("SettingsManager", name), light, dark};
}

} // namespace

QList<PaletteColor> SettingsManager::getDefaultBookmarkPalette()
{
    // The light colours are those new bookmarks take in turn; the dark ones keep the hue at a depth
    // that dark text on a dark canvas still reads against.
    return {
        paletteEntry(QT_TRANSLATE_NOOP("SettingsManager", "Blue"), {180, 215, 240}, {46, 84, 122}),
        paletteEntry(QT_TRANSLATE_NOOP("SettingsManager", "Green"), {200, 230, 201}, {52, 99, 60}),
        paletteEntry(QT_TRANSLATE_NOOP("SettingsManager", "Orange"), {255, 224, 178}, {125, 82, 30}),
        paletteEntry(QT_TRANSLATE_NOOP("SettingsManager", "Pink"), {248, 187, 208}, {122, 52, 80}),
        paletteEntry(QT_TRANSLATE_NOOP("SettingsManager", "Purple"), {209, 196, 233}, {78, 62, 118}),
        paletteEntry(QT_TRANSLATE_NOOP("SettingsManager", "Yellow"), {255, 245, 157}, {120, 110, 38}),
        paletteEntry(QT_TRANSLATE_NOOP("SettingsManager", "Reader/Writer"), {213, 183, 148}, {104, 80, 56}),
    };
}

bool SettingsManager::matchingPaletteColor(const QList<PaletteColor>& palette, const QString& name,
                                           Colour<int>& colour)
{
    for (const PaletteColor& entry : palette) {
        if (entry.name == name) {
            const Colour<int> shown = entry.modeColour(darkMode_);
            if (!shown.isValid())
                return false;
            colour = shown;
            return true;
        }
    }
    return false;
}

} // namespace ui::core
