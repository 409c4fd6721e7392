// The options dialog's "Workspace" page: what the workspace editor's canvas and open workspaces follow
// (theme, bookmark palette and fill, annotation colours, what transformer tooltips show, the
// navigator's search, connection styles, the stroking tolerance of new workspaces, the shared
// transformer folder and the Python settings). apply() writes what the controls hold; the editor's
// options command then brings the open workspace into line.
#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QListWidget;
class QPushButton;

class ZYVWorkspaceOptionsPage : public QWidget
{
    Q_OBJECT

public:
    explicit ZYVWorkspaceOptionsPage(QWidget* parent = nullptr);

    // Writes the settings the controls hold (the connection style list only when a style was removed).
    void apply();

    QComboBox* theme() const { return theme_; }
    QComboBox* bookmarkPalette() const { return palette_; }
    QListWidget* connectionStyles() const { return styles_; }
    QPushButton* removeConnectionStyle() const { return removeStyle_; }

private:
    void removeSelectedStyle();

    QComboBox* theme_;
    QComboBox* palette_;
    QCheckBox* filledBookmarks_;
    QCheckBox* matchBookmark_;
    QCheckBox* matchLink_;
    QCheckBox* showVersion_;
    QCheckBox* showFileName_;
    QCheckBox* embeddedSearch_;
    QCheckBox* quickConnect_;
    QListWidget* styles_;
    QPushButton* removeStyle_;
    QDoubleSpinBox* tolerance_;
    QLineEdit* shared_;
    QLineEdit* quarnis_;
    QLineEdit* python_;
    bool stylesChanged_ = false;
};
