/*
 * Supplies the named bookmark palettes and looks up a colour in one by its name. The stored
 * palette name is checked against the known ones, and bookmarkPalette then builds the list afresh,
 * with translated names and a light and a dark colour per entry. matchingPaletteColor chooses
 * between the two by darkMode_, so the theme has to be updated before colours are looked up.
 */
#include "settingsmanager.h"

#include <QtCore/QCoreApplication>

namespace ui::core {

namespace {

// The name reaches translate() as a variable, which the string extraction cannot see; callers
// therefore wrap the literal in QT_TRANSLATE_NOOP with this same context.
PaletteColor paletteEntry(const char* name, Colour<int> light, Colour<int> dark)
{
    return PaletteColor{true, QCoreApplication::translate("SettingsManager", name), light, dark};
}

} // namespace

const QString SettingsManager::kBookmarkPaletteKey = QStringLiteral("Canvas/Bookmark Palette");

namespace {

const QString kDefaultPalette = QStringLiteral("Default");
const QString kEarthPalette = QStringLiteral("Earth");

} // namespace

QStringList SettingsManager::bookmarkPaletteNames()
{
    return {kDefaultPalette, kEarthPalette};
}

// A stored name outside the list, such as "earth" in lower case, falls back to "Default".
QString SettingsManager::getBookmarkPaletteName()
{
    const QString name = getSettingString(kBookmarkPaletteKey, kDefaultPalette);
    return bookmarkPaletteNames().contains(name) ? name : kDefaultPalette;
}

QList<PaletteColor> SettingsManager::getDefaultBookmarkPalette()
{
    return bookmarkPalette(getBookmarkPaletteName());
}

// Any name but "Earth" gets the default palette, so a new palette needs a branch here as well as a
// place in bookmarkPaletteNames.
QList<PaletteColor> SettingsManager::bookmarkPalette(const QString& name)
{
    // A name found only in the other palette, such as "Orange", has no match in this one, and
    // matchingPaletteColor then returns false.
    if (name == kEarthPalette) {
        // Muted tones; the blue, green and the data colour carry over from the default palette by name.
        return {
            paletteEntry(QT_TRANSLATE_NOOP("SettingsManager", "Blue"), {170, 196, 214}, {52, 74, 96}),
            paletteEntry(QT_TRANSLATE_NOOP("SettingsManager", "Green"), {190, 208, 170}, {62, 84, 50}),
            paletteEntry(QT_TRANSLATE_NOOP("SettingsManager", "Sand"), {232, 214, 170}, {110, 96, 60}),
            paletteEntry(QT_TRANSLATE_NOOP("SettingsManager", "Clay"), {222, 184, 160}, {112, 70, 52}),
            paletteEntry(QT_TRANSLATE_NOOP("SettingsManager", "Stone"), {204, 200, 192}, {86, 84, 80}),
            paletteEntry(QT_TRANSLATE_NOOP("SettingsManager", "Reader/Writer"), {213, 183, 148}, {104, 80, 56}),
        };
    }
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

// Names are compared in their translated form, so the name must come from the same language as the
// palette. When the result is false, colour keeps its earlier value.
bool SettingsManager::matchingPaletteColor(const QList<PaletteColor>& palette, const QString& name,
                                           Colour<int>& colour)
{
    for (const PaletteColor& entry : palette) {
        if (entry.name == name) {
            const Colour<int> shown = entry.modeColour(darkMode_);
            // An entry without a valid colour for the current mode ends the search; later entries
            // of the same name are not tried.
            if (!shown.isValid())
                return false;
            colour = shown;
            return true;
        }
    }
    return false;
}

} // namespace ui::core
