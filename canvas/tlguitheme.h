// The canvas theme: every colour, pen width, margin, size, alignment, font and image that canvas
// drawing asks for, by key, read from the theme settings so that a theme switch shows at the next
// paint. Values that depend on an object's kind are looked up under the kind's group
// ("Transformer/PenColor"), then, for bookmarks and loops, under "Container/", then under "Object/".
// SVG renderers and the numbers and colours (plain and of each kind) are cached; the caches are emptied when the
// theme changes (the only time the settings' values change), so that a switched theme draws its own
// images and measures.
#pragma once

#include "resources/qzyvthemesettings.h"
#include "wsmodel/tlobjprops.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QSet>
#include <QString>

#include <optional>
#include <utility>

class QSvgRenderer;

// Plain numbers: getter, key.
#define ZYV_THEME_PLAIN_NUMBERS(X)                                                                                     \
    X(portConnectionGravity, "Port/ConnectionGravity")                                                                 \
    X(linkStemLength, "Port/LinkStemLength")                                                                           \
    X(linkAttachPointShift, "Port/LinkAttachPointShift")                                                               \
    X(rejectedPortStemLength, "Port/RejectedPortStemLength")                                                           \
    X(rejectedPortSymbolSize, "Port/RejectedPortSymbolSize")                                                           \
    X(junctionPortBoundsReduction, "Port/JunctionPortBoundsReduction")                                                 \
    X(hiddenLinkEllipseSize, "FeatureLink/HiddenEllipseSize")                                                          \
    X(bannerInputPortWidth, "Transformer/BannerInputPortWidth")                                                        \
    X(bannerInternalBorderWidth, "Object/BannerInternalBorderWidth")                                                   \
    X(resizeEdgeSize, "Resize/EdgeSize")                                                                               \
    X(resizeCornerSize, "Resize/CornerSize")                                                                           \
    X(minimumBreakpointSize, "Breakpoint/MinimumSize")                                                                 \
    X(dragTargetSize, "DragTarget/Size")                                                                               \
    X(dragTargetLeftOffset, "DragTarget/LeftOffset")                                                                   \
    X(dragTargetRightOffset, "DragTarget/RightOffset")                                                                 \
    X(dragTargetCornerRadius, "DragTarget/CornerRadius")                                                               \
    X(selectionOutlineBuffer, "Selection/OutlineBuffer")                                                               \
    X(bookmarkOutlineColourMultiplier, "Bookmark/OutlineColourMultiplier")                                             \
    X(bookmarkFillColourMultiplier, "Bookmark/FillColourMultiplier")                                                   \
    X(annotationFoldBorderRadius, "Annotation/FoldBorderRadius")                                                       \
    X(annotationFoldSize, "Annotation/FoldSize")                                                                       \
    X(annotationFoldColourMultiplier, "Annotation/OutlineColourMultiplier")                                            \
    X(guideHighlightWidth, "View/GuideHighlightWidth")                                                                 \
    X(guideHighlightZ, "View/GuideHighlightZ")                                                                         \
    X(horizontalSpacer, "Layout/HorizontalSpace")                                                                      \
    X(verticalSpacer, "Layout/VerticalSpace")                                                                          \
    X(docHeaderHeight, "Layout/HeaderHeight")                                                                          \
    X(maxGenerateSpace, "Layout/MaxGenerateSpace")

// Numbers looked up by object type: getter, key.
#define ZYV_THEME_TYPE_NUMBERS(X)                                                                                      \
    X(bannerHeight, "BannerHeight")                                                                                    \
    X(textHeight, "TextHeight")                                                                                        \
    X(decorationBarWidth, "DecorationBarWidth")                                                                        \
    X(decorationImageWidth, "DecorationImageWidth")                                                                    \
    X(componentMargin, "ComponentMargin")                                                                              \
    X(componentHorizontalSpacing, "ComponentHorizontalSpacing")                                                        \
    X(componentVerticalSpacing, "ComponentVerticalSpacing")                                                            \
    X(hoverColorMultiplier, "HoverColorMultiplier")                                                                    \
    X(componentColorMultiplier, "ComponentColorMultiplier")                                                            \
    X(borderRadius, "BorderRadius")                                                                                    \
    X(moveArrowHLength, "MoveArrowHLength")                                                                            \
    X(moveArrowVLength, "MoveArrowVLength")                                                                            \
    X(moveArrowheadSize, "MoveArrowheadSize")                                                                          \
    X(moveArrowPenSize, "MoveArrowPenSize")

// Numbers looked up by the type of the given object: getter, key.
#define ZYV_THEME_PROPS_NUMBERS(X)                                                                                     \
    X(minimumWidth, "MinimumWidth")                                                                                    \
    X(minimumHeight, "MinimumHeight")                                                                                  \
    X(penWidthBufferMissing, "PenWidthBufferMissing")                                                                  \
    X(penPatternDashWidthMissing, "PenPatternDashWidthMissing")                                                        \
    X(penPatternSpaceWidthMissing, "PenPatternSpaceWidthMissing")

