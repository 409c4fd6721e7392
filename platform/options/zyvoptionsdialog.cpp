/*
 * Builds a tab for each page that is offered and fills its controls from the stored settings.
 * Members of pages left out stay null, and the later methods use that to tell which pages exist.
 * Edits live in the controls until apply() writes them and emits settingsApplied(); accept() does
 * the same and then closes. Controls are also reached by label (showSetting) and by object name
 * (applyScriptedValues, recordedValues), so changing either string affects those callers.
 */
#include "options/zyvoptionsdialog.h"

#include "options/tlsettingstrellan.h"
#include "options/zyvoptions.h"
#include "options/zyvtoolbarcustomizepage.h"
#include "options/zyvworkspaceoptionspage.h"
#include "uicore/backgroundmapsettings.h"
#include "uicore/settingsmanager.h"
#include "widgets/qzyvselectfile.h"
#include "widgets/qzyvtoolbarmanager.h"
#include "widgets/tlsettingsmgr.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

ZYVOptionsDialog::ZYVOptionsDialog(QWidget* parent, int page, int pages) : QZYVDialog({}, parent), tabs_(new QTabWidget(this))
{
    setObjectName(QStringLiteral("ZYVOptionsDialog"));
    setWindowTitle(tr("ZYV Options"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);

    // Pages are made without a parent; addTab() hands them to the tab widget.
    auto* general = new QWidget;
    auto* generalLayout = new QVBoxLayout(general);
    notifications_ = new QCheckBox(tr("Show a desktop notification when a translation ends in the background"), general);
    notifications_->setChecked(ui::core::SettingsManager::instance()->getShowDesktopNotifications());
    generalLayout->addWidget(notifications_);
    quickActions_ = new QCheckBox(TLSettingsTrellan::enableQuickActionsLabel(), general);
    quickActions_->setObjectName(QStringLiteral("QuickActionsOption"));
    quickActions_->setChecked(TLSettingsMgr::quickActionsEnabled());
    generalLayout->addWidget(quickActions_);
    generalLayout->addStretch();
    // tabOfPage_ maps a page's flag to the tab index it received. The general page must be added
    // first: index 0 is the fallback when the page asked for has no tab.
    tabOfPage_.insert(ZYVOptions::General, tabs_->addTab(general, tr("General")));

    // The page asked for is offered even when the program's set leaves it out. The toolbar page needs a
    // window whose toolbar a manager customises.
    QZYVToolBarManager* toolBarManager =
        parent && parent->window() ? parent->window()->findChild<QZYVToolBarManager*>() : nullptr;
    // Without a manager the tab is left out even when it was asked for, and the general page then
    // comes to the front.
    if (((pages | page) & ZYVOptions::Toolbar) && toolBarManager) {
        toolBarPage_ = new ZYVToolBarCustomizePage(toolBarManager);
        tabOfPage_.insert(ZYVOptions::Toolbar, tabs_->addTab(toolBarPage_, tr("Toolbar")));
    }
    // The flags are single bits, so the union is tested bit by bit: with pages 16 and page 32, 16
    // | 32 is 48 and 48 & 32 is not zero, which offers the workspace page as well as the security
    // page.
    if ((pages | page) & ZYVOptions::Workspace) {
        workspacePage_ = new ZYVWorkspaceOptionsPage;
        tabOfPage_.insert(ZYVOptions::Workspace, tabs_->addTab(workspacePage_, tr("Workspace")));
    }
    if ((pages | page) & ZYVOptions::BackgroundMap) {
        // The data viewer's background map: an image and the rectangle of data coordinates it covers.
        auto* background = new QWidget;
        auto* form = new QFormLayout(background);
        auto* row = new QHBoxLayout;
        // This pointer also tells apply() that the background page exists.
        backgroundImage_ = new QLineEdit(ui::core::backgroundmap::image(), background);
        backgroundImage_->setObjectName(QStringLiteral("BackgroundMapImage"));
        backgroundImage_->setPlaceholderText(tr("No background map"));
        auto* browse = new QPushButton(tr("Browse..."), background);
        connect(browse, &QPushButton::clicked, this, [this] {
            const QString file = QZYVSelectFileToOpen(this, tr("Background Map Image"), backgroundImage_->text(),
                                                      tr("Images (*.png *.jpg *.jpeg *.bmp *.tif *.tiff *.svg)"));
            if (!file.isEmpty())
                backgroundImage_->setText(file);
        });
        row->addWidget(backgroundImage_, 1);
        row->addWidget(browse);
        form->addRow(tr("Image:"), row);
        const QRectF extent = ui::core::backgroundmap::extent();
        // The order west, south, east, north is shared with the labels below and with the indices
        // 0 to 3 that apply() reads from backgroundExtent_.
        const qreal values[] = {extent.left(), extent.top(), extent.right(), extent.bottom()};
        const char* labels[] = {QT_TR_NOOP("West:"), QT_TR_NOOP("South:"), QT_TR_NOOP("East:"), QT_TR_NOOP("North:")};
        for (int i = 0; i < 4; ++i) {
            auto* edge = new QDoubleSpinBox(background);
            // Range and decimals come before the value, because a spin box clamps and rounds what
            // it is given to its current limits.
            edge->setRange(-1e12, 1e12);
            edge->setDecimals(6);
            // QRectF counts as valid only with a positive width and height; for an empty extent
            // the four fields start at 0.
            edge->setValue(extent.isValid() ? values[i] : 0.0);
            // QT_TR_NOOP only marked the text for translation; the lookup happens here.
            form->addRow(tr(labels[i]), edge);
            backgroundExtent_.append(edge);
        }
        tabOfPage_.insert(ZYVOptions::BackgroundMap, tabs_->addTab(background, tr("Background Map")));
    }
    if ((pages | page) & ZYVOptions::Security) {
        auto* security = new QWidget;
        auto* securityLayout = new QVBoxLayout(security);
        auto* links = new QLabel(tr("Links in workspaces, catalogues and messages open only when they are web (http, "
                                    "https) or mail addresses."),
                                 security);
        links->setWordWrap(true);
        securityLayout->addWidget(links);
        securityLayout->addStretch();
        tabOfPage_.insert(ZYVOptions::Security, tabs_->addTab(security, tr("Security")));
    }
    // Tab indices depend on what was offered. With pages 48 and page 32 the tabs are General 0,
    // Workspace 1 and Security 2, so index 1 is chosen. Page 4 has no tab here and gives 0.
    tabs_->setCurrentIndex(tabOfPage_.value(page, 0));

    auto* buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &ZYVOptionsDialog::accept);
    // The Apply button triggers neither accepted nor rejected, so it needs a connection of its
    // own.
    connect(buttons->button(QDialogButtonBox::Apply), &QPushButton::clicked, this, &ZYVOptionsDialog::apply);
    connect(buttons, &QDialogButtonBox::rejected, this, &ZYVOptionsDialog::reject);
    layout->addWidget(buttons);
}

