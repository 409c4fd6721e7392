/*
 * Colours document tabs by looking up each tab's text in the comparison. Fill and text colour both
 * start from tabChange, so a tab with a fill also gets the text colour that goes with it. The
 * comparison is held by reference and must outlive the tab bar.
 */
#include "compare/tldifftabbar.h"

#include "resources/qzyvthemesettings.h"

namespace {

QColor diffTabThemeColour(const QString& key)
{
    // Without theme settings this gives an invalid QColor, which still reaches the callers as a
    // set optional.
    QZYVThemeSettings* theme = QZYVThemeSettings::instance();
    return theme ? theme->themeValue(key).toQColor() : QColor();
}

} // namespace

TLDiffTabBar::TLDiffTabBar(const ui::wksp::diff::SuperDocumentDiff& comparison, QWidget* parent)
    : QZYVTabBar(true, parent), comparison_(comparison)
{
    setElideMode(Qt::ElideRight);
    setFocusPolicy(Qt::NoFocus);
    setUsesScrollButtons(true);
    setTabsClosable(false);
}

TLDiffTabBar::~TLDiffTabBar() = default;

int TLDiffTabBar::tabChange(int index) const
{
    namespace diff = ui::wksp::diff;
    // The tab text is the lookup key, so it must equal the document title used in the comparison.
    const QString title = tabText(index);
    if (diff::findDeletedSubDoc(comparison_, title))
        return 1;
    if (diff::findAddedSubDoc(comparison_, title))
        return 2;
    if (diff::findModifiedSubDoc(comparison_, title))
        return 3;
    // The first tab also counts as modified when its own title is in no list but the comparison
    // has changes elsewhere: with one added sub-document, tab 0 gives 3 and the added one's tab 2.
    if (index == 0 && diff::hasChanges(comparison_))
        return 3;
    return 0;
}

std::optional<QColor> TLDiffTabBar::getFillColour(int index) const
{
    if (index < 0)
        return std::nullopt;
    switch (tabChange(index)) {
    case 1:
        return diffTabThemeColour(QStringLiteral("diffDeletedTabColour"));
    case 2:
        return diffTabThemeColour(QStringLiteral("diffAddedTabColour"));
    case 3:
        return diffTabThemeColour(QStringLiteral("diffModifiedTabColour"));
    default:
        return std::nullopt;
    }
}

std::optional<QColor> TLDiffTabBar::getTabTextColour(int index) const
{
    // Unchanged tabs give no colour of their own, just as in getFillColour.
    if (index < 0 || tabChange(index) == 0)
        return std::nullopt;
    return diffTabThemeColour(QStringLiteral("diffCardTextColour"));
}

#include "moc_tldifftabbar.cpp"