// Plain colours: getter, key.
#define ZYV_THEME_PLAIN_COLOURS(X)                                                                                     \
    X(gpDragTargetPenColor, "gbDragTargetPenColor")                                                                    \
    X(popupToolBarColour, "CanvasPopupToolbarColor")                                                                   \
    X(highlightColour, "HighlightColor")                                                                               \
    X(dragTargetColour, "DragTarget/Color")                                                                            \
    X(attrPortHighlightColour, "Attribute/PortHighlightColor")                                                         \
    X(portConnectionColour, "Port/ConnectionColor")                                                                    \
    X(smartDeleteHighlight, "Selection/SmartDeleteColor")                                                              \
    X(disconnectHighlight, "Selection/DisconnectColor")                                                                \
    X(includeInRunHighlight, "Selection/IncludeInRun")                                                                 \
    X(outlinedSelectionColour, "Selection/OutlinedColor")                                                              \
    X(bookmarkDisabledFillColour, "Bookmark/FillColorDisabled")                                                        \
    X(bookmarkDefaultColour, "Bookmark/DefaultColor")                                                                  \
    X(guideHighlightColor, "View/GuideHighlightColor")                                                                 \
    X(dataCacheCompleteColour, "DataCache/CompleteColor")                                                              \
    X(dataCacheStaleColour, "DataCache/StaleColor")                                                                    \
    X(dataCacheUpdatingColour, "DataCache/UpdatingColor")                                                              \
    X(dataCacheViewingColour, "DataCache/ViewingColor")

// Colours looked up by object type: getter, key.
#define ZYV_THEME_TYPE_COLOURS(X)                                                                                      \
    X(borderDisabledColour, "BorderColourDisabled")                                                                    \
    X(borderMissingColour, "BorderColourMissing")                                                                      \
    X(moveArrowColor, "MoveArrowColor")

// Named colours of the theme settings: getter, source.
#define ZYV_THEME_NAMED_SOURCES(X)                                                                                     \
    X(canvasColor, canvasColor)                                                                                        \
    X(loopHeaderColour, loopHeaderColor)                                                                               \
    X(loopFillColour, loopFillColor)                                                                                   \
    X(loopDecorationBackgroundColour, loopDecorationBackgroundColor)                                                   \
    X(loopPortBackgroundColour, loopPortBackgroundColor)                                                               \
    X(diffAdditionHightlight, diffAddedHighlightColour)                                                                \
    X(diffDeletionHightlight, diffDeletedHighlightColour)                                                              \
    X(diffModificationHightlight, diffModifiedHighlightColour)                                                         \
    X(diffAdditionFilteredHightlight, diffAddedFilteredHighlightColour)                                                \
    X(diffDeletionFilteredHightlight, diffDeletedFilteredHighlightColour)                                              \
    X(diffModificationFilteredHightlight, diffModifiedFilteredHighlightColour)                                         \
    X(diffAdditionOutline, diffAddedOutlineColour)                                                                     \
    X(diffDeletionOutline, diffDeletedOutlineColour)                                                                   \
    X(diffModificationOutline, diffModifiedOutlineColour)                                                              \
    X(diffAdditionFilteredOutline, diffAddedFilteredOutlineColour)                                                     \
    X(diffDeletionFilteredOutline, diffDeletedFilteredOutlineColour)                                                   \
    X(diffModificationFilteredOutline, diffModifiedFilteredOutlineColour)                                              \
    X(diffAdditionLinkHighlight, diffAddedLinkHighlightColour)                                                         \
    X(diffDeletionLinkHighlight, diffDeletedLinkHighlightColour)                                                       \
    X(diffModificationLinkHighlight, diffModifiedLinkHighlightColour)                                                  \
    X(diffAdditionFilteredLinkHighlight, diffAddedFilteredLinkHighlightColour)                                         \
    X(diffDeletionFilteredLinkHighlight, diffDeletedFilteredLinkHighlightColour)                                       \
    X(diffModificationFilteredLinkHighlight, diffModifiedFilteredLinkHighlightColour)

class TLGUITheme : public QObject
{
    Q_OBJECT

public:
    // Name of a banner drawn as a shape instead of an image; every theme "has" it.
    static const QString kManualOvalImage; // "ManualDrawOval"

    // Settings keys of the grid and the guides.
    static const QString kSettingGridShow;
    static const QString kSettingGridEnable;
    static const QString kSettingGridColor;
    static const QString kSettingGridSizeH;
    static const QString kSettingGridSizeV;
    static const QString kSettingGridGravity;
    static const QString kSettingGuideShow;
    static const QString kSettingGuideEnable;
    static const QString kSettingGuideColor;
    static const QString kSettingGuideSensitivity;
    static const QString kSettingGuideGravity;

