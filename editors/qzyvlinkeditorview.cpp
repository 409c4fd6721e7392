/*
 * Edits the style of feature connections through a form: a named style, or a custom colour, width
 * and line type that can be saved under a name. The form's parameters hold the state;
 * updateFromLink fills them from a connection, getLinkStyle and getPropagation read them back, and
 * each change redraws the preview arrow. The named styles live in the application settings and are
 * read anew wherever they are needed, so the form's two style lists can fall behind until
 * reloadStyles refills them. Only saveCustomStyle writes to the settings or to connections.
 */
#include "editors/qzyvlinkeditorview.h"

#include "app/tlapp.h"
#include "canvas/tlcanvas.h"
#include "canvas/tlguitheme.h"
#include "editors/qzyvarrow.h"
#include "editors/qzyvarrowlabel.h"
#include "editors/qzyvlink.h"
#include "editors/qzyvlinkdetails.h"
#include "log/qzyvlogmanager.h"
#include "params/choicesettings.h"
#include "params/defparameter.h"
#include "params/modelform.h"
#include "params/modelparameter.h"
#include "params/parametersettings.h"
#include "prompter/qzyvchoiceparameter.h"
#include "prompter/qzyvmessageparameter.h"
#include "uicore/parsabletext.h"
#include "uicore/settingsmanager.h"
#include "uicore/textutil.h"
#include "widgets/qzyvgetlinkstylepixmap.h"
#include "widgets/qzyvmessagebox.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlsuperdoc.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>

const QString QZYVLinkEditorView::kLinkStyleMacro = QStringLiteral("LINK_STYLE");
const QString QZYVLinkEditorView::kCustomStyleMacro = QStringLiteral("CUSTOM_STYLE");
const QString QZYVLinkEditorView::kColourMacro = QStringLiteral("COLOUR");
const QString QZYVLinkEditorView::kPenWidthMacro = QStringLiteral("PEN_WIDTH");
const QString QZYVLinkEditorView::kPenStyleMacro = QStringLiteral("PEN_STYLE");
const QString QZYVLinkEditorView::kSaveGroupMacro = QStringLiteral("SAVE_GRP");
const QString QZYVLinkEditorView::kSaveNameMacro = QStringLiteral("SAVE_NAME");
const QString QZYVLinkEditorView::kPropagationGroupMacro = QStringLiteral("PROPAGATION_GRP");
const QString QZYVLinkEditorView::kPropagationDirectionMacro = QStringLiteral("DIRECTION");
const QString QZYVLinkEditorView::kAffectedLinksMessage = QStringLiteral("AFFECTED_LINKS_MSG");
const QString QZYVLinkEditorView::kSettingTrellanLinkStyles = QStringLiteral("Link Styles");
const QString QZYVLinkEditorView::kCustomValue = QStringLiteral("CUSTOM");

namespace {

using ui::core::zyvParsableTextDecode;
using ui::core::zyvParsableTextEncode;

// For texts filed under the QObject context; those under this class's own context go through tr().
QString linkEditorShared(const char* text)
{
    return QCoreApplication::translate("QObject", text);
}

// One entry per row: encoded text, value and (for widths and line types) the icon file.
struct LinkEditorChoice
{
    const char* text;
    const char* value;
    const char* icon;
};

// Builds the choice list of a form line: fields joined by commas, entries by percent signs. The
// width rows start as "Normal,Normal,link_normal.svg", then a percent sign and the next row. The
// text may be translated, so it is encoded to keep it apart from those separators; value and icon
// are put in as they stand.
QString linkEditorChoices(std::initializer_list<LinkEditorChoice> rows)
{
    QStringList entries;
    for (const LinkEditorChoice& row : rows) {
        // Separator rows have a null text, so they must be dealt with before the text is
        // translated. They are told by the content of their value, not by its address.
        if (QLatin1String(row.value) == QLatin1String(ui::param::def::kSeparatorChoice)) {
            entries << QStringLiteral("-----,-----");
            continue;
        }
        QString entry = zyvParsableTextEncode(QZYVLinkEditorView::tr(row.text)) + QLatin1Char(',')
            + QString::fromLatin1(row.value);
        if (row.icon)
            entry += QLatin1Char(',') + QString::fromLatin1(row.icon);
        entries << entry;
    }
    return entries.join(QLatin1Char('%'));
}

// The propagation values in the order of LinkSetStyleOperation::StylePropagation.
const char* const kLinkEditorDirections[] = {"Upstream_Match", "Downstream_Match", "AllConnected_Match",
                                             "Upstream_Force", "Downstream_Force", "AllConnected_Force"};

} // namespace

