// The modal "Workspace Search" dialog: a search text with the recent searches to pick from, and the
// matching mode (exact substring, wildcard, advanced). It searches nothing itself: it hands back the
// text with the mode's prefix ("**" wildcard, "''" advanced) and the mode.
#pragma once

#include "widgets/qzyvdialog.h"

class QLabel;
class QRadioButton;
class QZYVComboBox;

class TLWorkspaceSearchDlg : public QZYVDialog
{
    Q_OBJECT

public:
    enum SearchOptions { DefaultOption = 0, WildcardOption = 1, ExtendedOption = 2 };
    static const QString kHelpWorkspaceSearch; // "tl_ws_search"

    TLWorkspaceSearchDlg(const QString& text, const QList<QString>& history, SearchOptions option, QWidget* parent);
    ~TLWorkspaceSearchDlg() override;

    QString searchText() const;
    SearchOptions searchOption() const;

    // The text without one leading "**" or "''".
    static QString removePrefix(const QString& text);

private:
    QLabel* findLabel_;
    QZYVComboBox* searchText_;
    QRadioButton* exact_;
    QRadioButton* wildcard_;
    QRadioButton* advanced_;
};