ZYVOptionsDialog::~ZYVOptionsDialog() = default;

int ZYVOptionsDialog::currentPage() const
{
    // Looks the map up backwards, from index to flag. Each tab is entered once, so at most one
    // flag matches.
    return tabOfPage_.key(tabs_->currentIndex(), ZYVOptions::General);
}

void ZYVOptionsDialog::showSetting(const QString& label)
{
    // Only check boxes are searched, and the text must match exactly, in the current translation;
    // callers should take the label from the function that also labels the box. The first match
    // ends the search.
    for (QCheckBox* box : tabs_->findChildren<QCheckBox*>())
        if (box->text() == label) {
            // The box may sit deep inside a page, so the tab is found by ancestry and brought
            // forward before the box gets the focus.
            for (int i = 0; i < tabs_->count(); ++i)
                if (tabs_->widget(i)->isAncestorOf(box))
                    tabs_->setCurrentIndex(i);
            box->setFocus(Qt::OtherFocusReason);
            return;
        }
}

// Changes controls only; nothing is stored until apply() runs.
void ZYVOptionsDialog::applyScriptedValues(const QVariantMap& values)
{
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const QString text = it.value().toString();
        // This name belongs to a push button, which the general cases below do not handle. The
        // style is made current first because the button's slot removes the current item, so the
        // click follows the same path and the same checks as a user's.
        if (it.key() == QLatin1String("RemoveConnectionStyleOption") && workspacePage_) {
            QListWidget* styles = workspacePage_->connectionStyles();
            const QList<QListWidgetItem*> found = styles->findItems(text, Qt::MatchExactly);
            if (!found.isEmpty()) {
                styles->setCurrentItem(found.first());
                workspacePage_->removeConnectionStyle()->click();
            }
            continue;
        }
        // An unknown name gives null, each cast of null gives null, and the entry is passed over.
        QWidget* control = findChild<QWidget*>(it.key());
        // Any text other than yes or true, in whatever case, clears the box; true is what a
        // boolean variant turns into as text. A number field given text that is no number gets 0.
        if (auto* box = qobject_cast<QCheckBox*>(control))
            box->setChecked(text.compare(QLatin1String("Yes"), Qt::CaseInsensitive) == 0
                            || text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0);
        else if (auto* combo = qobject_cast<QComboBox*>(control))
            combo->setCurrentText(text);
        else if (auto* edit = qobject_cast<QLineEdit*>(control))
            edit->setText(text);
        else if (auto* spin = qobject_cast<QDoubleSpinBox*>(control))
            spin->setValue(text.toDouble());
    }
}

