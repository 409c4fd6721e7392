/*
 * Answers the canvas's questions about colours, widths, margins, fonts and images from the theme
 * settings, and memoizes much of what it reads. A getter for an object type finds its key through
 * typeKey, which falls back from the type's own section to shared ones, and then reads through
 * number or colour, where an absent key is logged once. The memos hold answers of the loaded
 * theme, so clearRenderers empties them before themeChanged is passed on. Grid and guide values
 * instead come from the user's settings at each call.
 */
#include "canvas/tlguitheme.h"

#include "log/qzyvlogmanager.h"
#include "uicore/settingsmanager.h"
#include "widgets/tlsettingsmgr.h"
#include "wsmodel/tltransformernode.h"

#include <QCoreApplication>
#include <QMetaEnum>
#include <QHash>
#include <QSet>
#include <QSvgRenderer>

namespace {

const QString kThemeLogSource = QStringLiteral("Theme");

// The transformer kind of property 52; a value that does not convert counts as a custom transformer.
int themeTransformerKind(const TLObjProps& props)
{
    bool ok = false;
    const int kind = props.property(TLObjProps::TransformerTypeProperty).toInt(&ok);
    return ok ? kind : TLTransformerNode::CustomTransformer;
}

bool themeEnabled(const TLObjProps& props)
{
    return props.property(TLObjProps::EnabledProperty).toBool();
}

unsigned themeType(const TLObjProps& props)
{
    // The type is used as a set of bits: a test such as type & 0x30 accepts several types, while a
    // comparison with == accepts just the one exact value.
    return static_cast<unsigned>(props.objectType());
}

// The prefix of transformer keys that differ for custom and linked custom transformers.
QString themeKindPrefix(const TLObjProps& props)
{
    // Other types get an empty prefix, so callers can put the result in front of a key without
    // testing the type first.
    if (!(themeType(props) & TLObjProps::Transformer))
        return QString();
    switch (themeTransformerKind(props)) {
    case TLTransformerNode::CustomTransformer: return QStringLiteral("CT");
    case TLTransformerNode::LinkedCustomTransformer: return QStringLiteral("LCT");
    default: return QString();
    }
}

// The keys already reported as missing or unreadable, so that each is logged once per theme.
QSet<QString>& themeReportedKeys()
{
    static QSet<QString> keys;
    return keys;
}

void themeReport(const QString& key, const char* what)
{
    QSet<QString>& reported = themeReportedKeys();
    if (reported.contains(key))
        return;
    // The key is recorded before the log manager is looked up, so a report made while there is no
    // log manager is dropped and not repeated later.
    reported.insert(key);
    const QString text = QStringLiteral("Theme key \"%1\" %2").arg(key, QString::fromLatin1(what));
    if (QZYVLogManager* log = QZYVLogManager::instance())
        log->logWarning(text, kThemeLogSource);
}

} // namespace

const QString TLGUITheme::kManualOvalImage = QStringLiteral("ManualDrawOval");
const QString TLGUITheme::kFallbackImage = QStringLiteral("missing_image");
// These strings are the keys under which users' choices are stored. Changing one makes the values
// already saved under the old key unreachable, and the setting falls back to its default.
const QString TLGUITheme::kSettingGridShow = QStringLiteral("GridShow");
const QString TLGUITheme::kSettingGridEnable = QStringLiteral("GridEnable");
const QString TLGUITheme::kSettingGridColor = QStringLiteral("GridColor");
const QString TLGUITheme::kSettingGridSizeH = QStringLiteral("GridSizeH");
const QString TLGUITheme::kSettingGridSizeV = QStringLiteral("GridSizeV");
const QString TLGUITheme::kSettingGridGravity = QStringLiteral("GridGravity");
const QString TLGUITheme::kSettingGuideShow = QStringLiteral("GuideShow");
const QString TLGUITheme::kSettingGuideEnable = QStringLiteral("GuideEnable");
const QString TLGUITheme::kSettingGuideColor = QStringLiteral("GuideColor");
const QString TLGUITheme::kSettingGuideSensitivity = QStringLiteral("GuideSensitivity");
const QString TLGUITheme::kSettingGuideGravity = QStringLiteral("GuideGravity");

TLGUITheme* TLGUITheme::instance()
{
    // Created at the first call and owned by the application object, which deletes it as its
    // child. The application must therefore exist before anything asks for the theme.
    static TLGUITheme* theme = new TLGUITheme(QZYVThemeSettings::instance(), QCoreApplication::instance());
    return theme;
}

TLGUITheme::TLGUITheme(QZYVThemeSettings* settings, QObject* parent)
    : QObject(parent),
      settings_(settings)
{
    // Before any other receiver: whoever hears of the change finds the count moved.
    connect(this, &TLGUITheme::themeChanged, this, [this] {
        // A theme change can bring other font sizes too, so it moves both counts. A cache that
        // compares only fontGeneration_ therefore notices theme changes as well as font changes.
        ++generation_;
        ++fontGeneration_;
    });
    connect(this, &TLGUITheme::themeFontChanged, this, [this] { ++fontGeneration_; });
    if (settings_) {
        // Renderers made from the old theme's files would keep drawing the old images.
        connect(settings_, &QZYVThemeSettings::themeChanged, this, &TLGUITheme::clearRenderers);
        // Qt calls receivers in the order they were connected, so the memos are already empty when
        // this forwards the signal. With the two connections swapped, items repainting on
        // themeChanged would be given the old theme's answers.
        connect(settings_, &QZYVThemeSettings::themeChanged, this, &TLGUITheme::themeChanged);
    }
}

namespace {

// The image names each theme was asked for and does not have: the items ask for the images of every
// state of every node, most of which a theme lacks, and each search goes through its folders.
QHash<const TLGUITheme*, QSet<QString>>& themeMissingImages()
{
    static QHash<const TLGUITheme*, QSet<QString>> missing;
    return missing;
}

} // namespace