    // The theme of the process, over the process's theme settings; created on first use with the
    // application object as parent.
    static TLGUITheme* instance();
    // How many number and colour answers the themes have given since the program started (the
    // canvas benchmarks report them per frame).
    static qint64 answersGiven() { return answersGiven_; }

    // A theme over explicit theme settings (tests, previews); null settings read as an empty theme.
    explicit TLGUITheme(QZYVThemeSettings* settings, QObject* parent = nullptr);

    // Counts the theme changes. Items that keep theme answers note the count they were read at and
    // read them again once it moved, instead of each listening for the change (a canvas holds tens
    // of thousands of such items).
    unsigned generation() const { return generation_; }
    // Counts the changes of the canvas fonts likewise (a theme change or a font change).
    unsigned fontGeneration() const { return fontGeneration_; }
    ~TLGUITheme() override;

    QZYVThemeSettings* themeSettings() const { return settings_; }

#define ZYV_THEME_DECLARE_PLAIN(getter, key) double getter() const;
    ZYV_THEME_PLAIN_NUMBERS(ZYV_THEME_DECLARE_PLAIN)
#undef ZYV_THEME_DECLARE_PLAIN
#define ZYV_THEME_DECLARE_TYPE(getter, key) double getter(TLObjProps::ObjectType type) const;
    ZYV_THEME_TYPE_NUMBERS(ZYV_THEME_DECLARE_TYPE)
#undef ZYV_THEME_DECLARE_TYPE
#define ZYV_THEME_DECLARE_PROPS(getter, key) double getter(const TLObjProps& props) const;
    ZYV_THEME_PROPS_NUMBERS(ZYV_THEME_DECLARE_PROPS)
#undef ZYV_THEME_DECLARE_PROPS
#define ZYV_THEME_DECLARE_PLAIN_COLOUR(getter, key) QColor getter() const;
    ZYV_THEME_PLAIN_COLOURS(ZYV_THEME_DECLARE_PLAIN_COLOUR)
#undef ZYV_THEME_DECLARE_PLAIN_COLOUR
#define ZYV_THEME_DECLARE_TYPE_COLOUR(getter, key) QColor getter(TLObjProps::ObjectType type) const;
    ZYV_THEME_TYPE_COLOURS(ZYV_THEME_DECLARE_TYPE_COLOUR)
#undef ZYV_THEME_DECLARE_TYPE_COLOUR
#define ZYV_THEME_DECLARE_NAMED(getter, source) QColor getter() const;
    ZYV_THEME_NAMED_SOURCES(ZYV_THEME_DECLARE_NAMED)
#undef ZYV_THEME_DECLARE_NAMED

    // Colours with a replacement: gray when the theme's overview colour is no colour; dark gray when
    // the theme has no resize item colour.
    QColor overviewBackgroundColor() const;
    QColor resizeItemColor() const;
    QColor featLinkPenColour() const;
    QColor attrLinkPenColour() const;
    QColor loopDisabledColour() const;

    bool useSelectionHighlight() const;
    bool drawAnnotationFold() const;
    int bookmarkFillAlpha() const;
    Qt::Alignment componentAlignment() const;
    Qt::Alignment textAlignment(TLObjProps::ObjectType type, bool description) const;

    // Colours chosen by the object's state.
    QColor borderColour(const TLObjProps& props) const;
    QColor penColour(const TLObjProps& props) const;
    QColor decorationColour(const TLObjProps& props) const;
    QColor bannerPenColour(const TLObjProps& props) const;
    QColor featPortHighlightColour(const TLObjProps& props) const;
    QColor summaryAnnotationFillColour(const TLObjProps& props) const;
    QColor selectionColour(TLObjProps::HighlightType type) const;
    QColor selectionColour(int type) const { return selectionColour(TLObjProps::HighlightType(type)); }
    QColor outlineColour(TLObjProps::HighlightType type) const;
    QColor diffLinkColour(TLObjProps::HighlightType type) const;
    QColor breakpointFillColour(const TLObjProps& props, bool hovered) const;
    QColor featureCountFillColour(int mode, bool hovered, bool selected) const;
    QColor featureCountPenColour(int mode, bool flag) const;
    QColor bookmarkFeatureTypeFillColour(const TLObjProps& props, bool flag) const;
    QColor bookmarkOutlineColour(const QColor& colour) const;
    QColor bookmarkFillColour(const QColor& colour) const;
    QColor annotationOutlineColour(const QColor& colour) const;
    QColor annotationFillColour(const QColor& colour) const;

