/*
 * Shows a bookmark's settings as a form built from definition lines. The constructor makes the
 * form, finds the rows it has to show or hide, remembers the bookmark's colour and then loads the
 * fields through updateFromNode(). Edits stay in the form's fields: the getters translate them
 * back, and nothing here writes to the bookmark. The remembered colour serves both as the answer
 * when the fields give no usable one and as the base that colourChanged() compares with.
 */
#include "editors/qzyvbookmarkeditorview.h"

#include "app/tlapp.h"
#include "canvas/tlguitheme.h"
#include "document/basictrellanuicontext.h"
#include "editors/integercolourform.h"
#include "mainwindow/tlmainwindow.h"
#include "params/modelform.h"
#include "params/modelparameter.h"
#include "prompter/qzyvchoiceparameter.h"
#include "prompter/qzyvparameter.h"
#include "prompter/qzyvparametergroup.h"
#include "uicore/parsabletext.h"
#include "uicore/settingsmanager.h"
#include "wsmodel/tlbookmarknode.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>

// The field names are used both in the definition lines and in the lookups by name, so the two
// stay in step through these constants. "CUSTOM" is not a field but the value the colour choice
// holds for a colour of the user's own.
const QString QZYVBookmarkEditorView::kNameMacro = QStringLiteral("NAME");
const QString QZYVBookmarkEditorView::kColourMacro = QStringLiteral("COLOUR");
const QString QZYVBookmarkEditorView::kCustomColourMacro = QStringLiteral("CUSTOM_COLOR");
const QString QZYVBookmarkEditorView::kStickyMacro = QStringLiteral("STICKY");
const QString QZYVBookmarkEditorView::kBehaviorMacro = QStringLiteral("BEHAVIOUR");
const QString QZYVBookmarkEditorView::kCustomValue = QStringLiteral("CUSTOM");
const QString QZYVBookmarkEditorView::kHelpAboutBookmarks = QStringLiteral("tl_about_bookmarks");

namespace {

using ui::core::zyvParsableTextDecode;
using ui::core::zyvParsableTextEncode;

const QString kContentsGroup = QStringLiteral("CONTENTS");
const QString kBookmarkYes = QStringLiteral("YES");
const QString kBookmarkNo = QStringLiteral("NO");

// Writes choices as a quoted text, a comma and the stored value, joined by percent signs: Default
// with 0 and Include with 1 give "Default",0%"Include",1. The quotes let a translated text contain
// spaces.
QString bookmarkChoices(std::initializer_list<std::pair<QString, const char*>> rows)
{
    QStringList entries;
    for (const auto& [text, value] : rows)
        entries << QLatin1Char('"') + text + QLatin1Char('"') + QLatin1Char(',') + QLatin1String(value);
    return entries.join(QLatin1Char('%'));
}

// Writes the components with alpha last, so an opaque orange of 255, 128, 0 becomes
// "255,128,0,255".
QString bookmarkColourText(const ui::core::Colour<int>& colour)
{
    return QStringLiteral("%1,%2,%3,%4").arg(colour.first()).arg(colour.second()).arg(colour.third()).arg(colour.alpha());
}

// A field the form does not have is ignored here and reads as an empty text in fieldValue(), so
// callers need no check of their own.
void setField(ui::param::model::Form* form, const QString& name, const QString& value)
{
    if (ui::param::model::Parameter* p = form->parameterByName(name, false))
        p->setValue(value);
}

QString fieldValue(const ui::param::model::Form* form, const QString& name)
{
    const ui::param::model::Parameter* p = form->parameterByName(name, false);
    return p ? p->value() : QString();
}

void showRow(QZYVParameter* field, bool shown)
{
    // Hidden by the view, so that the form's own refresh after an edit does not show it again.
    if (field)
        field->setHiddenByView(!shown);
}

// The colour the canvas draws the bookmark in: its own, else the theme's default bookmark colour.
ui::core::Colour<int> bookmarkShownColour(const TLBookmarkNode* bookmark)
{
    const ui::core::Colour<int> own = bookmark->colourValue();
    if (own.isValid())
        return own;
    // The theme is asked first, and the fixed light blue is used just when it has no valid colour
    // either, so the editor has a colour to show in each case.
    QColor fallback = TLGUITheme::instance()->bookmarkDefaultColour();
    if (!fallback.isValid())
        fallback = QColor(172, 201, 240);
    return ui::core::Colour<int>::fromQColorI(fallback.toRgb());
}

bool bookmarkNavigatorShown()
{
    // Without an application object or a main window the navigator counts as hidden, so the view
    // can also be built where neither exists.
    TLMainWindow* window = TLApp::instance_ ? TLApp::instance_->mainWindow() : nullptr;
    return window && window->bookmarkNavigatorVisible();
}

} // namespace

