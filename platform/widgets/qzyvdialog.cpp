/*
 * Base for dialogs that run through the interaction layer, remember settings and offer help.
 * Settings are loaded once, at the first show or, in test mode, at exec, and saved whenever the
 * dialog finishes; subclasses take part by overriding loadSettings and saveSettings. Size helpers
 * keep restored and grown dialogs within the screen. The help entries drive both the state of the
 * help button and what a click on it does.
 */
#include "widgets/qzyvdialog.h"

#include "params/validatefields.h"
#include "uicore/settingsmanager.h"
#include "widgets/qzyvhelpbuttoncontroller.h"
#include "widgets/qzyvinteraction.h"
#include "widgets/qzyvobjectname.h"

#include <QGuiApplication>
#include <QLayout>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QUrl>

namespace {

const QString kSizeGroup = QStringLiteral("Dialog Sizes/");
const QString kSeparator = QStringLiteral("_");

// Both halves must be "_"; an entry with only one of them is a real help entry.
bool isSeparator(const std::pair<QString, QString>& entry)
{
    return entry.first == kSeparator && entry.second == kSeparator;
}

} // namespace

QZYVDialog::QZYVDialog(const HelpEntries& helpEntries, QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags),
      helpEntries_(helpEntries)
{ }

QZYVDialog::~QZYVDialog() = default;

int QZYVDialog::exec()
{
    if (QZYVInteraction::isTestMode())
        ensureSettingsLoaded(); // never shown, so showEvent does not do it
    return QZYVInteraction::exec(this);
}

void QZYVDialog::setResizable(bool resizable)
{
    resizable_ = resizable;
    setSizeGripEnabled(resizable);
    // Without a layout only the flag is kept, and showEvent applies the fixed size later.
    if (layout())
        layout()->setSizeConstraint(resizable ? QLayout::SetDefaultConstraint : QLayout::SetFixedSize);
}

bool QZYVDialog::isResizable() const
{
    return resizable_;
}

// Creates the button once and returns the same one afterwards; placing it in a layout is left to
// the caller.
QPushButton* QZYVDialog::addHelpButton()
{
    if (!helpButton_) {
        helpButton_ = new QPushButton(tr("Help"), this);
        QZYVSetObjectName(helpButton_, QStringLiteral("helpButton"));
        // Push buttons in a dialog are auto-default, so Enter could otherwise open the help.
        helpButton_->setAutoDefault(false);
        connect(helpButton_, &QPushButton::clicked, this, [this] {
            const qsizetype real = std::count_if(helpEntries_.cbegin(), helpEntries_.cend(),
                                                 [](const auto& entry) { return !isSeparator(entry); });
            // With one real entry no menu is needed: showHelp(0) skips leading separators, so
            // {separator, A} opens A.
            if (real <= 1) {
                showHelp(0);
                return;
            }
            auto* menu = new QMenu(helpButton_);
            // Each click builds a new menu, which would otherwise pile up under the button.
            menu->setAttribute(Qt::WA_DeleteOnClose);
            for (int i = 0; i < helpEntries_.size(); ++i) {
                if (isSeparator(helpEntries_.at(i)))
                    menu->addSeparator();
                else
                    menu->addAction(helpEntries_.at(i).second, this, [this, i] { showHelp(i); });
            }
            menu->popup(helpButton_->mapToGlobal(QPoint(0, helpButton_->height())));
        });
    }
    updateHelpButton();
    return helpButton_;
}

// Enabled when some entry other than a separator names a context. The null check lets the contexts
// be set before the button exists.
void QZYVDialog::updateHelpButton()
{
    if (helpButton_)
        helpButton_->setEnabled(std::any_of(helpEntries_.cbegin(), helpEntries_.cend(), [](const auto& entry) {
            return !isSeparator(entry) && !entry.first.isEmpty();
        }));
}

void QZYVDialog::setHelpContext(const QString& context)
{
    setHelpContexts({{context, QString()}});
}

