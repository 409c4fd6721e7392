// Utilities > ZYV Options... (and the toolbar's "Customize Toolbar...", the log's and the data viewer's
// settings buttons, the start page's security link, each opening the dialog on its own page). Before the
// dialog opens it notes the values of the settings the running editor depends on; each time the dialog
// applies settings, it brings the open workspace, the canvas theme and the rest of the window into line
// with what changed, then notes the values again.
//
// What changes the workspace's objects (bookmark and annotation colours, connection styles, a workspace
// parameter) makes no undo step; the workspace is marked modified instead, so that closing it still
// asks before the change is lost.
#pragma once

#include "options/zyvoptions.h"
#include "uicore/colour.h"
#include "widgets/qzyvabstracttriggeredaction.h"

#include <QFont>
#include <QString>

class TLSuperDoc;

class TLToolsZYVOptionsAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    TLToolsZYVOptionsAction(QObject* parent, ZYVOptions::OptionPageFlag page);

    ZYVOptions::OptionPageFlag page() const { return page_; }
    // The label of the setting the dialog is to show (its control focused); empty for none.
    void setSettingToShow(const QString& label) { setting_ = label; }
    QString settingToShow() const { return setting_; }

    // Notes the current values of the settings the editor follows.
    void captureCurrentSettings();

    // The steps that bring the open workspace into line with changed settings, each on every document
    // of the active workspace; without a workspace they do nothing. True when they changed an object.
    bool applyChangedLinkStyles();
    bool applyChangeBookmarkPalette();
    bool applyChangeAnnotationSettings();

public Q_SLOTS:
    void onTriggered() override;
    // The dialog applied its settings: what changed since the last note is re-applied, then noted.
    void onApplySettings();

private:
    struct Recorded
    {
        bool showTransformerVersion = false;
        bool showTransformerFileName = false;
        int truncation = 0;
        bool filledBookmarks = false;
        ui::core::Colour<int> annotationColour;
        QFont workspaceFont;
        QFont annotationFont;
        bool embeddedSearch = false;
        QString sharedResources;
        int connectionStyle = 0;
        QString bookmarkPalette;
        bool annotationMatchBookmark = false;
        bool annotationMatchLink = false;
        QString linkStyles;
        QString themeName;
        double strokingTolerance = 0;
        QString quarnisCompatibility;
        QString preferredPython;
    };

    ZYVOptions::OptionPageFlag page_;
    QString setting_;
    Recorded recorded_;
};
