/*
 * Makes, places and measures the parts on a node's banner, driven by one list of components taken
 * from the record or, failing that, the theme. A caller picks a manager by object type and keeps
 * the parts in its own map. layoutItems fills that map through bannerItem, places the visible
 * parts and deletes those the list no longer names. preferredBannerSize adds up the parts in the
 * map, while measureWithoutParts works out the same sum before there are any. The managers hold no
 * state, so the record, the theme and the map carry everything from one call to the next.
 */
#include "canvas/tlbannerlayoutmanager.h"

#include "actions/nodetogglecollapseaction.h"

#include "canvas/tlabstractcanvasbutton.h"
#include "canvas/tldatacachebutton.h"
#include "canvas/tlgraphicsitem.h"
#include "canvas/tlgraphicsitemdelegate.h"
#include "canvas/tlgraphicstextitem.h"
#include "canvas/tlguitheme.h"
#include "canvas/tlnodecollapsebutton.h"
#include "canvas/tlobjectimageitem.h"
#include "canvas/tlparameterbutton.h"
#include "canvas/tlthemeimageitem.h"
#include "uicore/settingsmanager.h"

#include <QFont>
#include <QGraphicsItem>
#include <QMetaEnum>

#include <algorithm>

namespace {

// Falls back to the shared theme when the item has no delegate or the delegate has no theme, so
// the callers here use the result without a null test.
TLGUITheme* bannerTheme(const TLGraphicsItem* item)
{
    TLGUITheme* theme = item->delegate() ? item->delegate()->theme() : nullptr;
    return theme ? theme : TLGUITheme::instance();
}

// The object's banner layout list; the theme's list for its type when the record carries none.
QList<TLObjProps::BannerComponent> bannerList(const TLObjProps& props, const TLGUITheme* theme)
{
    QList<TLObjProps::BannerComponent> list;
    // Only a record without the property gets the theme's list; a record that stores an empty list
    // gets no parts.
    if (!props.hasProperty(TLObjProps::BannerLayoutProperty))
        return theme->bannerLayout(props.objectType());
    const QVariant stored = props.property(TLObjProps::BannerLayoutProperty);
    if (stored.canConvert<QList<TLObjProps::BannerComponent>>())
        return stored.value<QList<TLObjProps::BannerComponent>>();
    // A list of numbers or names, as a record may hold it.
    const QMetaEnum names = QMetaEnum::fromType<TLObjProps::BannerComponent>();
    for (const QVariant& entry : stored.toList()) {
        bool isNumber = false;
        // Text that reads as a number counts as one, so "3" is taken like 3. The value is not
        // checked against the enum here: one that makeBannerItem does not know gives no part and
        // is passed over.
        const int value = entry.toInt(&isNumber);
        if (isNumber) {
            list << TLObjProps::BannerComponent(value);
            continue;
        }
        // Names match whatever their case, and a name the enum lacks adds nothing.
        for (int i = 0; i < names.keyCount(); ++i)
            if (entry.toString().compare(QLatin1String(names.key(i)), Qt::CaseInsensitive) == 0)
                list << TLObjProps::BannerComponent(names.value(i));
    }
    return list;
}

// The name's font: the text item's own from the theme, demi-bold for the kinds whose names stand out,
// italic when the record asks.
QFont bannerTextFont(const TLObjProps* props, QFont font)
{
    const unsigned type = props ? unsigned(props->objectType()) : 0u;
    // Italic wins over demi-bold: a Transformer whose record asks for italic keeps the weight the
    // font came with.
    if (props && props->property(TLObjProps::ItalicProperty).toBool())
        font.setItalic(true);
    else if (type == TLObjProps::Container || type == TLObjProps::SubDocumentIONode || type == TLObjProps::RecordNode
             || type == TLObjProps::Transformer)
        font.setWeight(QFont::DemiBold);
    return font;
}

// The banner's height as its layout takes it: the theme's for the kind, else the banner rect's.
double bannerLayoutHeight(const TLGUITheme* theme, const TLObjProps& props, const QRectF& rect)
{
    // A themed height of 30 wins over a rect 48 high; when the theme gives 0 or less, the rect's
    // 48 is used.
    const double themed = theme->bannerHeight(props.objectType());
    return themed > 0 ? themed : rect.height();
}

} // namespace

TLBannerLayoutManager* TLBannerLayoutManager::instance(const TLObjProps* props)
{
    // Both managers are shared by every caller and live until the program ends, so the returned
    // pointer must not be deleted.
    static TLBannerLayoutItemsMgr items;
    static TLBannerLayoutEmptyMgr empty;
    const unsigned type = props ? unsigned(props->objectType()) : 0u;
    // Type 0, which also stands for a missing record, gets the empty manager. Otherwise each set
    // bit must lie within the mask: 0x2 does, while 0x6 has the bit 0x4 outside it.
    return type && !(type & ~0xcf073u) ? static_cast<TLBannerLayoutManager*>(&items) : &empty;
}