TLGUITheme::~TLGUITheme()
{
    // The table is keyed by address and outlives the theme. An entry left behind would be taken
    // over by a later theme created at the same address, which would then treat those images as
    // missing.
    themeMissingImages().remove(this);
}

void TLGUITheme::clearRenderers()
{
    // deleteLater keeps each renderer alive until control returns to the event loop, so a caller
    // further up the stack that is still drawing with one does not lose it in mid-use.
    for (QSvgRenderer* renderer : std::as_const(renderers_))
        renderer->deleteLater();
    renderers_.clear();
    themeMissingImages().remove(this);
    // Everything from here on is an answer computed from the old theme. A new memo of theme values
    // has to be emptied here too, or it keeps answering for the previous theme.
    typeNumbers_.clear();
    useSelectionHighlight_.reset();
    alignments_.clear();
    typeNumberSlots_.clear();
    typeColours_.clear();
    numbers_.clear();
    colours_.clear();
    bannerLayouts_.clear();
    // The set of reported keys is shared by all instances, so this lets every key be logged once
    // more, whichever theme object reported it.
    themeReportedKeys().clear();
}

// --- reading rules -------------------------------------------------------------------------------

QString TLGUITheme::typeKey(TLObjProps::ObjectType type, const QString& key) const
{
    // The search goes from the most specific section to the most general. For a bookmark and the
    // key PenWidth it tries the type's own section, then Container/PenWidth, and settles on
    // Object/PenWidth.
    const QString own = TLObjProps::ObjectTypeString(type) + QLatin1Char('/') + key;
    if (settings_ && settings_->contains(own))
        return own;
    const unsigned value = static_cast<unsigned>(type);
    const QString container = QStringLiteral("Container/") + key;
    // These are whole-value comparisons, so the Container section serves exactly the bookmark and
    // loop types. Another type goes straight from its own section to Object, even if it has the
    // container bit.
    if ((value == TLObjProps::Bookmark || value == TLObjProps::Loop) && settings_ && settings_->contains(container))
        return container;
    // Returned without checking that it exists. The reader that receives it finds it absent and
    // reports it, so the log names the Object key when no section holds a value.
    return QStringLiteral("Object/") + key;
}

double TLGUITheme::number(const QString& key) const
{
    // Counted once per question, whether the answer comes from a memo or from the settings. The
    // typed getters count only their own memo hits, because on a miss the call that reaches this
    // point counts for them.
    ++answersGiven_;
    if (!settings_)
        return 0.0;
    if (const auto it = numbers_.constFind(key); it != numbers_.cend())
        return *it;
    if (!settings_->contains(key))
        themeReport(key, "is missing");
    const double value = settings_->themeValue<double>(key);
    // The answer for an absent key is kept as well, so the settings are searched for it once per
    // theme and not at every repaint.
    numbers_.insert(key, value);
    return value;
}

double TLGUITheme::typeNumber(TLObjProps::ObjectType type, const QString& key) const
{
    // The memo is keyed by the type and the short key, not by the resolved one, so a hit also
    // saves the lookups and string building in typeKey.
    const std::pair<unsigned, QString> memoKey(static_cast<unsigned>(type), key);
    const auto it = typeNumbers_.constFind(memoKey);
    if (it != typeNumbers_.cend()) {
        ++answersGiven_;
        return *it;
    }
    const double value = number(typeKey(type, key));
    typeNumbers_.insert(memoKey, value);
    return value;
}

double TLGUITheme::typeNumberAt(TLObjProps::ObjectType type, unsigned slot, const QString& key) const
{
    // The type fills the upper 32 bits and the slot the lower ones: type 0x1000 with slot 3 gives
    // 0x0000100000000003. Looking up an integer avoids hashing the key string on paths that run
    // for every painted object.
    const quint64 memoKey = (quint64(unsigned(type)) << 32) | slot;
    if (const auto it = typeNumberSlots_.constFind(memoKey); it != typeNumberSlots_.cend()) {
        ++answersGiven_;
        return *it;
    }
    // The key is used only on a miss and is not part of the memo key. A slot must therefore be
    // passed with the same key everywhere; a second key under the same slot would be answered with
    // the first one's number.
    const double value = typeNumber(type, key);
    typeNumberSlots_.insert(memoKey, value);
    return value;
}

QColor TLGUITheme::colour(const QString& key) const
{
    ++answersGiven_;
    if (!settings_)
        return QColor();
    if (const auto it = colours_.constFind(key); it != colours_.cend())
        return *it;
    const QColor result = settings_->themeValue(key).toQColor();
    // An invalid colour is reported in one of two ways, so the log tells an absent key from one
    // whose value cannot be read as a colour.
    if (!result.isValid())
        themeReport(key, settings_->contains(key) ? "holds no valid colour" : "is missing");
    // Invalid results are kept too. Callers that need a visible colour check isValid() and choose
    // their own substitute, as borderColour and overviewBackgroundColor do.
    colours_.insert(key, result);
    return result;
}

QColor TLGUITheme::typeColour(TLObjProps::ObjectType type, const QString& key) const
{
    const std::pair<unsigned, QString> memoKey(static_cast<unsigned>(type), key);
    const auto it = typeColours_.constFind(memoKey);
    if (it != typeColours_.cend()) {
        ++answersGiven_;
        return *it;
    }
    // The miss path is counted inside colour(), so each question adds one to the count here as
    // well.
    const QColor value = colour(typeKey(type, key));
    typeColours_.insert(memoKey, value);
    return value;
}

namespace {

// A slot for every key numbers are asked by kind under in this file: the memo finds them by it.
enum TypeNumberSlot : unsigned {
// Each list entry contributes an enumerator named after its getter, numbered on from zero. A
// getter name may stand only once across the two lists and the names below, since a repeated
// enumerator does not compile.
#define ZYV_THEME_SLOT(getter, key) getter##Slot,
    ZYV_THEME_TYPE_NUMBERS(ZYV_THEME_SLOT) ZYV_THEME_PROPS_NUMBERS(ZYV_THEME_SLOT)
#undef ZYV_THEME_SLOT
    PenWidthSlot,
    // The hand-written getters need slots of their own because they choose between keys at run
    // time. The values live only in memory, so reordering or inserting entries is harmless.
    PenWidthWithBreakpointSlot,
    BorderWidthSlot,
    BannerMarginSlot,
    BannerExpandButtonMarginSlot,
    BannerParamButtonMarginSlot,
    BannerDataCacheButtonMarginSlot,
    BannerLeftEdgeMarginSlot,
    DataSrcLeftEdgeMarginSlot,
    DataDestLeftEdgeMarginSlot,
    DataSrcRightEdgeMarginSlot,
    BannerRightEdgeMarginSlot,
};

} // namespace

