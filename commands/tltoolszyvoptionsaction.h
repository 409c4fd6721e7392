// Utilities > ZYV Options... (and the toolbar's "Customize Toolbar...", which opens the same dialog on its
// toolbar page): opens the options dialog on a chosen page. Before the dialog opens it notes the values
// of the settings the running editor depends on; each time the dialog applies settings, it brings the
// log, the navigator, the canvas, the recent-file list and the start page into line with what changed.
#pragma once

#include "options/zyvoptions.h"
#include "widgets/qzyvabstracttriggeredaction.h"

#include <QFont>
#include <QString>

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

public Q_SLOTS:
    void onTriggered() override;
    // The dialog applied its settings: what changed since the last note is re-applied, then noted.
    void onApplySettings();

private:
    ZYVOptions::OptionPageFlag page_;
    QString setting_;
    bool embeddedSearch_ = false;
    int truncation_ = 0;
    QFont workspaceFont_;
    QFont annotationFont_;
    int connectionStyle_ = 0;
};