// Lists the styles in the order given, each with its localized name as text and its plain name as
// value. With withCustom each entry also names the custom style group: a style "Red" gives
// "Red,Red,CUSTOM_STYLE", and without it "Red,Red". The separator and the "Custom Style" entry
// come after all the styles; setChoices counts on this when it matches icons to entries by
// position.
QString linkStyleChoiceCfg(const QList<ui::core::LinkStyle>& styles, bool withCustom)
{
    QStringList entries;
    const QString entryTemplate =
        withCustom ? QStringLiteral("%0,%1,") + QZYVLinkEditorView::kCustomStyleMacro : QStringLiteral("%0,%1");
    for (const ui::core::LinkStyle& style : styles)
        entries << QString(entryTemplate)
                       .replace(QStringLiteral("%0"), zyvParsableTextEncode(style.localizedName()))
                       .replace(QStringLiteral("%1"), zyvParsableTextEncode(style.name()));
    if (withCustom) {
        entries << QStringLiteral("%-----,-----%");
        entries << zyvParsableTextEncode(linkEditorShared("Custom Style")) + QStringLiteral(",CUSTOM,++")
                + QZYVLinkEditorView::kCustomStyleMacro + QStringLiteral("+ZYV_DISCLOSURE_OPEN");
    }
    return entries.join(QLatin1Char('%'));
}

// Tells whether the parameter offers a choice with this value; here it is asked about style names.
// Choice values are stored encoded, so the name is encoded before comparing, and a name passed in
// already encoded could miss. A parameter without choice settings offers nothing.
bool hasColor(const ui::param::def::Parameter& definition, const QString& name)
{
    const auto& settings = definition.choiceSettings();
    if (!settings)
        return false;
    const QString encoded = zyvParsableTextEncode(name);
    for (const ui::param::def::ChoiceElement& choice : settings->choiceList())
        if (choice.value() == encoded)
            return true;
    return false;
}

// Reads the setting at each call, so a list saved elsewhere in the application is seen at once. A
// missing or unreadable list gives the built-in styles; the stored text itself is left as it is.
QList<ui::core::LinkStyle> QZYVLinkEditorView::currentStyles()
{
    const QString stored = ui::core::SettingsManager::getSettingString(kSettingTrellanLinkStyles, QString());
    if (!stored.isEmpty()) {
        bool ok = false;
        const QList<ui::core::LinkStyle> styles = ui::core::SettingsManager::fromJsonLinkStyles(stored, &ok);
        if (ok)
            return styles;
        // The same unreadable list is reported once, not at every read.
        static QString reported;
        // Remembers the text last reported for all views together, so a different unreadable text
        // is reported again.
        if (reported != stored) {
            reported = stored;
            if (QZYVLogManager* log = QZYVLogManager::instance())
                log->logWarning(tr("The stored connection styles (\"%1\") are not readable; the built-in styles are "
                                   "used.")
                                    .arg(kSettingTrellanLinkStyles),
                                QStringLiteral("editors"));
        }
    }
    return ui::core::SettingsManager::builtInLinkStyles();
}

