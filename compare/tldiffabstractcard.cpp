/*
 * Holds what all cards have in common: the row's text and types, read from the model at
 * construction, and the choice of fonts, colours and icon that follows from them. Fonts and icons
 * sit in function-local statics filled on first use, while colours are asked of the theme on each
 * call. The hovered row is one class-wide index; changing it through a card emits update for the
 * rows affected, so that they are repainted.
 */
#include "compare/tldiffabstractcard.h"

#include "compare/tldiffsummarymodel.h"
#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"
#include "resources/qzyvthemesettings.h"
#include "widgets/qzyvfontsize.h"

#include <optional>

// Persistent because it is kept between events: it follows its row when others are inserted or
// removed, and turns invalid when the row itself goes.
QPersistentModelIndex TLDiffAbstractCard::hoveredCardIndex_;

namespace {

// Takes the theme getter as a member pointer so that the check for a missing theme stands in one
// place; without a theme the colour is invalid.
QColor diffCardTheme(ui::core::Colour<int> (QZYVThemeSettings::*colour)() const)
{
    QZYVThemeSettings* theme = QZYVThemeSettings::instance();
    return theme ? (theme->*colour)().toQColor() : QColor();
}

// Empty until textFont fills it. The label, info and overview fonts start as copies of this one.
std::optional<QFont>& diffCardTextFont()
{
    static std::optional<QFont> font;
    return font;
}

} // namespace

// An index without a model leaves the text empty and the types at NoComponent and NoChange.
TLDiffAbstractCard::TLDiffAbstractCard(const QModelIndex& index) : QObject(nullptr)
{
    if (!index.model())
        return;
    itemText_ = index.data(Qt::DisplayRole).toString();
    componentType_ = index.data(TLDiffSummaryModel::ComponentTypeRole).value<TLDiffSummaryItem::ComponentType>();
    changeType_ = index.data(TLDiffSummaryModel::ChangeTypeRole).value<TLDiffSummaryItem::ChangeType>();
}

TLDiffAbstractCard::~TLDiffAbstractCard() = default;

QFont TLDiffAbstractCard::textFont(const QStyleOptionViewItem& option)
{
    std::optional<QFont>& font = diffCardTextFont();
    if (!font)
        font = option.font;
    return *font;
}

QFont TLDiffAbstractCard::labelFont(const QStyleOptionViewItem& option)
{
    static std::optional<QFont> font;
    if (!font) {
        font = textFont(option);
        font->setWeight(QFont::Bold);
    }
    return *font;
}

QFont TLDiffAbstractCard::infoFont(const QStyleOptionViewItem& option)
{
    static std::optional<QFont> font;
    if (!font) {
        font = textFont(option);
        font->setWeight(QFont::Bold);
    }
    return *font;
}

// The size is set once on a cached copy, but the underline on every call: the copy is shared, so a
// link drawn underlined under the pointer would otherwise stay underlined for the next card.
QFont TLDiffAbstractCard::overviewFont(const QStyleOptionViewItem& option, bool underline)
{
    static std::optional<QFont> font;
    if (!font) {
        font = textFont(option);
        font->setPointSize(qzyv::adjustedFontSize(0));
    }
    font->setUnderline(underline);
    return *font;
}

QString TLDiffAbstractCard::overviewText()
{
    return tr("Details");
}

// The context is the change type that has to look empty, and it is tested before the card's own
// type. An Added card gets the empty colour in the context Added, but the added colour in the
// context Deleted. Types outside the three changes get the disabled colour.
QColor TLDiffAbstractCard::cardColour(TLDiffSummaryItem::ChangeType context) const
{
    if (changeType_ == context)
        return diffCardTheme(&QZYVThemeSettings::diffEmptyCardBackgroundColour);
    switch (changeType_) {
    case TLDiffSummaryItem::Deleted:
        return diffCardTheme(&QZYVThemeSettings::diffDeletedCardBackgroundColour);
    case TLDiffSummaryItem::Modified:
        return diffCardTheme(&QZYVThemeSettings::diffModifiedCardBackgroundColour);
    case TLDiffSummaryItem::Added:
        return diffCardTheme(&QZYVThemeSettings::diffAddedCardBackgroundColour);
    default:
        return diffCardTheme(&QZYVThemeSettings::diffDisabledCardBackgroundColour);
    }
}

// Follows the same order as cardColour, except that a type outside the three changes gives an
// invalid colour instead of the disabled one.
QColor TLDiffAbstractCard::accentColour(TLDiffSummaryItem::ChangeType context) const
{
    if (changeType_ == context)
        return diffCardTheme(&QZYVThemeSettings::diffEmptyCardAccentColour);
    switch (changeType_) {
    case TLDiffSummaryItem::Deleted:
        return diffCardTheme(&QZYVThemeSettings::diffDeletedCardAccentColour);
    case TLDiffSummaryItem::Modified:
        return diffCardTheme(&QZYVThemeSettings::diffModifiedCardAccentColour);
    case TLDiffSummaryItem::Added:
        return diffCardTheme(&QZYVThemeSettings::diffAddedCardAccentColour);
    default:
        return QColor();
    }
}

QColor TLDiffAbstractCard::selectColour() const
{
    return diffCardTheme(&QZYVThemeSettings::diffCardSelectColour);
}

QColor TLDiffAbstractCard::disabledCardColour() const
{
    return diffCardTheme(&QZYVThemeSettings::diffDisabledCardBackgroundColour);
}

QColor TLDiffAbstractCard::disabledTextColour() const
{
    return diffCardTheme(&QZYVThemeSettings::diffDisabledCardTextColour);
}