// The bookmark is not looked at: the lines are the same for each one, and its values come in later
// through updateFromNode().
ui::param::model::Form* QZYVBookmarkEditorView::createQuery(TLBookmarkNode*)
{
    // Static, so the pointer handed to the form stays valid after this function returns.
    static const BasicTrellanUIContext context(kHelpAboutBookmarks, nullptr);
    // A palette entry is chosen by its name; only "Custom Color" brings the colour field into use.
    QStringList colours;
    // The name serves as both the text and the stored value. It is encoded because commas, percent
    // signs and spaces separate the parts of a definition line.
    for (const ui::core::PaletteColor& entry : ui::core::SettingsManager::getDefaultBookmarkPalette())
        colours << zyvParsableTextEncode(entry.name) + QLatin1Char(',') + zyvParsableTextEncode(entry.name);
    // A dividing row. If it is picked, getColor() finds no palette entry of that name and returns
    // the remembered colour.
    colours << QStringLiteral("-----,-----");
    colours << zyvParsableTextEncode(tr("Custom Color")) + QLatin1Char(',') + kCustomValue + QLatin1Char(',')
            + kCustomColourMacro;
    const QString moves = bookmarkChoices({{tr("Move With Bookmark"), "YES"}, {tr("Move Independently"), "NO"}});
    // The values are the numbers of the bookmark's navigator setting: updateFromNode() writes that
    // number into the field and getBehavior() parses it back, so they must not be renumbered on
    // one side alone.
    const QString navigator = bookmarkChoices({{tr("Default"), "0"}, {tr("Include"), "1"}, {tr("Exclude"), "2"}});
    const QStringList lines{
        QStringLiteral("GUI NAMEDGROUP NAMED_GRP ") + kNameMacro,
        QStringLiteral("GUI GROUP ") + kColourMacro + QLatin1Char('%') + kCustomColourMacro + QLatin1Char('%')
            + kStickyMacro + QLatin1Char('%') + kBehaviorMacro + QLatin1Char(' ') + tr("Bookmark Parameters"),
        QStringLiteral("GUI NAMEDGROUP ") + kContentsGroup + QStringLiteral(" \"\" ") + tr("Contents"),
        QStringLiteral("GUI OPTIONAL TEXT ") + kNameMacro + QLatin1Char(' ') + tr("Bookmark Name"),
        QStringLiteral("GUI ACTIVECHOICE_LOOKUP ") + kColourMacro + QLatin1Char(' ') + colours.join(QLatin1Char('%'))
            + QLatin1Char(' ') + tr("Color"),
        QStringLiteral("GUI COLOR ") + kCustomColourMacro + QStringLiteral(" COLOR_SPEC%RGBA ") + tr("Custom Color"),
        QStringLiteral("GUI LOOKUP_CHOICE ") + kStickyMacro + QLatin1Char(' ') + moves + QLatin1Char(' ') + tr("Contents"),
        QStringLiteral("GUI LOOKUP_CHOICE ") + kBehaviorMacro + QLatin1Char(' ') + navigator + QLatin1Char(' ')
            + tr("Bookmark Navigator"),
    };
    // The custom colour has to hold integers because updateFromNode() writes it and getColor()
    // reads it as a Colour of int.
    return formWithIntegerColours(lines, &context, {kCustomColourMacro});
}

QZYVBookmarkEditorView::QZYVBookmarkEditorView(TLBookmarkNode* bookmark, QWidget* parent)
    : QZYVQueryView(createQuery(bookmark), parent, true, true, true)
{
    sticky_ = parameterNamed(kStickyMacro);
    contents_ = qobject_cast<QZYVParameterGroup*>(parameterNamed(kContentsGroup));
    if (contents_) {
        contents_->forceExpandable(false);
        contentsLabel_ = new QLabel(contents_);
        contentsLabel_->setObjectName(QStringLiteral("bookmarkContents"));
        contentsLabel_->setWordWrap(true);
        contentsLabel_->hide();
        // The label goes into a new row below what the group already holds; the column span of -1
        // stretches it to the right edge.
        if (QGridLayout* layout = contents_->getGroupLayout())
            layout->addWidget(contentsLabel_, layout->rowCount(), 0, 1, -1);
    }
    // Taken once and not refreshed by later calls of updateFromNode(). Without a bookmark the name
    // stays empty and the colour keeps its default.
    if (bookmark) {
        colour_ = bookmarkShownColour(bookmark);
        paletteName_ = bookmark->paletteColourName();
    }
    // The navigator setting is kept as it is, but offered only while the navigator is in sight.
    navigatorShown_ = bookmarkNavigatorShown();
    embedded = true;
    // Comes last because it relies on the rows, the contents label and the navigator flag set
    // above.
    updateFromNode(bookmark);
}

QZYVBookmarkEditorView::~QZYVBookmarkEditorView() = default;

