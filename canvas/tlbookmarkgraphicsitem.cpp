/*
 * Derives a bookmark's paint colours and their text forms from its stored colour, its enabled
 * state and the theme. drawnColour puts a fallback behind getColour, and getPaintColors builds
 * outline and fill from that one result. No result is kept here, so each call reads object and
 * theme again.
 */
#include "canvas/tlbookmarkgraphicsitem.h"

#include "canvas/tlguitheme.h"
#include "document/sharedworkspacehelpers.h"
#include "uicore/settingsmanager.h"

TLBookmarkGraphicsItem::TLBookmarkGraphicsItem(TLObjectID id, TLTopLevelGraphicsItem* topLevel, TLObjProps* props)
    : TLContainerGraphicsItem(id, topLevel, props)
{ }

QColor TLBookmarkGraphicsItem::getColour() const
{
    const TLObjProps* info = objectInfo();
    return info ? storedColour(info->property(TLObjProps::ColourProperty)) : QColor();
}

QColor TLBookmarkGraphicsItem::drawnColour() const
{
    const QColor colour = getColour();
    if (colour.isValid())
        return colour;
    const QColor fallback = containerTheme()->bookmarkDefaultColour();
    // The fixed light blue steps in when the theme's colour is invalid too, so outline and fill
    // are derived from a valid colour.
    return fallback.isValid() ? fallback : QColor(172, 201, 240);
}

QString TLBookmarkGraphicsItem::getColourStr() const
{
    const QColor colour = getColour();
    if (!colour.isValid())
        return QString();
    const QColor c = colour.toRgb();
    // Opaque orange (255, 128, 0) reads "255,128,0,255"; alpha comes last.
    return QStringLiteral("%1,%2,%3,%4").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

QString TLBookmarkGraphicsItem::getHeaderColourStr() const
{
    const TLObjProps* info = objectInfo();
    // A missing object counts as disabled, as in getPaintColors.
    const bool enabled = info && info->property(TLObjProps::EnabledProperty).toBool();
    return colourText(enabled ? getColour() : containerTheme()->borderDisabledColour(TLObjProps::Bookmark));
}

double TLBookmarkGraphicsItem::emptyCollapsedHeight() const
{
    return containerTheme()->bannerHeight(TLObjProps::Bookmark);
}

TLContainerGraphicsItem::ContainerPaintColors TLBookmarkGraphicsItem::getPaintColors() const
{
    TLGUITheme* theme = containerTheme();
    const TLObjProps* info = objectInfo();
    const QColor colour = drawnColour();
    ContainerPaintColors c;
    c.header = colour;
    c.text = info ? theme->penColour(*info) : QColor(Qt::black);
    c.border = theme->bookmarkOutlineColour(colour);
    c.fill = Qt::transparent;
    const bool filled = ui::core::SettingsManager::getFilledBookmarks();
    if (info && info->property(TLObjProps::EnabledProperty).toBool()) {
        if (filled)
            c.fill = theme->bookmarkFillColour(colour);
    } else {
        c.header = c.border = theme->borderDisabledColour(TLObjProps::Bookmark);
        if (filled)
            c.fill = theme->bookmarkDisabledFillColour();
    }
    // Runs last because the disabled branch may have replaced the header that the text has to
    // contrast with.
    TLAdjustTextAndBackgroundForCanvas(c.text, c.header);
    return c;
}

#include "moc_tlbookmarkgraphicsitem.cpp"