void QZYVDialog::setHelpContexts(const HelpEntries& entries)
{
    helpEntries_ = entries;
    updateHelpButton();
}

QZYVDialog::HelpEntries QZYVDialog::helpContexts() const
{
    return helpEntries_;
}

void QZYVDialog::showHelp(int index)
{
    // Index counts every entry; with the first entry a separator, the first real one is used.
    while (index >= 0 && index < helpEntries_.size() && isSeparator(helpEntries_.at(index)))
        ++index;
    // Reached with an index past the end when only separators were left, or when the list is
    // empty.
    if (index < 0 || index >= helpEntries_.size())
        return;
    QZYVHelpButtonController::openHelpContext(helpEntries_.at(index).first);
}

// Created on first use and owned by the dialog.
ui::param::model::ValidateFields* QZYVDialog::validatedFields()
{
    if (!validatedFields_)
        validatedFields_ = new ui::param::model::ValidateFields(this);
    return validatedFields_;
}

void QZYVDialog::setReadOnly(bool readOnly)
{
    // Only records the state; no widget is changed here.
    readOnly_ = readOnly;
}

bool QZYVDialog::isReadOnly() const
{
    return readOnly_;
}

bool QZYVDialog::loadSizeSettings(const QString& key)
{
    const QSize size = ui::core::SettingsManager::instance()->value(kSizeGroup + key).toSize();
    // A key never saved yields an invalid size, and the dialog keeps the one it has.
    if (!size.isValid() || size.isEmpty())
        return false;
    const QSize limit = maximumZyvDialogSize(pos(), true);
    // The minimum is applied last and wins over the screen. A saved 3000x900 on a 1920x1040 area
    // becomes 1920x900, if the minimum size hint is smaller.
    resize(size.boundedTo(limit).expandedTo(minimumSizeHint()));
    return true;
}

void QZYVDialog::saveSizeSettings(const QString& key) const
{
    // Dialogs that pass the same key share one stored size.
    ui::core::SettingsManager::instance()->setValue(kSizeGroup + key, size());
}

QSize QZYVDialog::maximumZyvDialogSize(const QPoint& position, bool fullArea)
{
    QScreen* screen = QGuiApplication::screenAt(position);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return QSize(1024, 768);
    const QSize available = screen->availableGeometry().size();
    if (fullArea)
        return available;
    // Leaves a margin: 1920x1040 gives 1728x936.
    return QSize(available.width() * 9 / 10, available.height() * 9 / 10);
}

void QZYVDialog::growToFit()
{
    // Before the first show, a dialog without an explicit size is sized by Qt from its hint
    // anyway.
    if (!isVisible() && !testAttribute(Qt::WA_Resized))
        return;
    // Brings the size hint up to date after widgets were added or shown.
    if (layout())
        layout()->activate();
    // The last step prevents shrinking. With a limit of 900, height 600 and hint 970 give 900, but
    // height 950 stays 950.
    const QSize wanted = size().expandedTo(sizeHint()).boundedTo(maximumZyvDialogSize(pos(), false))
                             .expandedTo(size());
    if (wanted != size())
        resize(wanted);
}

void QZYVDialog::loadSettings() { }

void QZYVDialog::saveSettings() { }

void QZYVDialog::ensureSettingsLoaded()
{
    if (settingsLoaded_)
        return;
    // Set before the call, so a loadSettings that leads back here does not run twice.
    settingsLoaded_ = true;
    loadSettings();
}

void QZYVDialog::showEvent(QShowEvent* event)
{
    // Loading waits until here because a virtual call from the base constructor would not reach a
    // subclass's loadSettings.
    ensureSettingsLoaded();
    if (!resizable_ && layout())
        layout()->setSizeConstraint(QLayout::SetFixedSize);
    QDialog::showEvent(event);
}

void QZYVDialog::done(int result)
{
    // QDialog's accept and reject both end in done, so settings are saved on cancel too, before
    // the dialog is hidden.
    saveSettings();
    QDialog::done(result);
}

#include "moc_qzyvdialog.cpp"