    // Numbers chosen by the object's state.
    double penWidth(const TLObjProps& props) const;
    double portOverlap(const TLObjProps& props) const;
    double borderWidth(const TLObjProps& props) const;
    double bannerComponentMargin(const TLObjProps& props, TLObjProps::BannerComponent component) const;
    double bannerLeftEdgeMargin(const TLObjProps& props) const;
    double bannerRightEdgeMargin(const TLObjProps& props) const;

    // Grid and guides, from the user settings with built-in defaults.
    bool defaultGridGuideSettingBool(const QString& key) const;
    double defaultGridGuideSettingReal(const QString& key) const;
    QColor defaultGridGuideSettingColor(const QString& key) const;
    bool showGrid() const;
    bool snapToGrid() const;
    bool showGuides() const;
    bool snapToGuides() const;
    double gridHSize() const;
    double gridVSize() const;
    double gridGravity() const;
    double guideSensitivity() const;
    double guideGravity() const;
    QColor gridColor() const;
    QColor guideColor() const;

    // Layout values that are not plain numbers.
    int minCollisionDetectionIterations() const;
    // Four times the width of a transformer's banner image; 0 without one.
    double minGenerateSpace() const;

    // Fonts and text.
    QFont canvasFont(TLObjProps::ObjectType type) const;
    Qt::TextElideMode textTruncation() const;

    // Images. A state image name is the name plus "_disabled", "_pressed", "_hovered" as flagged.
    static QString imageSuffix(TLObjProps::ImageFlags flags);
    static QString imageName(const QString& name, TLObjProps::ImageFlags flags);
    bool themeHasImage(const QString& name, QZYVThemeSettings::FileTypes fileTypes,
                       TLObjProps::ImageFlags flags = {}) const;
    QPixmap pixmap(const QString& name) const;
    // The state image, dropping Selected, Hovered and Pressed in turn until one exists; Disabled is
    // never dropped.
    QPixmap objectPixmap(const QString& name, TLObjProps::ImageFlags flags) const;
    // The SVG renderer of an image, made once per name; null when the theme has no SVG of that name.
    QSvgRenderer* svgRenderer(const QString& name);
    int cachedRendererCount() const { return renderers_.size(); }
    // The picture drawn in place of an image the theme lacks ("missing_image"); the missing name is
    // logged once per theme.
    QSvgRenderer* fallbackRenderer(const QString& missingName);
    static const QString kFallbackImage; // "missing_image"

    // The components a banner of the type shows, in order.
    QList<TLObjProps::BannerComponent> bannerLayout(TLObjProps::ObjectType type) const;

public Q_SLOTS:
    void updateCanvasFont();
    void updateElideMode();

Q_SIGNALS:
    void themeChanged();
    void themeFontChanged();
    void elideModeChanged(Qt::TextElideMode mode);

private:
    QList<TLObjProps::BannerComponent> readBannerLayout(TLObjProps::ObjectType type) const;
    // The key a per-type value is read under: the type's group, "Container/" for bookmarks and
    // loops, else "Object/".
    QString typeKey(TLObjProps::ObjectType type, const QString& key) const;
    double number(const QString& key) const;
    double typeNumber(TLObjProps::ObjectType type, const QString& key) const;
    // The same answer for a key fixed in the code, found by the key's slot instead of its text.
    double typeNumberAt(TLObjProps::ObjectType type, unsigned slot, const QString& key) const;
    QColor colour(const QString& key) const;
    QColor typeColour(TLObjProps::ObjectType type, const QString& key) const;
    QColor mappedColour(const QString& map, const QColor& colour) const;
    void clearRenderers();

    QZYVThemeSettings* settings_;
    static inline qint64 answersGiven_ = 0;
    QHash<QString, QSvgRenderer*> renderers_;
    unsigned generation_ = 0;
    unsigned fontGeneration_ = 0;
    // Numbers by object kind and key: every item of a canvas asks for its margins and sizes as it is built.
    mutable QHash<std::pair<unsigned, QString>, double> typeNumbers_;
    mutable std::optional<bool> useSelectionHighlight_;
    // Text alignments by object kind, name or description: every text item asks as it is built.
    mutable QHash<quint64, Qt::Alignment> alignments_;
    mutable QHash<std::pair<unsigned, QString>, QColor> typeColours_;
    mutable QHash<quint64, double> typeNumberSlots_;
    // Plain numbers and colours by key: every port, link and banner of a canvas asks for the same few
    // as it is built, and each read of the settings parses the stored text again.
    mutable QHash<QString, double> numbers_;
    mutable QHash<QString, QColor> colours_;
    // Banner layouts by object kind: each layout of a node's banner asks for its kind's.
    mutable QHash<unsigned, QList<TLObjProps::BannerComponent>> bannerLayouts_;
};