// Describes the form as lines of text and returns it as a raw pointer, which the constructor hands
// on to QZYVQueryView. It depends only on the settings, not on any connection, so every value
// starts at its default until updateFromLink runs.
ui::param::model::Form* QZYVLinkEditorView::createQuery()
{
    const QList<ui::core::LinkStyle> styles = currentStyles();
    const QString widths = linkEditorChoices({{QT_TR_NOOP("Normal"), "Normal", "link_normal.svg"},
                                              {QT_TR_NOOP("Thick"), "Thick", "link_thick.svg"},
                                              {QT_TR_NOOP("Extra Thick"), "ExtraThick", "link_extrathick.svg"}});
    const QString lineTypes = linkEditorChoices({{QT_TR_NOOP("Solid"), "SolidLine", "line_solid.svg"},
                                                 {QT_TR_NOOP("Dotted"), "DotLine", "line_dotted.svg"},
                                                 {QT_TR_NOOP("Dashed"), "DashLine", "line_dashed.svg"},
                                                 {QT_TR_NOOP("Dash Dot"), "DashDotLine", "line_dashdot.svg"},
                                                 {QT_TR_NOOP("Dash Dot Dot"), "DashDotDotLine", "line_dashdotdot.svg"}});
    // Apart from "Selected", each value here must also stand in kLinkEditorDirections, or
    // getPropagation takes it for no propagation.
    const QString directions =
        linkEditorChoices({{QT_TR_NOOP("Selected Connections"), "Selected", nullptr},
                           {nullptr, ui::param::def::kSeparatorChoice, nullptr},
                           {QT_TR_NOOP("Matching Upstream Connections"), "Upstream_Match", nullptr},
                           {QT_TR_NOOP("Matching Downstream Connections"), "Downstream_Match", nullptr},
                           {QT_TR_NOOP("Matching Upstream and Downstream Connections"), "AllConnected_Match", nullptr},
                           {nullptr, ui::param::def::kSeparatorChoice, nullptr},
                           {QT_TR_NOOP("All Upstream Connections"), "Upstream_Force", nullptr},
                           {QT_TR_NOOP("All Downstream Connections"), "Downstream_Force", nullptr},
                           {QT_TR_NOOP("All Upstream and Downstream Connections"), "AllConnected_Force", nullptr}});
    // A group line lists its members' macros joined by percent signs, so a parameter added here
    // also needs its place in a group line. The first line names PLACEHOLDER, which the
    // constructor looks up again to put the preview there.
    const QStringList lines{
        QStringLiteral("GUI NO_EDIT OPTIONAL STRING PLACEHOLDER PlaceHolder"),
        QStringLiteral("GUI GROUP ") + kLinkStyleMacro + QLatin1Char('%') + kCustomStyleMacro + QLatin1Char(' ')
            + tr("Connection Style"),
        QStringLiteral("GUI ACTIVECHOICE_LOOKUP ") + kLinkStyleMacro + QLatin1Char(' ') + linkStyleChoiceCfg(styles, true)
            + QLatin1Char(' ') + tr("Connection Style"),
        QStringLiteral("GUI DISCLOSUREGROUP ") + kCustomStyleMacro + QLatin1Char(' ') + kColourMacro + QLatin1Char('%')
            + kPenWidthMacro + QLatin1Char('%') + kPenStyleMacro + QLatin1Char('%') + kSaveGroupMacro + QLatin1Char(' ')
            + tr("Custom Style"),
        QStringLiteral("GUI COLOR_ENCODED ") + kColourMacro + QStringLiteral(" COLOR_SPEC%RGB ") + tr("Color"),
        QStringLiteral("GUI LOOKUP_CHOICE ") + kPenWidthMacro + QLatin1Char(' ') + widths + QLatin1Char(' ') + tr("Width:"),
        QStringLiteral("GUI LOOKUP_CHOICE ") + kPenStyleMacro + QLatin1Char(' ') + lineTypes + QLatin1Char(' ')
            + tr("Line Type:"),
        QStringLiteral("GUI ACTIVEDISCLOSUREGROUP ") + kSaveGroupMacro + QLatin1Char(' ') + kSaveNameMacro
            + QLatin1Char(' ') + tr("Save Custom Style"),
        QStringLiteral("GUI STRING_OR_LOOKUP_CHOICE ") + kSaveNameMacro + QLatin1Char(' ')
            + linkStyleChoiceCfg(styles, false) + QLatin1Char(' ') + tr("Name"),
        QStringLiteral("GUI NAMEDGROUP ") + kPropagationGroupMacro + QLatin1Char(' ') + kPropagationDirectionMacro
            + QStringLiteral("%APPLY_TO_MSG%") + kAffectedLinksMessage + QStringLiteral("  "),
        QStringLiteral("GUI LOOKUP_CHOICE ") + kPropagationDirectionMacro + QLatin1Char(' ') + directions
            + QLatin1Char(' ') + tr("Apply Connection Style To:"),
        QStringLiteral("GUI NAMEDMESSAGE APPLY_TO_MSG ") + tr("<br>Affects: <t>"),
        QStringLiteral("GUI NAMEDMESSAGE ") + kAffectedLinksMessage + QStringLiteral(" temp "),
        QStringLiteral("DEFAULT_VALUE ") + kPropagationDirectionMacro + QStringLiteral(" Selected"),
        QStringLiteral("DEFAULT_VALUE ") + kPenWidthMacro + QStringLiteral(" Normal"),
        QStringLiteral("DEFAULT_VALUE ") + kPenStyleMacro + QStringLiteral(" SolidLine"),
    };
    auto* form = new ui::param::model::Form(lines, nullptr, nullptr);
    // The colour is kept as whole numbers with its alpha ("r,g,b,a"), as connections store it.
    if (ui::param::model::Parameter* colour = form->parameterByName(kColourMacro)) {
        // A copy of the definition is changed and then handed back through updateDefinition;
        // changing the copy alone would leave the parameter as it was. The settings start from
        // those the form already has, so only the value type and the alpha flag differ.
        ui::param::def::Parameter definition = colour->definition();
        ui::param::def::ColorSettings settings;
        if (const auto* given = definition.settingsAs<ui::param::def::ColorSettings>())
            settings = *given;
        settings.set_componentValueType(1);
        settings.set_alpha(true);
        definition.setSettings(settings);
        colour->updateDefinition(definition);
    }
    return form;
}