QGraphicsItem* TLBannerLayoutManager::bannerItem(TLGraphicsItem* item, TLObjProps::BannerComponent component,
                                                 TLBannerItems& items)
{
    // The map holds one part per component, so a component listed twice finds the same item again.
    if (QGraphicsItem* existing = items.value(component))
        return existing;
    QGraphicsItem* made = makeBannerItem(item, component);
    // Null is not stored, so a component that has no part is asked for again at each layout.
    if (made)
        items.insert(component, made);
    return made;
}

// Makes a new part on each call and records it nowhere. Callers go through bannerItem, whose map
// lets layoutItems find the part again and delete it.
QGraphicsItem* TLBannerLayoutItemsMgr::makeBannerItem(TLGraphicsItem* item, TLObjProps::BannerComponent component)
{
    const TLObjProps* props = item->objectInfo();
    switch (component) {
    case TLObjProps::ExpandButton: {
        auto* button = new TLNodeCollapseButton(item);
        TLCanvas* canvas = item->delegate() ? item->delegate()->canvas() : nullptr;
        auto* action = new NodeToggleCollapseAction(canvas, item->id(), button);
        QObject::connect(button, &TLAbstractCanvasButton::clicked, action, &NodeToggleCollapseAction::onToggled);
        return button;
    }
    case TLObjProps::Text: {
        auto* text = new TLGraphicsTextItem(item, false, false);
        // measureWithoutParts gets its font from the same helper. A weight or slant set only here
        // would make its widths differ from those of the real part.
        text->setFont(bannerTextFont(props, text->font()));
        return text;
    }
    case TLObjProps::Image: return new TLObjectImageItem(bannerTheme(item), item);
    case TLObjProps::ParamButton: return new TLParameterButton(item);
    case TLObjProps::DataCacheButton: return new TLDataCacheButton(item);
    default: return nullptr;
    }
}

// Runs from the left up to the name, then from the right back to it, and gives the name the gap.
// Take a banner 200 wide at x 0 with edge margins of 10, component margins of 5, and the list
// button (20 wide), name, button (16 wide). The first button goes to 10 + 5 = 15 and the name to
// 15 + 20 + 5 = 40. From the right, the last button goes to 200 - 10 - 5 - 16 = 169, the gap ends
// at 164, and the name gets 164 - 40 = 124.
void TLBannerLayoutItemsMgr::layoutItems(TLGraphicsItem* item, TLBannerItems& items)
{
    const TLObjProps* props = item->objectInfo();
    if (!props)
        return;
    TLGUITheme* theme = bannerTheme(item);
    const QRectF rect = item->bannerRect();
    const TLObjProps::ObjectType type = props->objectType();
    const double height = bannerLayoutHeight(theme, *props, rect);
    // A hidden banner or one without an area is not laid out: its parts are made when it is.
    if (!props->isVisible() || rect.width() <= 0 || height <= 0)
        return;
    const QList<TLObjProps::BannerComponent> list = bannerList(*props, theme);
    double x = rect.x() + theme->bannerLeftEdgeMargin(*props);
    // Copied before any part is made, then reduced by each component the list names. What is left
    // at the end are parts from an earlier list.
    TLBannerItems unused = items;
    // Input ports have no part of their own here, so the loop would leave no room for them; their
    // width is added up front when they lead the list.
    if (!list.isEmpty() && list.first() == TLObjProps::InputPorts)
        x += theme->bannerInputPortWidth();
    for (TLObjProps::BannerComponent component : list) {
        QGraphicsItem* part = bannerItem(item, component, items);
        if (!part)
            continue;
        unused.remove(component);
        // A hidden part takes no room but has already been struck from the unused ones, so it is
        // kept for when it shows again.
        if (!part->isVisible())
            continue;
        const QRectF b = part->boundingRect();
        x += theme->bannerComponentMargin(*props, component);
        part->setPos(x, (height - b.height()) * 0.5);
        // What follows the name is placed from the right edge below, so the left run ends here.
        if (component == TLObjProps::Text)
            break;
        x += b.width();
    }
    if (QGraphicsItem* textPart = items.value(TLObjProps::Text)) {
        double r = rect.x() + rect.width() - theme->bannerRightEdgeMargin(*props);
        for (auto it = list.crbegin(); it != list.crend(); ++it) {
            QGraphicsItem* part = bannerItem(item, *it, items);
            if (!part)
                continue;
            unused.remove(*it);
            if (!part->isVisible())
                continue;
            const QRectF b = part->boundingRect();
            r -= theme->bannerComponentMargin(*props, *it);
            // The margin before the name has already been taken off, so r is now the right end of
            // the gap.
            if (*it == TLObjProps::Text)
                break;
            r -= b.width();
            part->setPos(r, (height - b.height()) * 0.5);
        }
        if (auto* text = dynamic_cast<TLGraphicsTextItem*>(textPart)) {
            text->setSize(QSizeF(r - text->pos().x(), theme->textHeight(type)));
            // The text item's box is taller than its font: centre it in the banner.
            text->setY((height - text->boundingRect().height()) * 0.5);
        }
    }
    // The loop walks the copy, which leaves it free to change the caller's map. The entry goes
    // along with the part, so that no later layout finds a deleted item.
    for (auto it = unused.cbegin(); it != unused.cend(); ++it) {
        items.remove(it.key());
        delete it.value();
    }
}

