// The options dialog's toolbar page: the commands a toolbar manager catalogues, by category, beside the
// toolbar's layout as a list that the user edits (add a command or a separator, remove, move up or
// down, go back to the default layout). The page edits a copy; the dialog hands the edited layout to the
// manager when the settings are applied.
#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class QListWidget;
class QPushButton;
class QTreeWidget;
class QZYVToolBarManager;

class ZYVToolBarCustomizePage : public QWidget
{
    Q_OBJECT

public:
    explicit ZYVToolBarCustomizePage(QZYVToolBarManager* manager, QWidget* parent = nullptr);

    // The layout as edited: command ids, an empty string for each separator.
    QList<QString> toolBarLayout() const;
    // Whether the edited layout differs from the manager's.
    bool isChanged() const;

    QZYVToolBarManager* manager() const { return manager_; }
    QTreeWidget* availableCommands() const { return available_; }
    QListWidget* layoutList() const { return layout_; }

public Q_SLOTS:
    // Inserts the command chosen among the available ones after the current layout entry (at the end when
    // none is current); a command already on the toolbar is not added twice.
    void addSelected();
    void addSeparator();
    void removeSelected();
    void moveSelected(int delta);
    void resetToDefault();

private:
    void fillLayout(const QList<QString>& layout);
    void insertEntry(int row, const QString& id);
    void updateButtons();

    QPointer<QZYVToolBarManager> manager_;
    QTreeWidget* available_;
    QListWidget* layout_;
    QPushButton* add_;
    QPushButton* remove_;
    QPushButton* up_;
    QPushButton* down_;
};
