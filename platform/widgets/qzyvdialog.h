// Base of the suite's dialogs: help entries with a help button, a resizable switch, remembered sizes and
// hooks to load and save a dialog's own settings. exec() runs through the interaction layer, so a dialog is
// scripted and recorded in test mode (the script may press any of its push buttons by label).
//
// Help entries are pairs (help context, caption). A context is a help topic, or an http/https address
// that opens outside. One entry: the help button opens it. Several: the button offers a menu of the
// captions, a pair ("_", "_") standing for a separator.
#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>
#include <utility>

class QPushButton;

namespace ui::param::model {
class ValidateFields;
}

class QZYVDialog : public QDialog
{
    Q_OBJECT

public:
    using HelpEntries = QList<std::pair<QString, QString>>;

    explicit QZYVDialog(const HelpEntries& helpEntries = {}, QWidget* parent = nullptr,
                        Qt::WindowFlags flags = Qt::WindowFlags());
    ~QZYVDialog() override;

    int exec() override;

    // Not resizable: the dialog keeps the size its layout asks for.
    void setResizable(bool resizable);
    bool isResizable() const;

    // The help button, made on first call (object name "helpButton"); disabled while there is no entry.
    QPushButton* addHelpButton();
    void setHelpContext(const QString& context);
    void setHelpContexts(const HelpEntries& entries);
    HelpEntries helpContexts() const;

    // The dialog's group of validated fields (made on first call, a child of the dialog): fields register
    // their validators with it and the dialog ties its OK button to it.
    ui::param::model::ValidateFields* validatedFields();

    virtual void setReadOnly(bool readOnly);
    bool isReadOnly() const;

    // Remembers the dialog's size under a key (settings group "Dialog Sizes") and restores it, kept
    // within maximumZyvDialogSize. loadSizeSettings answers whether a usable size was found.
    bool loadSizeSettings(const QString& key);
    void saveSizeSettings(const QString& key) const;

    // The largest size a dialog should take on the screen at `position` (the primary screen when no
    // screen holds it): the screen's available area, less a margin unless `fullArea`.
    static QSize maximumZyvDialogSize(const QPoint& position, bool fullArea);
    // Grows a shown dialog whose contents now need more room to its size hint, within the screen (most
    // of its available area); never shrinks it. A dialog not shown yet takes its size hint when it shows.
    void growToFit();

public Q_SLOTS:
    // Opens help entry `index`.
    void showHelp(int index = 0);
    void done(int result) override;

protected:
    // Hooks: loadSettings() runs once before the dialog first shows (or is answered in test mode),
    // saveSettings() whenever it closes with done().
    virtual void loadSettings();
    virtual void saveSettings();

    void showEvent(QShowEvent* event) override;

private:
    void ensureSettingsLoaded();
    void updateHelpButton();

    HelpEntries helpEntries_;
    QPointer<QPushButton> helpButton_;
    ui::param::model::ValidateFields* validatedFields_ = nullptr;
    bool resizable_ = true;
    bool readOnly_ = false;
    bool settingsLoaded_ = false;
};