// Counts only parts already in the map and makes none. Hidden parts count as well, unlike in
// layoutItems, so hiding a button does not narrow the preferred width.
QSizeF TLBannerLayoutItemsMgr::preferredBannerSize(const TLGraphicsItem* item, const TLBannerItems& items) const
{
    const TLObjProps* props = item->objectInfo();
    if (!props)
        return QSizeF(0, 0);
    const TLGUITheme* theme = bannerTheme(item);
    double height = std::max(theme->bannerHeight(props->objectType()), 0.0);
    double width = theme->bannerLeftEdgeMargin(*props) + theme->bannerRightEdgeMargin(*props);
    for (TLObjProps::BannerComponent component : bannerList(*props, theme)) {
        const QGraphicsItem* part = items.value(component);
        if (!part)
            continue;
        const QRectF b = part->boundingRect();
        height = std::max(height, b.height());
        width += theme->bannerComponentMargin(*props, component);
        if (component == TLObjProps::Text) {
            const auto* text = dynamic_cast<const TLGraphicsTextItem*>(part);
            // The name's present box is the gap the last layout left for it. Its preferred size is
            // used instead, so that a squeezed name still asks for its full width.
            const QSizeF preferred = text ? text->preferredSize() : b.size();
            width += preferred.width();
            height = std::max(height, preferred.height());
        } else {
            width += b.width();
        }
    }
    return QSizeF(width, height);
}

// Repeats the sum of preferredBannerSize with sizes computed for each component. It has to follow
// makeBannerItem, layoutItems and preferredBannerSize: a new kind of part, margin or font rule
// there needs its counterpart here, or a banner changes size once its parts are made.
TLBannerLayoutManager::Measure TLBannerLayoutItemsMgr::measureWithoutParts(const TLGraphicsItem* item) const
{
    const TLObjProps* props = item->objectInfo();
    if (!props)
        return {QSizeF(0, 0), QSizeF()};
    TLGUITheme* theme = bannerTheme(item);
    const TLObjProps::ObjectType type = props->objectType();
    double height = std::max(theme->bannerHeight(type), 0.0);
    double width = theme->bannerLeftEdgeMargin(*props) + theme->bannerRightEdgeMargin(*props);
    // Laying out now would make no parts (see layoutItems): the banner measures its margins alone.
    const QRectF rect = item->bannerRect();
    if (!props->isVisible() || rect.width() <= 0 || bannerLayoutHeight(theme, *props, rect) <= 0)
        return {QSizeF(width, height), QSizeF()};
    // Stays invalid unless the list names the text, which is how the caller learns that there is
    // no name part.
    QSizeF text;
    const auto add = [&](TLObjProps::BannerComponent component, const QSizeF& box) {
        height = std::max(height, box.height());
        width += theme->bannerComponentMargin(*props, component) + box.width();
    };
    // Each part as made: the pictures of the states the record gives, hidden ones too, as the parts
    // measure them; the name in the font its layout gives it (the theme's text height in pixels).
    for (TLObjProps::BannerComponent component : bannerList(*props, theme)) {
        switch (component) {
        case TLObjProps::ExpandButton:
            add(component, TLAbstractCanvasButton::sizeFor(theme, QStringLiteral("disclosure"),
                                                           TLNodeCollapseButton::stateFor(*props, ui::core::SettingsManager::darkMode_)));
            break;
        case TLObjProps::ParamButton:
            add(component, TLAbstractCanvasButton::sizeFor(theme, QStringLiteral("parameter_button"),
                                                           TLParameterButton::stateFor(*props)));
            break;
        case TLObjProps::DataCacheButton:
            add(component, TLAbstractCanvasButton::sizeFor(theme, QStringLiteral("cache"), TLDataCacheButton::shownStateFor(props)));
            break;
        case TLObjProps::Image: {
            // A temporary without a parent, used only for its bounding rect and gone at the end of
            // this case.
            TLThemeImageItem image(QString(), theme, nullptr);
            image.setImage(props->property(TLObjProps::ObjectImageProperty).toString());
            image.setImageState(props->property(TLObjProps::EnabledProperty).toBool() ? QStringLiteral("enabled")
                                                                                      : QStringLiteral("disabled"));
            add(component, image.boundingRect().size());
            break;
        }
        case TLObjProps::Text: {
            QFont font = bannerTextFont(props, TLGraphicsTextItem::themeFontFor(theme, type, QFont()));
            // The pixel size is a whole number, so a themed height of 14.7 gives 14. With 0 or
            // less the font keeps its own size.
            if (theme->textHeight(type) > 0)
                font.setPixelSize(int(theme->textHeight(type)));
            text = TLGraphicsTextItem::preferredSizeFor(font, props->title());
            // The name does not go through add because its height is the larger of its box and its
            // text, while its width is that of the text alone.
            height = std::max({height, TLGraphicsTextItem::boxHeightFor(font), text.height()});
            width += theme->bannerComponentMargin(*props, component) + text.width();
            break;
        }
        default: break;
        }
    }
    return {QSizeF(width, height), text};
}