QVariantMap ZYVOptionsDialog::recordedValues() const
{
    QVariantMap values;
    for (const QWidget* control : findChildren<QWidget*>()) {
        const QString name = control->objectName();
        // Unnamed controls could not be addressed again, and qt_ names belong to Qt's own inner
        // widgets, such as the edit inside a spin box.
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
            continue;
        // The types are tried in the same order as when scripted values are applied. A line edit
        // whose parent is a combo box is skipped, since the combo box already gives that text.
        if (const auto* box = qobject_cast<const QCheckBox*>(control))
            values.insert(name, box->isChecked() ? QStringLiteral("Yes") : QStringLiteral("No"));
        else if (const auto* combo = qobject_cast<const QComboBox*>(control))
            values.insert(name, combo->currentText());
        else if (const auto* edit = qobject_cast<const QLineEdit*>(control); edit && !qobject_cast<const QComboBox*>(control->parentWidget()))
            values.insert(name, edit->text());
        else if (const auto* spin = qobject_cast<const QDoubleSpinBox*>(control))
            values.insert(name, QString::number(spin->value(), 'g', 6));
    }
    return values;
}

void ZYVOptionsDialog::apply()
{
    ui::core::SettingsManager* settings = ui::core::SettingsManager::instance();
    settings->setShowDesktopNotifications(notifications_->isChecked());
    // On is the default: it is not stored.
    if (quickActions_->isChecked())
        settings->unsetValue(TLSettingsMgr::kQuickActionsKey, ui::core::kStatValFlag, true);
    else
        settings->setValue(ui::core::kStatValFlag, TLSettingsMgr::kQuickActionsKey, false);
    // Without the page there are no fields to read, and the stored map stays as it is. With it,
    // west 10, south 50, east 20 and north 60 become a rectangle at (10, 50), 10 wide and 10 high,
    // which the constructor splits into the same four numbers.
    if (backgroundImage_) {
        // West and south are the rectangle's left and top (data coordinates grow upwards).
        const QRectF extent(QPointF(backgroundExtent_.at(0)->value(), backgroundExtent_.at(1)->value()),
                            QPointF(backgroundExtent_.at(2)->value(), backgroundExtent_.at(3)->value()));
        ui::core::backgroundmap::set(backgroundImage_->text().trimmed(), extent);
    }
    if (workspacePage_)
        workspacePage_->apply();
    // isChanged() is false once the manager is gone, so the manager() call below never meets a
    // null pointer.
    if (toolBarPage_ && toolBarPage_->isChanged())
        toolBarPage_->manager()->applyCustomisedLayout(toolBarPage_->toolBarLayout());
    // Emitted last, so that a listener reading the settings finds the pages' values already
    // written.
    Q_EMIT settingsApplied();
}

void ZYVOptionsDialog::accept()
{
    // Written before the base class closes the dialog, so listeners run while it is still open.
    // Cancel skips this, but does not take back what an earlier Apply wrote.
    apply();
    QZYVDialog::accept();
}

#include "moc_zyvoptionsdialog.cpp"
