/*
 * Lets the user change the temporary folder and shows four other folders for reading only. The
 * constructor fills the field from the settings and remembers that value in shownTemporary_.
 * apply() compares the field with it, tests a new folder, switches the process to it and only then
 * stores it. applyStoredTemporaryFolder() reads the same key at start and needs no page.
 */
#include "options/tlsettingspaths.h"

#include "catalogue/resourcedirectories.h"
#include "toolkit/tempfiles.h"
#include "uicore/settingsmanager.h"
#include "widgets/qzyvselectfile.h"

#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

const QString TLSettingsPaths::kTemporaryFolderKey = QStringLiteral("Settings/TemporaryFolder");

namespace {

// Read-only rather than disabled, so that the path can still be selected and copied. The edit
// belongs to parent.
QLineEdit* shownFolder(const QString& objectName, const QString& folder, QWidget* parent)
{
    auto* edit = new QLineEdit(QDir::toNativeSeparators(folder), parent);
    edit->setObjectName(objectName);
    edit->setReadOnly(true);
    return edit;
}

} // namespace

TLSettingsPaths::TLSettingsPaths(QWidget* parent) : OptionsPage(parent)
{
    setObjectName(QStringLiteral("TLSettingsPaths"));
    auto* form = new QFormLayout(this);
    shownTemporary_ = ui::core::SettingsManager::instance()->value(kTemporaryFolderKey).toString();
    temporary_ = new QLineEdit(shownTemporary_, this);
    temporary_->setObjectName(QStringLiteral("TemporaryFolder"));
    // An empty field stands for the default, so the placeholder shows the folder in use when the
    // page is built.
    temporary_->setPlaceholderText(QDir::toNativeSeparators(vxk::zyvTempDir()));
    auto* browse = new QPushButton(tr("Browse..."), this);
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString folder = QZYVSelectDirectory(this, tr("Temporary Folder"), temporary_->text());
        if (!folder.isEmpty())
            temporary_->setText(QDir::toNativeSeparators(folder));
    });
    auto* row = new QHBoxLayout;
    row->addWidget(temporary_, 1);
    row->addWidget(browse);
    form->addRow(tr("Temporary folder:"), row);
    form->addRow(tr("Custom transformers:"),
                 shownFolder(QStringLiteral("TransformersFolder"), ZYV_userResourceDirectory(ResourceType::Transformer), this));
    form->addRow(tr("Custom formats:"),
                 shownFolder(QStringLiteral("FormatsFolder"), ZYV_userResourceDirectory(ResourceType::Format), this));
    form->addRow(tr("Settings:"), shownFolder(QStringLiteral("SettingsFolder"),
                                              ui::core::SettingsManager::instance()->settingsDirectory(), this));
    form->addRow(tr("Cache:"), shownFolder(QStringLiteral("CacheFolder"), vxk::zyvCacheDir(), this));
}

TLSettingsPaths::~TLSettingsPaths() = default;

QString TLSettingsPaths::title() const
{
    return tr("Paths");
}

bool TLSettingsPaths::apply(QString* error)
{
    // Separators are brought to Qt's forward slashes before the comparison: on Windows, C:\Tmp in
    // the field equals a stored C:/Tmp and nothing is written.
    const QString folder = QDir::fromNativeSeparators(temporary_->text().trimmed());
    if (folder == shownTemporary_)
        return true;
    ui::core::SettingsManager* settings = ui::core::SettingsManager::instance();
    if (folder.isEmpty()) {
        settings->remove(kTemporaryFolderKey);
        // The remembered value follows the setting, so a second apply with the field still empty
        // returns early.
        shownTemporary_.clear();
        return true;
    }
    const QFileInfo info(folder);
    // Evaluated from left to right: the process is switched only after the path has passed the
    // three tests, and a refused switch is reported like a failed test. A relative path such as
    // tmp stops at the first test.
    if (!info.isAbsolute() || !info.isDir() || !info.isWritable() || !vxk::setZyvTempDir(folder)) {
        if (error)
            *error = tr("The temporary folder must be an existing folder you may write to: %1")
                         .arg(QDir::toNativeSeparators(folder));
        return false;
    }
    settings->setValue(kTemporaryFolderKey, folder);
    shownTemporary_ = folder;
    return true;
}

void TLSettingsPaths::applyStoredTemporaryFolder()
{
    const QString folder = ui::core::SettingsManager::instance()->value(kTemporaryFolderKey).toString();
    // A folder deleted since it was stored is passed over; the setting itself is left alone.
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        vxk::setZyvTempDir(folder);
}

#include "moc_tlsettingspaths.cpp"