void QZYVBookmarkEditorView::updateFromNode(TLBookmarkNode* bookmark)
{
    // Without a bookmark the fields keep the values they got from the definition lines.
    if (!bookmark)
        return;
    setField(form(), kNameMacro, bookmark->name());
    // The palette has to be read before setChoices(), which takes its swatches from this list. The
    // rows of the choice itself date from createQuery(), so an entry added since then gets no row.
    palette_ = ui::core::SettingsManager::getDefaultBookmarkPalette();
    setChoices();
    // The stored value is the encoded name, so the name is encoded here too, or it would not match
    // its row.
    if (!bookmark->paletteColourName().isEmpty()) {
        setField(form(), kColourMacro, zyvParsableTextEncode(bookmark->paletteColourName()));
    } else {
        // Without a palette name the custom field gets the colour as shown, so a bookmark with no
        // colour of its own starts from the default one.
        setField(form(), kColourMacro, kCustomValue);
        setField(form(), kCustomColourMacro, bookmarkColourText(bookmarkShownColour(bookmark)));
    }
    // These must be the values given to the move choice in createQuery(); isSticky() compares with
    // the same constant.
    setField(form(), kStickyMacro, bookmark->sticky() ? kBookmarkYes : kBookmarkNo);
    setField(form(), kBehaviorMacro, QString::number(bookmark->navigatorSetting()));
    updateFromQuery();
    // Rows shown or hidden after the fields are refreshed, which shows every row of the form.
    const bool collapsed = bookmark->isCollapsed();
    // Exactly one of the two rows is wanted: the move choice for an open bookmark, the contents
    // summary for a collapsed one.
    showRow(sticky_, !collapsed);
    showRow(contents_, collapsed);
    if (contentsLabel_) {
        contentsLabel_->setVisible(collapsed);
        contentsLabel_->setText(bookmark->infoText());
    }
    // Just the row is hidden. The field was loaded above all the same, so getBehavior() still
    // returns the bookmark's setting.
    if (!navigatorShown_)
        showRow(parameterNamed(kBehaviorMacro), false);
    updateLimitHeight();
}

void QZYVBookmarkEditorView::setChoices()
{
    auto* choice = qobject_cast<QZYVChoiceParameter*>(parameterNamed(kColourMacro));
    QComboBox* combo = choice ? choice->comboBox() : nullptr;
    if (!combo)
        return;
    for (const ui::core::PaletteColor& entry : std::as_const(palette_)) {
        // Rows are found by their visible text, which is the plain name and not the encoded one.
        // An entry without a row is skipped, and the dividing and custom rows get no swatch
        // because the loop walks the palette.
        const int row = combo->findText(entry.name);
        if (row < 0)
            continue;
        QPixmap swatch(12, 12);
        const QColor colour = entry.modeColour(ui::core::SettingsManager::darkMode_).toQColor();
        // An entry with no valid colour for the current mode gets a transparent icon of the same
        // size.
        swatch.fill(colour.isValid() ? colour : QColor(Qt::transparent));
        combo->setItemIcon(row, QIcon(swatch));
    }
}

QPair<QString, ui::core::Colour<int>> QZYVBookmarkEditorView::getColor() const
{
    // Decoding undoes what createQuery() and updateFromNode() did to the name, so it can be
    // compared with the palette's plain names.
    const QString chosen = zyvParsableTextDecode(fieldValue(form(), kColourMacro));
    if (chosen != kCustomValue) {
        for (const ui::core::PaletteColor& entry : palette_) {
            if (entry.name != chosen)
                continue;
            const ui::core::Colour<int> colour = entry.modeColour(ui::core::SettingsManager::darkMode_);
            if (colour.isValid())
                return {chosen, colour};
            // The name was found but has no valid colour in this mode; looking further is
            // pointless, and the remembered colour is returned below.
            break;
        }
    } else {
        const ui::core::Colour<int> custom = ui::core::Colour<int>::fromString(fieldValue(form(), kCustomColourMacro), 0);
        // The empty name tells the caller that the colour is not a palette entry.
        if (custom.isValid())
            return {QString(), custom};
    }
    // Returning the remembered pair makes colourChanged() answer false, so a custom colour that
    // cannot be read does not count as an edit.
    return {paletteName_, colour_};
}

bool QZYVBookmarkEditorView::colourChanged() const
{
    const QPair<QString, ui::core::Colour<int>> chosen = getColor();
    // The name counts as well as the colour: going from a palette entry to a custom colour with
    // the same components is a change, since the first is a name and the second is empty. So is
    // the same entry with another colour, as after a switch between light and dark.
    return chosen.first != paletteName_ || !(chosen.second == colour_);
}

QString QZYVBookmarkEditorView::getName() const
{
    return fieldValue(form(), kNameMacro);
}

int QZYVBookmarkEditorView::getBehavior() const
{
    bool ok = false;
    const int value = fieldValue(form(), kBehaviorMacro).toInt(&ok, 10);
    // A missing field or a text that is not a number gives 0, the value of the "Default" choice.
    return ok ? value : 0;
}

bool QZYVBookmarkEditorView::isSticky() const
{
    // Anything but "YES" reads as not sticky, including the empty text of a missing field.
    return fieldValue(form(), kStickyMacro) == kBookmarkYes;
}

#include "moc_qzyvbookmarkeditorview.cpp"