// Selection outranks hovering; a line that is neither is drawn in the disabled text colour.
QColor TLDiffAbstractCard::emptyLineTextColour(bool selected, bool hovered) const
{
    if (selected)
        return diffCardTheme(&QZYVThemeSettings::diffEmptyCardSelectedTextColour);
    if (hovered)
        return diffCardTheme(&QZYVThemeSettings::diffEmptyCardHoveredTextColour);
    return diffCardTheme(&QZYVThemeSettings::diffDisabledCardTextColour);
}

QColor TLDiffAbstractCard::hoverColour()
{
    return diffCardTheme(&QZYVThemeSettings::diffCardHoverColour);
}

QColor TLDiffAbstractCard::outlineColour()
{
    return diffCardTheme(&QZYVThemeSettings::diffCardOutlineColour);
}

// The hovered colour applies only while the pointer is on an unselected card but off its overview
// text. With selected false and both hover flags true, the normal colour is returned.
QColor TLDiffAbstractCard::textColour(bool selected, bool cardHovered, bool overviewHovered)
{
    if (!selected && cardHovered && !overviewHovered)
        return diffCardTheme(&QZYVThemeSettings::diffCardHoveredTextColour);
    return diffCardTheme(&QZYVThemeSettings::diffCardTextColour);
}

QColor TLDiffAbstractCard::groupTextColour(bool hovered)
{
    return hovered ? diffCardTheme(&QZYVThemeSettings::diffGroupCardHoveredTextColour)
                   : diffCardTheme(&QZYVThemeSettings::diffGroupCardTextColour);
}

QColor TLDiffAbstractCard::overviewTextColour(bool selected, bool cardHovered)
{
    if (!selected && cardHovered)
        return diffCardTheme(&QZYVThemeSettings::diffCardHoveredOverviewTextColour);
    return diffCardTheme(&QZYVThemeSettings::diffCardOverviewTextColour);
}

// The first call, for whatever component, loads all eleven icons, and they are kept until the
// program ends. Junctions share the transformer icon, and reader and writer feature types share
// one; a component without a case gets a null icon.
QIcon TLDiffAbstractCard::componentIcon() const
{
    const auto icon = [](const char* path) { return QZYVResourceManager::getResourceIcon(QString::fromLatin1(path)); };
    static const QIcon kTransformerIcon = icon(qzyvres::Icon::kTransformer);
    static const QIcon kInputIcon = icon(qzyvres::Icon::kCustomTransformerInput);
    static const QIcon kOutputIcon = icon(qzyvres::Icon::kCustomTransformerOutput);
    static const QIcon kConnectionIcon = icon(qzyvres::Icon::kConnectCurve);
    static const QIcon kReaderIcon = icon(qzyvres::Icon::kReader);
    static const QIcon kWriterIcon = icon(qzyvres::Icon::kWriter);
    static const QIcon kFeatureTypeIcon = icon(qzyvres::Icon::kFeatureTypeEnabled);
    static const QIcon kDocumentParameterIcon = icon(qzyvres::Icon::kWorkspaceDefaults);
    static const QIcon kServerParameterIcon = icon(qzyvres::Icon::kZyvCorvixParameter);
    static const QIcon kUserParameterIcon = icon(qzyvres::Icon::kUserParameterPublished);
    static const QIcon kLoopNodeIcon = icon(qzyvres::Icon::kLoopNavigator);
    switch (componentType_) {
    case TLDiffSummaryItem::Transformers:
    case TLDiffSummaryItem::Junctions:
        return kTransformerIcon;
    case TLDiffSummaryItem::Inputs:
        return kInputIcon;
    case TLDiffSummaryItem::Outputs:
        return kOutputIcon;
    case TLDiffSummaryItem::ConnectionPaths:
        return kConnectionIcon;
    case TLDiffSummaryItem::Readers:
        return kReaderIcon;
    case TLDiffSummaryItem::Writers:
        return kWriterIcon;
    case TLDiffSummaryItem::ReaderFeatureTypes:
    case TLDiffSummaryItem::WriterFeatureTypes:
        return kFeatureTypeIcon;
    case TLDiffSummaryItem::DocumentParameters:
        return kDocumentParameterIcon;
    case TLDiffSummaryItem::ServerParameters:
        return kServerParameterIcon;
    case TLDiffSummaryItem::UserParameters:
        return kUserParameterIcon;
    case TLDiffSummaryItem::Loops:
        return kLoopNodeIcon;
    default:
        return QIcon();
    }
}

QModelIndex TLDiffAbstractCard::clearHoveredIndex()
{
    // Copied before the reset, as the caller needs the former row to repaint it. It is invalid
    // when no row was hovered or the row has since been removed.
    const QModelIndex former = hoveredCardIndex_;
    hoveredCardIndex_ = QPersistentModelIndex();
    return former;
}

void TLDiffAbstractCard::clearHoveredCard() const
{
    // The hover is already cleared when the signal goes out, so a slot that repaints at once draws
    // the row unhovered. The index may be invalid.
    emit update(clearHoveredIndex());
}

// The shared index changes before either signal, so both repaints see the new state. Moving from
// row 2 to row 5 emits update for 2, then for 5, and returns true; a second call for row 5 emits
// nothing and returns false. On the first hover the former index is invalid.
bool TLDiffAbstractCard::hoverCard(const QModelIndex& index) const
{
    if (index == hoveredCardIndex_)
        return false;
    const QModelIndex former = hoveredCardIndex_;
    hoveredCardIndex_ = index;
    emit update(former);
    emit update(index);
    return true;
}

#include "moc_tldiffabstractcard.cpp"