// --- generated getters ---------------------------------------------------------------------------

#define ZYV_THEME_DEFINE_PLAIN(getter, key)                                                                            \
    double TLGUITheme::getter() const { return number(QStringLiteral(key)); }
// The same lists that number the slots define the getters, so an entry's slot and key cannot drift
// apart. Plain numbers have no type and therefore no slot: they go straight to number(), which
// memoizes by key.
ZYV_THEME_PLAIN_NUMBERS(ZYV_THEME_DEFINE_PLAIN)
#undef ZYV_THEME_DEFINE_PLAIN

#define ZYV_THEME_DEFINE_TYPE(getter, key)                                                                             \
    double TLGUITheme::getter(TLObjProps::ObjectType type) const                                                \
    {                                                                                                                  \
        return typeNumberAt(type, getter##Slot, QStringLiteral(key));                                                  \
    }
ZYV_THEME_TYPE_NUMBERS(ZYV_THEME_DEFINE_TYPE)
#undef ZYV_THEME_DEFINE_TYPE

#define ZYV_THEME_DEFINE_PROPS(getter, key)                                                                            \
    double TLGUITheme::getter(const TLObjProps& props) const                                                           \
    {                                                                                                                  \
        return typeNumberAt(props.objectType(), getter##Slot, QStringLiteral(key));                                    \
    }
ZYV_THEME_PROPS_NUMBERS(ZYV_THEME_DEFINE_PROPS)
#undef ZYV_THEME_DEFINE_PROPS

#define ZYV_THEME_DEFINE_PLAIN_COLOUR(getter, key)                                                                     \
    QColor TLGUITheme::getter() const { return colour(QStringLiteral(key)); }
ZYV_THEME_PLAIN_COLOURS(ZYV_THEME_DEFINE_PLAIN_COLOUR)
#undef ZYV_THEME_DEFINE_PLAIN_COLOUR

#define ZYV_THEME_DEFINE_TYPE_COLOUR(getter, key)                                                                      \
    QColor TLGUITheme::getter(TLObjProps::ObjectType type) const { return typeColour(type, QStringLiteral(key)); }
ZYV_THEME_TYPE_COLOURS(ZYV_THEME_DEFINE_TYPE_COLOUR)
#undef ZYV_THEME_DEFINE_TYPE_COLOUR

#define ZYV_THEME_DEFINE_NAMED(getter, source)                                                                         \
    QColor TLGUITheme::getter() const { return settings_ ? settings_->source().toQColor() : QColor(); }
ZYV_THEME_NAMED_SOURCES(ZYV_THEME_DEFINE_NAMED)
#undef ZYV_THEME_DEFINE_NAMED

// --- single getters ------------------------------------------------------------------------------

QColor TLGUITheme::overviewBackgroundColor() const
{
    // The key is expected in every theme, so its absence is logged by colour() even though gray is
    // then used in its place.
    const QColor result = colour(QStringLiteral("OverviewBackgroundColor"));
    return result.isValid() ? result : QColor(Qt::gray);
}

QColor TLGUITheme::resizeItemColor() const
{
    const QString key = QStringLiteral("CanvasResizeItemColor");
    // This key is optional. Testing for it first gives dark gray without the warning that colour()
    // would log for an absent key.
    if (!settings_ || !settings_->contains(key))
        return QColor(Qt::darkGray);
    return colour(key);
}

QColor TLGUITheme::featLinkPenColour() const
{
    return typeColour(TLObjProps::FeatureLink, QStringLiteral("PenColor"));
}

QColor TLGUITheme::attrLinkPenColour() const
{
    return typeColour(TLObjProps::AttributeLink, QStringLiteral("PenColor"));
}

QColor TLGUITheme::loopDisabledColour() const
{
    return borderDisabledColour(TLObjProps::Loop);
}

// The first answer is held in an optional until clearRenderers resets it, and without settings the
// answer held is false.
bool TLGUITheme::useSelectionHighlight() const
{
    // Asked by every object whose selection changes (all of them at Select All).
    if (!useSelectionHighlight_)
        useSelectionHighlight_ = settings_ && settings_->themeValue<bool>(QStringLiteral("Selection/UseHighlight"));
    return *useSelectionHighlight_;
}

bool TLGUITheme::drawAnnotationFold() const
{
    return settings_ && settings_->themeValue<bool>(QStringLiteral("Annotation/DrawFold"));
}

int TLGUITheme::bookmarkFillAlpha() const
{
    // Without settings the alpha is 0, so bookmarkFillColour then returns a fully transparent
    // colour.
    return settings_ ? settings_->themeValue<int>(QStringLiteral("Bookmark/FillAlpha")) : 0;
}

Qt::Alignment TLGUITheme::componentAlignment() const
{
    return settings_ ? settings_->themeValueAlign(QStringLiteral("Alignment")) : Qt::Alignment();
}

Qt::Alignment TLGUITheme::textAlignment(TLObjProps::ObjectType type, bool description) const
{
    if (!settings_)
        return {};
    // The lowest bit separates the two questions about a type: for type 0x10 the text alignment is
    // stored under 0x20 and the description alignment under 0x21.
    const quint64 memoKey = (quint64(static_cast<unsigned>(type)) << 1) | (description ? 1u : 0u);
    if (const auto it = alignments_.constFind(memoKey); it != alignments_.cend()) {
        ++answersGiven_;
        return *it;
    }
    const Qt::Alignment alignment = settings_->themeValueAlign(
        typeKey(type, description ? QStringLiteral("DescriptionAlignment") : QStringLiteral("TextAlignment")));
    alignments_.insert(memoKey, alignment);
    return alignment;
}

// --- state-dependent colours ---------------------------------------------------------------------

QColor TLGUITheme::borderColour(const TLObjProps& props) const
{
    const unsigned type = themeType(props);
    // Tested before the type, so a disabled transformer takes the disabled border of its type and
    // the transformer kind no longer matters.
    if (!themeEnabled(props))
        return borderDisabledColour(props.objectType());
    // The prefix goes between section and name: a custom transformer reads
    // Transformer/CTBorderColour, a linked one Transformer/LCTBorderColour, any other kind
    // Transformer/BorderColour. These keys bypass typeKey, so an absent one has no shared section
    // to fall back to.
    if (type & TLObjProps::Transformer)
        return colour(QStringLiteral("Transformer/") + themeKindPrefix(props) + QStringLiteral("BorderColour"));
    // These are the types for which canvasFont picks the annotation font; their border takes the
    // pen colour.
    if (type & 0xc)
        return penColour(props);
    const QColor result = typeColour(props.objectType(), QStringLiteral("BorderColour"));
    // Painting with an invalid QColor gives black, so a type without a border colour is made
    // transparent and its border stays unseen.
    return result.isValid() ? result : QColor(Qt::transparent);
}

QColor TLGUITheme::penColour(const TLObjProps& props) const
{
    const unsigned type = themeType(props);
    // An object that is missing counts as inactive here even when it is enabled, whereas
    // borderColour looks at the enabled state alone before it picks a branch.
    const bool active = themeEnabled(props) && !props.isMissing();
    QString key = QStringLiteral("PenColor");
    if (type & TLObjProps::FeatureLink) {
        if (props.property(TLObjProps::BreakpointHitProperty).toBool())
            key = QStringLiteral("PenColorBreakpointHit");
        // Comes after the breakpoint test so that it wins: a link that is both inactive and hit by
        // a breakpoint is drawn in the disabled colour.
        if (!active)
            key = QStringLiteral("PenColorDisabled");
    } else if (!active && (type & 0xcf073)) {
        // Types outside this mask keep PenColor when inactive. The 0xc types are among them, so an
        // enabled but missing one still gets its normal pen, also when borderColour asks on its
        // behalf.
        key = QStringLiteral("PenColorDisabled");
    }
    return typeColour(props.objectType(), key);
}

QColor TLGUITheme::decorationColour(const TLObjProps& props) const
{
    // As with the border, the disabled state is settled first, so all transformer kinds share one
    // disabled decoration colour.
    if (!themeEnabled(props))
        return typeColour(props.objectType(), QStringLiteral("DecorationColourDisabled"));
    if (themeType(props) & TLObjProps::Transformer)
        return colour(QStringLiteral("Transformer/") + themeKindPrefix(props) + QStringLiteral("DecorationColour"));
    return typeColour(props.objectType(), QStringLiteral("DecorationColour"));
}

QColor TLGUITheme::bannerPenColour(const TLObjProps& props) const
{
    return typeColour(props.objectType(),
                      themeEnabled(props) ? QStringLiteral("BannerPenColor") : QStringLiteral("BannerPenColorDisabled"));
}

QColor TLGUITheme::featPortHighlightColour(const TLObjProps& props) const
{
    // The prefix belongs to the short key here, so CTPortHighlightColor is looked up in the type's
    // own section and then in Object. That differs from the border and decoration keys, which name
    // the Transformer section directly.
    return typeColour(props.objectType(), themeKindPrefix(props) + QStringLiteral("PortHighlightColor"));
}

QColor TLGUITheme::summaryAnnotationFillColour(const TLObjProps& props) const
{
    return typeColour(props.objectType(), themeKindPrefix(props) + QStringLiteral("SummaryAnnotationColour"));
}

QColor TLGUITheme::selectionColour(TLObjProps::HighlightType type) const
{
    switch (static_cast<int>(type)) {
    case TLObjProps::NormalHover: return highlightColour();
    case TLObjProps::DragConnect: return dragTargetColour();
    case TLObjProps::PortConnect: return portConnectionColour();
    case TLObjProps::SmartDelete: return smartDeleteHighlight();
    case TLObjProps::IncludeInRun: return includeInRunHighlight();
    case TLObjProps::Disconnect: return disconnectHighlight();
    case TLObjProps::DiffAddition: return diffAdditionHightlight();
    case TLObjProps::DiffDeletion: return diffDeletionHightlight();
    case TLObjProps::DiffModification: return diffModificationHightlight();
    case TLObjProps::DiffAdditionFiltered: return diffAdditionFilteredHightlight();
    case TLObjProps::DiffDeletionFiltered: return diffDeletionFilteredHightlight();
    case TLObjProps::DiffModificationFiltered: return diffModificationFilteredHightlight();
    case TLObjProps::AIContextHover:
        return settings_ ? settings_->aiChatContextObjectHoverColor().toQColor() : QColor();
    // Any highlight without a case of its own is shown in the ordinary selection colour, so a new
    // highlight type is visible before it gets a theme key.
    default: return colour(QStringLiteral("Selection/Color"));
    }
}

QColor TLGUITheme::outlineColour(TLObjProps::HighlightType type) const
{
    switch (static_cast<int>(type)) {
    case TLObjProps::DiffAddition: return diffAdditionOutline();
    case TLObjProps::DiffDeletion: return diffDeletionOutline();
    case TLObjProps::DiffModification: return diffModificationOutline();
    case TLObjProps::DiffAdditionFiltered: return diffAdditionFilteredOutline();
    case TLObjProps::DiffDeletionFiltered: return diffDeletionFilteredOutline();
    case TLObjProps::DiffModificationFiltered: return diffModificationFilteredOutline();
    // Only the six diff highlights have an outline. The invalid colour tells the caller that there
    // is none, so it has to be tested with isValid() before a pen is made from it; diffLinkColour
    // follows the same rule.
    default: return QColor();
    }
}

QColor TLGUITheme::diffLinkColour(TLObjProps::HighlightType type) const
{
    switch (static_cast<int>(type)) {
    case TLObjProps::DiffAddition: return diffAdditionLinkHighlight();
    case TLObjProps::DiffDeletion: return diffDeletionLinkHighlight();
    case TLObjProps::DiffModification: return diffModificationLinkHighlight();
    case TLObjProps::DiffAdditionFiltered: return diffAdditionFilteredLinkHighlight();
    case TLObjProps::DiffDeletionFiltered: return diffDeletionFilteredLinkHighlight();
    case TLObjProps::DiffModificationFiltered: return diffModificationFilteredLinkHighlight();
    default: return QColor();
    }
}

QColor TLGUITheme::breakpointFillColour(const TLObjProps& props, bool hovered) const
{
    const bool enabled = themeEnabled(props);
    if (enabled)
        return colour(hovered ? QStringLiteral("Breakpoint/FillColorEnabledHover")
                              : QStringLiteral("Breakpoint/FillColorEnabled"));
    return colour(hovered ? QStringLiteral("Breakpoint/FillColorDisabledHover")
                          : QStringLiteral("Breakpoint/FillColorDisabled"));
}

QColor TLGUITheme::featureCountFillColour(int mode, bool hovered, bool selected) const
{
    // Rejected counts are settled before the selection is looked at, so a selected rejected count
    // looks the same as an unselected one and only hovering changes it.
    if (mode == TLObjProps::CountRejected)
        return colour(hovered ? QStringLiteral("FeatureCount/RejectedHoverFillColor")
                              : QStringLiteral("FeatureCount/RejectedFillColor"));
    if (selected)
        return colour(hovered ? QStringLiteral("FeatureCount/SelectedHoverFillColor")
                              : QStringLiteral("FeatureCount/SelectedFillColor"));
    return colour(hovered ? QStringLiteral("FeatureCount/HoverFillColor")
                          : QStringLiteral("FeatureCount/NormalFillColor"));
}

QColor TLGUITheme::featureCountPenColour(int mode, bool) const
{
    if (mode == TLObjProps::CountOld) {
        const QString key = QStringLiteral("FeatureCount/InspectOldPenColor");
        // An optional key: it is tested first, so a theme without it gives gray and no warning.
        return settings_ && settings_->contains(key) ? colour(key) : QColor(Qt::gray);
    }
    if (mode == TLObjProps::CountRejected)
        return colour(QStringLiteral("FeatureCount/RejectedPenColor"));
    return colour(QStringLiteral("FeatureCount/NormalPenColor"));
}

QColor TLGUITheme::bookmarkFeatureTypeFillColour(const TLObjProps& props, bool) const
{
    // The object is known to be disabled at this point, so borderColour answers with the disabled
    // border of its type.
    if (!themeEnabled(props) && ui::core::SettingsManager::darkMode_)
        return borderColour(props);
    return bookmarkDisabledFillColour();
}

QColor TLGUITheme::mappedColour(const QString& map, const QColor& original) const
{
    if (!settings_)
        return QColor();
    // The key is the colour as eight hex digits, alpha first and without the hash sign: opaque
    // #3366cc is looked up as ff3366cc. The alpha is part of the key, so the same colour at half
    // opacity needs its own entry.
    const QString name = original.name(QColor::HexArgb).mid(1);
    // Entries are stored without the hash sign, which is put back here. When there is no entry,
    // the text is no valid colour name, and the invalid result sends the caller to its own
    // fallback.
    const QString text = QLatin1Char('#') + settings_->themeValue<QString>(map + QLatin1Char('/') + name);
    return QColor::isValidColorName(text) ? QColor::fromString(text) : QColor();
}

QColor TLGUITheme::bookmarkOutlineColour(const QColor& original) const
{
    const QColor mapped = mappedColour(QStringLiteral("BookmarkOutlineColourMap"), original);
    // QColor::darker takes a percentage: a multiplier of 200 halves the brightness and 100 leaves
    // it alone. The cast drops any fraction, so 149.9 counts as 149.
    return mapped.isValid() ? mapped : original.darker(int(bookmarkOutlineColourMultiplier()));
}

QColor TLGUITheme::bookmarkFillColour(const QColor& original) const
{
    QColor result = original;
    // Replaces the alpha of the original instead of scaling it, so bookmarks of any colour are
    // equally see-through.
    result.setAlpha(bookmarkFillAlpha());
    return result;
}

QColor TLGUITheme::annotationOutlineColour(const QColor& original) const
{
    const QColor mapped = mappedColour(QStringLiteral("AnnotationOutlineColourMap"), original);
    return mapped.isValid() ? mapped : original.darker(int(annotationFoldColourMultiplier()));
}

QColor TLGUITheme::annotationFillColour(const QColor& original) const
{
    const QColor mapped = mappedColour(QStringLiteral("AnnotationFillColourMap"), original);
    return mapped.isValid() ? mapped : original;
}

// --- state-dependent numbers ---------------------------------------------------------------------

double TLGUITheme::penWidth(const TLObjProps& props) const
{
    const bool hitLink = themeType(props) == TLObjProps::FeatureLink
        && props.property(TLObjProps::BreakpointHitProperty).toBool();
    // The two widths have separate slots because the slot memo does not see the key. With one
    // slot, whichever width was asked for first would be returned for both states of a link.
    return hitLink ? typeNumberAt(props.objectType(), PenWidthWithBreakpointSlot, QStringLiteral("PenWidthWithBreakpoint"))
                   : typeNumberAt(props.objectType(), PenWidthSlot, QStringLiteral("PenWidth"));
}

double TLGUITheme::portOverlap(const TLObjProps& props) const
{
    // Junctions are recognised on the exact transformer type only. Both keys are plain ones, so
    // the overlap does not vary by object type.
    if (themeType(props) == TLObjProps::Transformer && props.property(TLObjProps::JunctionProperty).toBool())
        return number(QStringLiteral("Port/JunctionOverlap"));
    return number(QStringLiteral("Port/Overlap"));
}

double TLGUITheme::borderWidth(const TLObjProps& props) const
{
    const unsigned type = themeType(props);
    if (!(type & TLObjProps::Node))
        return 0.0;
    if (settings_ && settings_->contains(QStringLiteral("BorderWidth")))
        return typeNumberAt(props.objectType(), BorderWidthSlot, QStringLiteral("BorderWidth"));
    // Widths for a theme that sets none: containers get a thinner border than other nodes.
    return (type & TLObjProps::Container) ? 2.0 : 3.0;
}

double TLGUITheme::bannerComponentMargin(const TLObjProps& props, TLObjProps::BannerComponent component) const
{
    const TLObjProps::ObjectType type = props.objectType();
    if (component == TLObjProps::ExpandButton)
        return typeNumberAt(type, BannerExpandButtonMarginSlot, QStringLiteral("BannerExpandButtonMargin"));
    if (component == TLObjProps::ParamButton)
        return typeNumberAt(type, BannerParamButtonMarginSlot, QStringLiteral("BannerParamButtonMargin"));
    if (component == TLObjProps::DataCacheButton)
        return typeNumberAt(type, BannerDataCacheButtonMarginSlot, QStringLiteral("BannerDataCacheButtonMargin"));
    // Text, Image and any other component without its own key share the general banner margin.
    return typeNumberAt(type, BannerMarginSlot, QStringLiteral("BannerMargin"));
}

double TLGUITheme::bannerLeftEdgeMargin(const TLObjProps& props) const
{
    const unsigned type = themeType(props);
    const TLObjProps::ObjectType objectType = props.objectType();
    if (type & 0xf000) {
        // An object of these types that has its own image gets a fixed margin, whatever the theme
        // says. The default layouts of these types also begin with the image.
        if (!props.property(TLObjProps::ObjectImageProperty).toString().isEmpty())
            return 50.0;
        return typeNumberAt(objectType, BannerLeftEdgeMarginSlot, QStringLiteral("BannerLeftEdgeMargin"));
    }
    // A data source and a destination have different left margins, so a change of the DataSource
    // property moves the banner's contents and calls for a new layout.
    if (type & 0x30)
        return props.property(TLObjProps::DataSourceProperty).toBool()
            ? typeNumberAt(objectType, DataSrcLeftEdgeMarginSlot, QStringLiteral("DataSrcLeftEdgeMargin"))
            : typeNumberAt(objectType, DataDestLeftEdgeMarginSlot, QStringLiteral("DataDestLeftEdgeMargin"));
    if (type & TLObjProps::Transformer)
        return typeNumberAt(objectType, BannerLeftEdgeMarginSlot, QStringLiteral("BannerLeftEdgeMargin"));
    if (type & 0xc0000) {
        // Only the first column, or an object without a column, is set apart by its port type;
        // later columns use the ordinary margin. Input ports borrow the data source margin and all
        // others the destination margin.
        if (props.hasProperty(TLObjProps::ColumnProperty) && props.property(TLObjProps::ColumnProperty).toInt() > 0)
            return typeNumberAt(objectType, BannerLeftEdgeMarginSlot, QStringLiteral("BannerLeftEdgeMargin"));
        return props.property(TLObjProps::PortTypeProperty).toInt() == TLObjProps::InputPort
            ? typeNumberAt(objectType, DataSrcLeftEdgeMarginSlot, QStringLiteral("DataSrcLeftEdgeMargin"))
            : typeNumberAt(objectType, DataDestLeftEdgeMarginSlot, QStringLiteral("DataDestLeftEdgeMargin"));
    }
    return typeNumberAt(objectType, BannerLeftEdgeMarginSlot, QStringLiteral("BannerLeftEdgeMargin"));
}

double TLGUITheme::bannerRightEdgeMargin(const TLObjProps& props) const
{
    // Only a data source of the 0x30 types has its own right margin. A destination uses the
    // general one, although its left margin has a separate key.
    const bool dataSource = (themeType(props) & 0x30) && props.property(TLObjProps::DataSourceProperty).toBool();
    return dataSource
        ? typeNumberAt(props.objectType(), DataSrcRightEdgeMarginSlot, QStringLiteral("DataSrcRightEdgeMargin"))
        : typeNumberAt(props.objectType(), BannerRightEdgeMarginSlot, QStringLiteral("BannerRightEdgeMargin"));
}

// --- grid and guides -----------------------------------------------------------------------------

bool TLGUITheme::defaultGridGuideSettingBool(const QString& key) const
{
    // GridShow is the one switch that is off by default. The getters below repeat these defaults
    // as literals, so a default changed here must be changed there too, or dialog and canvas would
    // disagree on an unset key.
    return key == kSettingGridEnable || key == kSettingGuideEnable || key == kSettingGuideShow;
}

double TLGUITheme::defaultGridGuideSettingReal(const QString& key) const
{
    if (key == kSettingGridGravity)
        return 40;
    if (key == kSettingGuideSensitivity)
        return 2000;
    if (key == kSettingGuideGravity)
        return 25;
    // Serves both grid sizes, and also any key not listed above.
    return 150;
}

QColor TLGUITheme::defaultGridGuideSettingColor(const QString& key) const
{
    const QString themeKey = QStringLiteral("View/") + key;
    // The theme may supply the default under View/, for example View/GridColor. This default can
    // therefore change with the theme, while a colour chosen by the user stays.
    if (settings_ && settings_->contains(themeKey))
        return settings_->themeValue(themeKey).toQColor();
    return QColor(204, 204, 204);
}

bool TLGUITheme::showGrid() const
{
    return ui::core::SettingsManager::getSettingBool(kSettingGridShow, false, 2);
}

bool TLGUITheme::snapToGrid() const
{
    // A hidden grid does not attract objects: GridEnable may still be stored as true, but it takes
    // effect only while the grid is shown.
    return showGrid() && ui::core::SettingsManager::getSettingBool(kSettingGridEnable, true, 2);
}

bool TLGUITheme::showGuides() const
{
    return ui::core::SettingsManager::getSettingBool(kSettingGuideShow, true, 2);
}

bool TLGUITheme::snapToGuides() const
{
    // The same rule for guides. The two features read separate keys, so nothing at this level
    // keeps the grid and the guides from both being on.
    return ui::core::SettingsManager::getSettingBool(kSettingGuideShow, true, 2)
        && ui::core::SettingsManager::getSettingBool(kSettingGuideEnable, true, 2);
}

namespace {

// A grid or guide setting that snapping cannot use (a grid size outside 1..100000, a negative gravity
// or sensitivity, text that is no whole number) reads as its default, and is told once: a grid size
// of 0 would make every snapped position NaN, and NaN positions would be saved into the workspace.
double usableGridGuideSetting(const QString& key, double fallback)
{
    const QString text = ui::core::SettingsManager::getSettingString(key, QString(), 1).trimmed();
    // An unset key is the normal case and gives the default without a report.
    if (text.isEmpty())
        return fallback;
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    const bool size = key == TLGUITheme::kSettingGridSizeH || key == TLGUITheme::kSettingGridSizeV;
    // Zero is refused for a size but accepted for the others: GridSizeH at 0 reads as 150, while
    // GridGravity at 0 stays 0. Text such as 12.5 fails the whole-number conversion and also gives
    // the default.
    if (ok && (size ? value >= 1 && value <= 100000 : value >= 0))
        return value;
    themeReport(key, "holds a value snapping cannot use; its default is used");
    return fallback;
}

} // namespace

// One key is passed to both calls, so the range rule and the default belong to the same setting.
// The setting is read anew each time, which lets a change in the dialog take effect without a
// signal or a cleared memo.
#define ZYV_THEME_DEFINE_GRID_INT(getter, key)                                                                         \
    double TLGUITheme::getter() const                                                                                  \
    {                                                                                                                  \
        return usableGridGuideSetting(key, defaultGridGuideSettingReal(key));                                          \
    }
ZYV_THEME_DEFINE_GRID_INT(gridHSize, kSettingGridSizeH)
ZYV_THEME_DEFINE_GRID_INT(gridVSize, kSettingGridSizeV)
ZYV_THEME_DEFINE_GRID_INT(gridGravity, kSettingGridGravity)
ZYV_THEME_DEFINE_GRID_INT(guideSensitivity, kSettingGuideSensitivity)
ZYV_THEME_DEFINE_GRID_INT(guideGravity, kSettingGuideGravity)
#undef ZYV_THEME_DEFINE_GRID_INT

namespace {

QColor themeStoredColour(const QVariant& value)
{
    // The default arrives as a QColor and is returned as it is. A stored value may arrive as text,
    // and then a name such as red or #cccccc is accepted; other text gives the invalid colour.
    if (value.metaType().id() == QMetaType::QColor)
        return value.value<QColor>();
    const QString text = value.toString().trimmed();
    return QColor::isValidColorName(text) ? QColor::fromString(text) : QColor();
}

} // namespace

QColor TLGUITheme::gridColor() const
{
    // The default is worked out before the settings are asked, so the theme is consulted even when
    // the user has stored a colour.
    return themeStoredColour(ui::core::SettingsManager::instance()->value(
        1, kSettingGridColor, QVariant(defaultGridGuideSettingColor(kSettingGridColor))));
}

QColor TLGUITheme::guideColor() const
{
    return themeStoredColour(ui::core::SettingsManager::instance()->value(
        1, kSettingGuideColor, QVariant(defaultGridGuideSettingColor(kSettingGuideColor))));
}

int TLGUITheme::minCollisionDetectionIterations() const
{
    // The theme number is a double and the cast drops its fraction. An absent key is logged by
    // number() like any other.
    return int(number(QStringLiteral("Layout/MinCollisionDetectionIterations")));
}

double TLGUITheme::minGenerateSpace() const
{
    // The spacing follows the theme's artwork: a banner image 30 pixels wide gives 120. Without
    // the image the result is 0, so callers must cope with no minimum.
    const QPixmap banner = objectPixmap(QStringLiteral("banner_xformer_t"), {});
    return banner.isNull() ? 0.0 : 4.0 * banner.width();
}

// --- fonts ---------------------------------------------------------------------------------------

QFont TLGUITheme::canvasFont(TLObjProps::ObjectType type) const
{
    QFont font = (static_cast<unsigned>(type) & 0xc) ? TLSettingsMgr::annotationFont() : TLSettingsMgr::workspaceFont();
    const double scale = settings_ ? settings_->defaultZoomScale() : 1.0;
    // Dividing by the default zoom makes text appear at its chosen size at that zoom: 10 points at
    // a scale of 1.25 become 8, drawn 1.25 times larger. A font sized in pixels reports -1 points
    // and is left as it is.
    if (font.pointSizeF() > 0 && scale > 0)
        font.setPointSizeF(font.pointSizeF() / scale);
    return font;
}

Qt::TextElideMode TLGUITheme::textTruncation() const
{
    return TLSettingsMgr::getTextTruncationMethod();
}

void TLGUITheme::updateCanvasFont()
{
    // The constructor's own connection comes first and raises fontGeneration_, so receivers that
    // compare the count already see the new one. The theme memos stay, as no theme value has
    // changed.
    Q_EMIT themeFontChanged();
}

void TLGUITheme::updateElideMode()
{
    // The new mode travels with the signal, and no generation count moves, so text that depends on
    // it has to be refreshed by the receivers.
    Q_EMIT elideModeChanged(TLSettingsMgr::getTextTruncationMethod());
}

// --- images --------------------------------------------------------------------------------------

QString TLGUITheme::imageSuffix(TLObjProps::ImageFlags flags)
{
    // The order of the parts is fixed and must match the file names: Disabled with Hovered gives
    // _disabled_hovered. Selected adds nothing, so a selected object has the same image name as an
    // unselected one.
    QString suffix;
    if (flags & TLObjProps::Disabled)
        suffix += QLatin1String("_disabled");
    if (flags & TLObjProps::Pressed)
        suffix += QLatin1String("_pressed");
    if (flags & TLObjProps::Hovered)
        suffix += QLatin1String("_hovered");
    return suffix;
}

QString TLGUITheme::imageName(const QString& name, TLObjProps::ImageFlags flags)
{
    return name.isEmpty() ? QString() : name + imageSuffix(flags);
}

bool TLGUITheme::themeHasImage(const QString& name, QZYVThemeSettings::FileTypes fileTypes,
                               TLObjProps::ImageFlags flags) const
{
    // This name counts as present without a file behind it, so the folders are not searched for
    // it.
    if (name == kManualOvalImage)
        return true;
    return settings_ && !settings_->findImageFile(imageName(name, flags), fileTypes).isEmpty();
}

QPixmap TLGUITheme::pixmap(const QString& name) const
{
    return settings_ ? settings_->loadPixmap(name) : QPixmap();
}

QPixmap TLGUITheme::objectPixmap(const QString& name, TLObjProps::ImageFlags flags) const
{
    if (name.isEmpty())
        return QPixmap();
    QPixmap result = pixmap(imageName(name, flags));
    if (!result.isNull())
        return result;
    // States are given up one by one until an image turns up, and Disabled is never among them.
    // For Disabled, Pressed and Hovered the names tried end in _disabled_pressed_hovered,
    // _disabled_pressed and _disabled, so a disabled object is never shown with its enabled image.
    for (TLObjProps::ImageFlag drop : {TLObjProps::Selected, TLObjProps::Hovered, TLObjProps::Pressed}) {
        if (!(flags & drop))
            continue;
        flags &= ~TLObjProps::ImageFlags(drop);
        result = pixmap(imageName(name, flags));
        if (!result.isNull())
            return result;
    }
    return pixmap(imageName(name, flags));
}

QSvgRenderer* TLGUITheme::svgRenderer(const QString& name)
{
    // The theme owns the renderers and drops them at a theme change. Callers must not delete one,
    // and should ask again after themeChanged instead of keeping the pointer.
    if (QSvgRenderer* cached = renderers_.value(name))
        return cached;
    QSet<QString>& missing = themeMissingImages()[this];
    if (missing.contains(name))
        return nullptr;
    const QString path = settings_ ? settings_->findImageFile(name, QZYVThemeSettings::Svg) : QString();
    if (path.isEmpty()) {
        // Remembered until the next theme change, so an image file added to the theme folder while
        // the program runs is not noticed before then.
        missing.insert(name);
        return nullptr;
    }
    auto* renderer = new QSvgRenderer(path, this);
    renderers_.insert(name, renderer);
    return renderer;
}

QSvgRenderer* TLGUITheme::fallbackRenderer(const QString& missingName)
{
    // The prefix keeps image names apart from theme keys in the shared set of reports, so an image
    // and a key of the same name are each logged.
    themeReport(QStringLiteral("image:") + missingName, "names an image the theme does not have");
    // The theme may lack the fallback image as well, so the result can still be null and has to be
    // tested.
    return svgRenderer(kFallbackImage);
}

// --- banner layouts ------------------------------------------------------------------------------

QList<TLObjProps::BannerComponent> TLGUITheme::bannerLayout(TLObjProps::ObjectType type) const
{
    // The memo is looked up with find, not by testing the list, because an empty layout is a valid
    // answer and must not be read again.
    const auto known = bannerLayouts_.constFind(unsigned(type));
    if (known != bannerLayouts_.cend())
        return *known;
    const QList<TLObjProps::BannerComponent> layout = readBannerLayout(type);
    bannerLayouts_.insert(unsigned(type), layout);
    return layout;
}

QList<TLObjProps::BannerComponent> TLGUITheme::readBannerLayout(TLObjProps::ObjectType type) const
{
    const QStringList names =
        settings_ ? settings_->themeValue<QStringList>(typeKey(type, QStringLiteral("BannerLayout"))) : QStringList();
    QList<TLObjProps::BannerComponent> result;
    if (!names.isEmpty()) {
        const QMetaEnum components = QMetaEnum::fromType<TLObjProps::BannerComponent>();
        for (const QString& name : names) {
            for (int i = 0; i < components.keyCount(); ++i) {
                // Names are matched against the enum's own identifiers, ignoring case and outer
                // spaces, and the theme's order becomes the banner's order: " text, ExpandButton,
                // Foo" gives Text, then ExpandButton. An unknown name such as Foo is skipped
                // silently.
                if (name.trimmed().compare(QLatin1String(components.key(i)), Qt::CaseInsensitive) == 0) {
                    result.append(TLObjProps::BannerComponent(components.value(i)));
                    break;
                }
            }
        }
        // A theme that lists only unknown names therefore gives an empty banner, not the default
        // layout. The defaults below apply only when the theme has no list at all.
        return result;
    }
    // The whole value is compared here, not single bits, so a type combining several bits needs
    // its own case; otherwise it gets the text alone.
    switch (static_cast<unsigned>(type)) {
    case TLObjProps::Bookmark:
    case TLObjProps::SubDocumentIONode: return {TLObjProps::ExpandButton, TLObjProps::Text};
    case TLObjProps::Loop: return {TLObjProps::ExpandButton, TLObjProps::ParamButton, TLObjProps::Text};
    case TLObjProps::RecordNode:
        return {TLObjProps::ExpandButton, TLObjProps::Image, TLObjProps::Text, TLObjProps::DataCacheButton};
    case TLObjProps::Transformer: return {TLObjProps::ParamButton, TLObjProps::Text};
    case 0x1000:
    case 0x2000:
    case 0x4000:
    case 0x8000: return {TLObjProps::Image, TLObjProps::Text};
    case 0x40000:
    case 0xc0000: return {TLObjProps::ExpandButton, TLObjProps::Text, TLObjProps::DataCacheButton};
    default: return {TLObjProps::Text};
    }
}

#include "moc_tlguitheme.cpp"