QZYVLinkEditorView::QZYVLinkEditorView(TLCanvas* canvas, const QList<TLFeatLink*>& links, QWidget* parent)
    : QZYVQueryView(createQuery(), parent, true, true, true),
      canvas_(canvas)
{
    setObjectName(QStringLiteral("LinkEditorView"));
    // The preview takes plain links, so the list is converted; it shows the first connection and
    // can step through the others, while the form is filled from the first only.
    const QList<TLLink*> shown(links.cbegin(), links.cend());
    details_ = new QZYVLinkDetails(shown, canvas, this);
    // Deleting and zooming do not belong in a style editor; this also removes Delete from the
    // preview's context menu.
    details_->hideDeleteZoom();
    embedded = true;
    // The preview panel takes the top row, where the placeholder line keeps room for it.
    if (QZYVParameter* placeholder = parameterNamed(QStringLiteral("PLACEHOLDER")))
        placeholder->setHiddenByView(true);
    injectWidget(details_, QStringLiteral("PLACEHOLDER"));
    if (!links.isEmpty())
        updateFromLink(links.first());
    // updateFromLink sets the icons only when it has to reload the styles, so they are set here
    // for the ordinary case.
    setChoices();
    // Connected after the form is filled. From here on the arrow shows the style being edited, not
    // the one the connection has; the model is not touched.
    connect(this, &QZYVQueryView::parameterChanged, this, [this](const QString&, const QString&) {
        if (details_->linkView())
            details_->linkView()->arrow()->arrowLabel()->updateArrow(getLinkStyle());
    });
    if (auto* message = qobject_cast<QZYVMessageParameter*>(parameterNamed(kAffectedLinksMessage))) {
        message->textLabel()->setIndent(10);
        message->textLabel()->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    // No upstream or downstream counts are known yet. The default direction is "Selected", so the
    // zeros do not appear in the text.
    setNumAffectedLinks(int(links.size()), 0, 0);
}

QZYVLinkEditorView::~QZYVLinkEditorView() = default;

// A name the form does not know gives an empty string, the same as an empty value. Values come as
// the form stores them; the callers decode where they need plain text.
QString QZYVLinkEditorView::value(const QString& name) const
{
    const ui::param::model::Parameter* parameter = form()->parameterByName(name);
    return parameter ? parameter->value() : QString();
}

// Changes the form's parameter only and ignores an unknown name. The widget does not follow by
// itself here, so callers refresh it afterwards with updateFromParameter or updateFromQuery.
void QZYVLinkEditorView::setValue(const QString& name, const QString& value)
{
    if (ui::param::model::Parameter* parameter = form()->parameterByName(name))
        parameter->setValue(value);
}

// Fills the form from a connection. A style name on offer selects that style and leaves the custom
// fields alone; otherwise the form switches to the custom style and copies colour, width and line
// type from the connection. Null changes nothing.
void QZYVLinkEditorView::updateFromLink(TLFeatLink* link)
{
    if (!link)
        return;
    details_->updateLabel();
    const QString name = link->linkStyleName();
    const ui::param::model::Parameter* styleParameter = form()->parameterByName(kLinkStyleMacro);
    bool known = !name.isEmpty() && styleParameter && hasColor(styleParameter->definition(), name);
    if (!name.isEmpty() && !known) {
        // The name may have been saved since the form was built, so the lists are refilled once
        // before it is given up as unknown. The reload changes the parameter's configuration in
        // place, so the pointer taken above still serves for the second look.
        reloadStyles();
        known = styleParameter && hasColor(styleParameter->definition(), name);
    }
    if (known) {
        setValue(kLinkStyleMacro, zyvParsableTextEncode(name));
    } else {
        setValue(kLinkStyleMacro, kCustomValue);
        // A connection that never had a colour of its own is drawn in the theme's connection colour:
        // that is the colour it shows (an invalid one would leave the dialog without a valid OK).
        QColor colour = link->colour();
        if (!colour.isValid())
            colour = TLGUITheme::instance()->featLinkPenColour().toRgb();
        // A theme colour that is invalid as well leaves default-constructed components rather than
        // the channels of an invalid colour.
        const ui::core::Colour<int> components = colour.isValid()
            ? ui::core::Colour<int>(colour.red(), colour.green(), colour.blue(), colour.alpha())
            : ui::core::Colour<int>();
        setValue(kColourMacro, components.toString(true));
        setValue(kPenWidthMacro, ui::core::LinkStyle::widthName(link->penWidth()));
        setValue(kPenStyleMacro, ui::core::LinkStyle::penStyle(link->penStyle()));
        if (!name.isEmpty()) {
            // A named style no longer in the list: applying saves it again under its name.
            setValue(kSaveGroupMacro, QStringLiteral("YES"));
            setValue(kSaveNameMacro, name);
        }
    }
    // Until now only the form's parameters were set; this brings the widgets in line, and the
    // height follows because the custom fields may have opened or closed.
    updateFromQuery();
    updateLimitHeight();
}

void QZYVLinkEditorView::setChoices()
{
    // Without its completer the name box leaves typed text alone, so a new name that begins like
    // an existing one is not completed to it.
    if (auto* save = qobject_cast<QZYVChoiceParameter*>(parameterNamed(kSaveNameMacro)))
        save->comboBox()->setCompleter(nullptr);
    auto* style = qobject_cast<QZYVChoiceParameter*>(parameterNamed(kLinkStyleMacro));
    if (!style)
        return;
    QComboBox* combo = style->comboBox();
    const QList<ui::core::LinkStyle> styles = currentStyles();
    // Entry i of the combo box is style i, as the styles come first in the choice list; the
    // separator and "Custom Style" after them get no icon. The second bound covers a combo box
    // with fewer entries than the settings now have styles.
    for (qsizetype i = 0; i < styles.size() && i < combo->count(); ++i)
        combo->setItemIcon(int(i), QIcon(QZYVGetLinkStylePixmap(styles.at(i), 32, 16)));
}

// Refills both lists, the style choice and the name to save under, from the settings. Each
// parameter's configuration is set before its widget is told to read it again; the icons come
// last, since they are put on the entries just rebuilt.
void QZYVLinkEditorView::reloadStyles()
{
    const QList<ui::core::LinkStyle> styles = currentStyles();
    if (ui::param::model::Parameter* style = form()->parameterByName(kLinkStyleMacro))
        style->setConfigString(linkStyleChoiceCfg(styles, true), true);
    if (QZYVParameter* widget = parameterNamed(kLinkStyleMacro))
        widget->updateFromParameterConfig();
    if (ui::param::model::Parameter* save = form()->parameterByName(kSaveNameMacro))
        save->setConfigString(linkStyleChoiceCfg(styles, false), true);
    if (QZYVParameter* widget = parameterNamed(kSaveNameMacro))
        widget->updateFromParameterConfig();
    setChoices();
}

// Builds the "Affects:" text for the direction chosen at the time of the call, so it has to be
// called again when the direction changes, even with the same counts. With 2 selected, 3 upstream
// and 1 downstream, "AllConnected_Match" gives three lines: 2 selected, 3 matching upstream and 1
// matching downstream. "Upstream_Force" gives the 2 selected, 3 upstream and one blank line.
void QZYVLinkEditorView::setNumAffectedLinks(int selected, int upstream, int downstream)
{
    QString text = tr("%0 Selected Connections").replace(QStringLiteral("%0"), QString::number(selected));
    // The pattern is a const reference, so a copy is made for replace, which changes the string it
    // is called on.
    const auto line = [&text](const QString& pattern, int count) {
        text += QString(pattern).replace(QStringLiteral("%1"), QString::number(count));
    };
    const QString matchingUp = tr("<br>%1 Matching Upstream Connections");
    const QString matchingDown = tr("<br>%1 Matching Downstream Connections");
    const QString allUp = tr("<br>%1 Upstream Connections");
    const QString allDown = tr("<br>%1 Downstream Connections");
    int lines = 1;
    switch (getPropagation()) {
    case LinkSetStyleOperation::UpstreamMatch: line(matchingUp, upstream), lines = 2; break;
    case LinkSetStyleOperation::DownstreamMatch: line(matchingDown, downstream), lines = 2; break;
    case LinkSetStyleOperation::AllConnectedMatch:
        line(matchingUp, upstream), line(matchingDown, downstream), lines = 3;
        break;
    case LinkSetStyleOperation::UpstreamForce: line(allUp, upstream), lines = 2; break;
    case LinkSetStyleOperation::DownstreamForce: line(allDown, downstream), lines = 2; break;
    case LinkSetStyleOperation::AllConnectedForce: line(allUp, upstream), line(allDown, downstream), lines = 3; break;
    // With no propagation both counts are ignored and two blank lines follow the selected count.
    default: break;
    }
    // Three lines in all, so the view keeps its height whatever the propagation.
    for (; lines < 3; ++lines)
        text += QStringLiteral("<br>");
    affectedText_ = text;
    if (auto* message = qobject_cast<QZYVMessageParameter*>(parameterNamed(kAffectedLinksMessage)))
        message->updateMessage(text);
}

LinkSetStyleOperation::StylePropagation QZYVLinkEditorView::getPropagation() const
{
    const QString direction = value(kPropagationDirectionMacro);
    // The position in the table is the enum value: "Upstream_Force" stands at index 3 and becomes
    // StylePropagation(3). The table, its length of 6 and the enum must change together.
    // "Selected" is not in the table and ends as NoPropagation.
    for (int i = 0; i < 6; ++i)
        if (direction == QLatin1String(kLinkEditorDirections[i]))
            return LinkSetStyleOperation::StylePropagation(i);
    return LinkSetStyleOperation::NoPropagation;
}

// Gives the style the form describes at this moment, for the preview as well as for saving. A
// named style is looked up in the current settings, with the default style as the starting value
// for the lookup.
ui::core::LinkStyle QZYVLinkEditorView::getLinkStyle() const
{
    const QString name = zyvParsableTextDecode(value(kLinkStyleMacro));
    if (name != kCustomValue) {
        ui::core::LinkStyle style = ui::core::SettingsManager::getDefaultLinkStyle();
        ui::core::SettingsManager::matchingLinkStyle(currentStyles(), name, style);
        return style;
    }
    // A custom style has no name, and its one colour serves for both the normal and the dark
    // colour, so saving it stores the same colour twice.
    const ui::core::Colour<int> colour =
        ui::core::Colour<int>::fromString(zyvParsableTextDecode(value(kColourMacro)), ui::core::ColourSettings::kRGB);
    return ui::core::LinkStyle(QString(), colour, colour, zyvParsableTextDecode(value(kPenStyleMacro)),
                               zyvParsableTextDecode(value(kPenWidthMacro)));
}

QList<unsigned long long> QZYVLinkEditorView::getUpdateOnIDs() const
{
    return details_->getUpdateOnIDs();
}

QString QZYVLinkEditorView::getSaveName() const
{
    // The name counts only while the save group is switched on; text left in the field with the
    // group off gives an empty string, which saveCustomStyle takes as nothing to save.
    return ui::core::stringToBoolean(value(kSaveGroupMacro), nullptr) ? value(kSaveNameMacro) : QString();
}

void QZYVLinkEditorView::clearSave()
{
    setValue(kSaveGroupMacro, QStringLiteral("NO"));
    if (QZYVParameter* widget = parameterNamed(kSaveGroupMacro))
        widget->updateFromParameter();
}

// Saves the form's style under the name entered. It returns false only when the user declines to
// replace an existing style, and then nothing has been written; true covers both a finished save
// and having nothing to save. The settings are written first, then the lists are refilled, the
// saved style is selected, and last, after a replacement, the connections using it are restyled.
bool QZYVLinkEditorView::saveCustomStyle()
{
    ui::core::LinkStyle style = getLinkStyle();
    if (!style.isValid())
        return true;
    const QString saveName = getSaveName();
    if (saveName.isEmpty())
        return true;
    // A working copy: the changes below reach the settings only through setValue, so leaving early
    // discards them.
    QList<ui::core::LinkStyle> styles = currentStyles();
    ui::core::LinkStyle existing;
    bool replaced = false;
    if (ui::core::SettingsManager::matchingLinkStyle(styles, saveName, existing)) {
        qzyvmessagebox_optargs::ShowOkCancel options;
        options.informativeText =
            linkEditorShared("You specified to save this custom style to existing style '%0'. This will affect "
                             "existing links using that style and cannot be undone via an undo operation. If you do "
                             "not wish to overwrite this style, please turn off 'Save Custom Style' or change the "
                             "'Name' field to a different name.")
                .replace(QStringLiteral("%0"), saveName);
        options.okButtonText = linkEditorShared("Replace Style");
        const QString question =
            linkEditorShared("Are you sure you want to replace '%0' with a new style definition?")
                .replace(QStringLiteral("%0"), saveName);
        if (!QZYVMessageBox::showOkCancel(this, question, options))
            return false;
        // The entry is found by the name the lookup returned and then given the name entered. Its
        // colours, line type and width are overwritten in place, so it keeps its position in the
        // list.
        for (ui::core::LinkStyle& candidate : styles) {
            if (candidate.name() != existing.name())
                continue;
            candidate.setName(saveName);
            candidate.setColour(style.colour());
            candidate.setDarkColour(style.darkColour());
            candidate.setLineType(style.lineType());
            candidate.setWidth(style.width());
        }
        replaced = true;
    } else {
        style.setName(saveName);
        styles.append(style);
    }
    // After a replacement the style has not been given the name yet. It needs it for the
    // comparison with the list below and for the connections, which would otherwise lose the name
    // they carry.
    style.setName(saveName);
    ui::core::SettingsManager::instance()->setValue(ui::core::kStatValText, kSettingTrellanLinkStyles,
                                                    ui::core::SettingsManager::toJsonLinkStyles(styles));
    // Must follow the write, since it reads the settings, and precede the selection below, since a
    // new style is not yet among the choices.
    reloadStyles();

    QString savedName;
    // Searched from the end, where a new style was appended. If no entry equals the style, the
    // choice and the save fields stay as they are.
    for (auto it = styles.crbegin(); it != styles.crend(); ++it)
        if (*it == style) {
            savedName = it->name();
            break;
        }
    if (!savedName.isEmpty()) {
        setValue(kLinkStyleMacro, savedName);
        // Switches saving off once the style is selected by name, so that applying again does not
        // ask to replace the style just saved.
        clearSave();
    }
    if (QZYVParameter* widget = parameterNamed(kLinkStyleMacro))
        widget->updateFromParameter();

    if (replaced) {
        // Saving a style restyles what already carries its name, outside the undo history: undo
        // reverts neither the list nor these connections.
        // The workspace is the one of the view's canvas, else the active one.
        TLSuperDoc* workspace = canvas_ && canvas_->document() ? canvas_->document()->parent() : nullptr;
        // Without a ready application there is no workspace either; the style is then saved and no
        // connection is restyled.
        if (!workspace) {
            TLApp* app = TLApp::instance_;
            workspace = app && app->isDocumentReady() ? app->activeDocument() : nullptr;
        }
        if (workspace) {
            // The walk covers each document of the workspace, not just the one on the canvas, and
            // may change many connections, so the changes are bracketed as one notification batch.
            // The begin and end calls must stay paired: an early exit added between them would
            // leave the batch open.
            workspace->beginNotificationBatch();
            for (TLDoc* doc : workspace->documents())
                for (TLFeatLink* link : doc->featureLinks())
                    if (link->linkStyleName() == saveName)
                        link->setLinkStyle(style);
            workspace->endNotificationBatch();
        }
    }
    return true;
}
