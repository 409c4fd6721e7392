// Edits the drawing style of one or more feature connections: a named style of the user's style list or
// a custom style (colour, width, line type) that can be saved into the list under a name, and how far
// along the network the new style goes. A generated form read back through its named parameters, with
// the connection preview panel on top; the message under the propagation choice tells how many
// connections a change reaches. The view only edits: its hosts (the style dialog, the connection
// command, the comparison views) build the style step from getLinkStyle() and getPropagation().
#pragma once

#include "operations/linksetstyleoperation.h"
#include "prompter/qzyvqueryview.h"
#include "uicore/linkstyle.h"

#include <QList>
#include <QPointer>
#include <QString>

class QZYVLinkDetails;
class TLCanvas;
class TLFeatLink;

namespace ui::param::def {
class Parameter;
}

class QZYVLinkEditorView : public QZYVQueryView
{
    Q_OBJECT

public:
    static const QString kLinkStyleMacro; // "LINK_STYLE": an encoded style name, or "CUSTOM"
    static const QString kCustomStyleMacro; // "CUSTOM_STYLE": the custom style's group
    static const QString kColourMacro; // "COLOUR": "r,g,b,a" in decimal integers
    static const QString kPenWidthMacro; // "PEN_WIDTH": "Normal", "Thick" or "ExtraThick"
    static const QString kPenStyleMacro; // "PEN_STYLE": a pen-style name
    static const QString kSaveGroupMacro; // "SAVE_GRP": "YES"/"NO", saving switched on
    static const QString kSaveNameMacro; // "SAVE_NAME": the name to save under
    static const QString kPropagationGroupMacro; // "PROPAGATION_GRP"
    static const QString kPropagationDirectionMacro; // "DIRECTION"
    static const QString kAffectedLinksMessage; // "AFFECTED_LINKS_MSG"
    static const QString kSettingTrellanLinkStyles; // "Link Styles"
    // The LINK_STYLE value of a custom style.
    static const QString kCustomValue; // "CUSTOM"

    // The first connection fills the values; the canvas may be null (no navigation from the preview).
    QZYVLinkEditorView(TLCanvas* canvas, const QList<TLFeatLink*>& links, QWidget* parent);
    ~QZYVLinkEditorView() override;

    // The form of the view's sixteen definition lines.
    static ui::param::model::Form* createQuery();

    // Loads a connection's style into the parameters.
    void updateFromLink(TLFeatLink* link);
    // The style list's pictures; no completion in the save-name field.
    void setChoices();
    // Both style lists again from the settings' current style list.
    void reloadStyles();
    // Writes "N Selected Connections" and, by the propagation, the upstream and downstream counts.
    void setNumAffectedLinks(int selected, int upstream, int downstream);
    LinkSetStyleOperation::StylePropagation getPropagation() const;
    ui::core::LinkStyle getLinkStyle() const;
    QList<unsigned long long> getUpdateOnIDs() const;
    // The name to save the custom style under; empty while saving is off.
    QString getSaveName() const;
    void clearSave();
    // Saves the custom style into the style list when saving is on, restyling the connections of a
    // replaced style outside the undo history. False only when the user declines to replace a style.
    bool saveCustomStyle();

    QZYVLinkDetails* linkDetails() const { return details_; }
    // The text of the affected-connections message as last written.
    QString affectedLinksText() const { return affectedText_; }

    // The user's style list as the view reads it: the settings' list, else the built-in one. A stored
    // list that is not a JSON array is logged once.
    static QList<ui::core::LinkStyle> currentStyles();

private:
    QString value(const QString& name) const;
    void setValue(const QString& name, const QString& value);

    QPointer<TLCanvas> canvas_;
    QZYVLinkDetails* details_ = nullptr;
    QString affectedText_;
};

// The choice list of a style parameter: one entry per style (its encoded display name and encoded name,
// with the custom entry's group as the activated parameter when withCustom), then, withCustom, a
// separator and the "Custom Style" entry.
QString linkStyleChoiceCfg(const QList<ui::core::LinkStyle>& styles, bool withCustom);
// Whether a style parameter's choices hold an entry whose value is the encoded name.
bool hasColor(const ui::param::def::Parameter& definition, const QString& name);
