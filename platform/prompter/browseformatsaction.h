// The Browse Formats command: lists the formats of the catalogue, short and long name, in a box.
#pragma once

#include <QAction>

class QWidget;

class BrowseFormatsAction : public QAction
{
    Q_OBJECT

public:
    explicit BrowseFormatsAction(QObject* parent);
    ~BrowseFormatsAction() override;

    // Shows the browser over `parent` (the editor's Utilities command uses it too).
    static void showBrowser(QWidget* parent);

    // One line per catalogue format: "CSV - Comma Separated Value (CSV)".
    static QStringList formatLines();
};
