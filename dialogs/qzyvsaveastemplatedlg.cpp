/*
 * Collects the answers for saving a template and holds back acceptance until two checks have
 * passed. The constructor builds the widgets, and the caller then sets the referenced files and
 * whether data caches are available. OK leads to onOk(), which first deals with missing files,
 * then asks about replacing an existing file, and only then accepts. The flag confirmOverwrite_
 * links the ways of setting a location: typing raises it, while picking a file in the save dialog
 * lowers it. After acceptance the getters read straight from the widgets.
 */
#include "dialogs/qzyvsaveastemplatedlg.h"

#include "catalogue/transformermgr.h"
#include "dialogs/qzyvtemplatelocationvalidator.h"
#include "editors/qzyvdocumentpropertieswidget.h"
#include "params/validatefields.h"
#include "prompter/qzyvenablewhenvalid.h"
#include "toolkit/ustringarray.h"
#include "uicore/displaytext.h"
#include "uicore/filenames.h"
#include "uicore/mostrecentpath.h"
#include "uicore/settingsmanager.h"
#include "util/zyvarchivecontents.h"
#include "widgets/parameterlabelprompt.h"
#include "widgets/qzyvcheckbox.h"
#include "widgets/qzyvlineedit.h"
#include "widgets/qzyvmessagebox.h"
#include "widgets/qzyvselectfile.h"
#include "widgets/qzyvselectionwidget.h"
#include "widgets/qzyvtoolbutton.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

namespace {

// Shared by setupUi(), which builds the proposed file name from this entry, and metadataValues(),
// which fills the entry from the file name when it is empty.
const QString kTemplateTitleKey = QStringLiteral("TITLE");

// Anything but Yes, in whatever letter case, counts as no, including an empty or invalid value.
bool templateScriptedYes(const QVariant& value)
{
    return value.toString().compare(QLatin1String("Yes"), Qt::CaseInsensitive) == 0;
}

QString templateYesNo(bool value)
{
    return value ? QStringLiteral("Yes") : QStringLiteral("No");
}

} // namespace

QZYVSaveAsTemplateDlg::QZYVSaveAsTemplateDlg(const QHash<QString, QString>& metadata, bool useDefaultWorkspaceFolder,
                                             QWidget* parent)
    : QZYVDialog({{QStringLiteral("tl_save_template"), QString()}}, parent),
      metadata_(metadata),
      useDefaultWorkspaceFolder_(useDefaultWorkspaceFolder)
{
    setObjectName(QStringLiteral("SaveAsTemplateDlg"));
    setWindowTitle(tr("Save as Template"));
    // Must come after the members are initialised: it reads metadata_ and, through startFolder(),
    // useDefaultWorkspaceFolder_.
    setupUi();
}

QZYVSaveAsTemplateDlg::~QZYVSaveAsTemplateDlg() = default;

QString QZYVSaveAsTemplateDlg::startFolder() const
{
    return ui::core::getMostRecentPath(useDefaultWorkspaceFolder_
                                           ? ui::core::SettingsManager::getDefaultWorkspaceDirType()
                                           : int(ui::core::DefaultSaveDir));
}

void QZYVSaveAsTemplateDlg::setupUi()
{
    publish_ = new QZYVCheckBox(QStringLiteral("check"), tr("Publish to ZYV Corvix"), this);
    saveCache_ = new QZYVCheckBox(QStringLiteral("saveCache"), tr("Include Data Caches"), this);
    // Stays hidden until setDataCachesAvailable(true) is called.
    saveCache_->setVisible(false);

    // Location.
    auto* locationGroup = new QGroupBox(this);
    auto* locationGrid = new QGridLayout(locationGroup);
    auto* caption = new QLabel(ui::ext::getParameterLabelPrompt(ui::core::noPrompt(tr("Location")), true), locationGroup);
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    location_ = new QZYVLineEdit(QStringLiteral("TemplateLocation"), locationGroup);
    browse_ = new QZYVToolButton(QStringLiteral("..."), locationGroup);
    browse_->setHorizontalEllipsis();
    locationGrid->addWidget(caption, 0, 0);
    locationGrid->addWidget(location_, 0, 1);
    locationGrid->addWidget(browse_, 0, 2);
    locationGrid->addWidget(publish_, 1, 1, 1, 2);
    // A start folder /w and the title Roads give /w/Roads.zqwt, which prettyUpFileName() then
    // processes. Without a title only the suffix follows the slash.
    location_->setText(ui::core::prettyUpFileName(startFolder() + QLatin1Char('/') + metadata_.value(kTemplateTitleKey)
                                                  + QStringLiteral(".zqwt")));

    // Template parameters.
    auto* parametersGroup = new QGroupBox(tr("Template Parameters"), this);
    auto* parametersGrid = new QGridLayout(parametersGroup);
    const QStringList categories = TransformerMgr::instance().getCategories();
    properties_ = new QZYVDocumentPropertiesWidget(QString(), QZYVDocumentPropertiesWidget::Template, categories,
                                                   false, this);
    properties_->setData(metadata_);
    parametersGrid->addWidget(properties_, 0, 0, 1, 3);

    // Files.
    auto* filesGroup = new QGroupBox(tr("Files To Add"), this);
    auto* filesLayout = new QVBoxLayout(filesGroup);
    QZYVSelectionWidget::Options listOptions;
    listOptions.mode = QZYVSelectionWidget::FileList;
    files_ = new QZYVSelectionWidget(QStringLiteral("templateFiles"), listOptions, filesGroup);
    files_->setSelectAll(true);
    filesLayout->addWidget(saveCache_);
    filesLayout->addWidget(files_);

    // Buttons.
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(addHelpButton());
    bottom->addStretch(1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    bottom->addWidget(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(locationGroup);
    layout->addWidget(parametersGroup);
    layout->addWidget(filesGroup, 1);
    layout->addLayout(bottom);

    // textEdited is emitted for the user's typing but not for setText(). That matters in
    // selectDestination(), which lowers confirmOverwrite_ and then sets the text: with textChanged
    // the flag would go straight up again.
    connect(location_, &QLineEdit::textEdited, this, &QZYVSaveAsTemplateDlg::onLocationChanged);
    connect(browse_, &QToolButton::clicked, this, &QZYVSaveAsTemplateDlg::selectDestination);
    connect(buttons, &QDialogButtonBox::accepted, this, &QZYVSaveAsTemplateDlg::onOk);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // This handler and the next keep the two boxes exclusive: ticking one disables the other, and
    // clearing it enables the other again. They act on the enabled state only, so code that ticks
    // a box itself has to look at isEnabled() first, as applyScriptedValues() does.
    connect(publish_, &QCheckBox::toggled, this, [this](bool ticked) {
        saveCache_->setEnabled(!ticked);
        saveCache_->setExplanationText(tr("Data Caches not supported when Publishing to Server"));
    });
    connect(saveCache_, &QCheckBox::toggled, this, [this](bool ticked) {
        publish_->setEnabled(!ticked);
        publish_->setExplanationText(tr("Publishing to Server not supported when including Data Caches"));
    });

    location_->setZYVValidator(new QZYVTemplateLocationValidator(this));
    location_->registerValidator(validatedFields());
    new QZYVEnableWhenValid(ok_, validatedFields());
    // The validator is registered and the OK button tied to the result by now, so this first run
    // judges the proposed location before any typing.
    validatedFields()->validate();
}

QString QZYVSaveAsTemplateDlg::templateFilePath() const
{
    return location_->text();
}

void QZYVSaveAsTemplateDlg::setTemplateFilePath(const QString& path)
{
    location_->setText(path);
}

void QZYVSaveAsTemplateDlg::setReferencedFiles(const QList<QString>& files)
{
    // Clears the files marked missing for an earlier list, so they don't linger beside the new
    // one.
    files_->setMissingItems({}, QString());
    files_->setItems(files);
}

QList<QString> QZYVSaveAsTemplateDlg::filesToInclude() const
{
    return files_->selection(true);
}

void QZYVSaveAsTemplateDlg::setDataCachesAvailable(bool available)
{
    // Unticking comes first because it fires the toggled handler, which enables publish_ again. A
    // box hidden while ticked would keep publishing disabled with no visible way to undo it, and
    // saveDataCachesRequested() would still return true.
    if (!available)
        saveCache_->setChecked(false);
    saveCache_->setVisible(available);
}

bool QZYVSaveAsTemplateDlg::publishToZyvServerRequested() const
{
    return publish_->isChecked();
}

bool QZYVSaveAsTemplateDlg::saveDataCachesRequested() const
{
    return saveCache_->isChecked();
}

QHash<QString, QString> QZYVSaveAsTemplateDlg::metadataValues() const
{
    QHash<QString, QString> values = properties_->values(false);
    // completeBaseName() cuts only the last suffix: /w/roads.v2.zqwt gives the title roads.v2.
    // Only the returned copy is filled in; the properties panel keeps its empty title.
    if (values.value(kTemplateTitleKey).isEmpty())
        values.insert(kTemplateTitleKey, QFileInfo(QDir::fromNativeSeparators(location_->text())).completeBaseName());
    return values;
}

void QZYVSaveAsTemplateDlg::onLocationChanged(const QString& text)
{
    // The new text itself doesn't matter, only that the location no longer comes from the file
    // dialog.
    Q_UNUSED(text);
    confirmOverwrite_ = true;
}

void QZYVSaveAsTemplateDlg::selectDestination()
{
    // Browsing starts from the location already entered, or from the start folder when the field
    // is empty.
    const QString start = location_->text().isEmpty() ? startFolder() : location_->text();
    // Being static, the filter is built on the first call and reused, so its translated text stays
    // as it was then.
    static const QString filter = ui::core::toQtFileFilter(
        ui::core::toFilterList(tr("ZYV Trellan Template Files") + QStringLiteral(" (*.zqwt)|*.zqwt")));
    const QString chosen = QZYVSelectFileToSave(this, tr("Save As"), start, filter);
    // An empty result means nothing was chosen; the location and confirmOverwrite_ both stay as
    // they were.
    if (chosen.isEmpty())
        return;
    // The file dialog has asked about an existing file already.
    confirmOverwrite_ = false;
    location_->setText(QDir::toNativeSeparators(chosen));
}

bool QZYVSaveAsTemplateDlg::verifyFilesToAdd()
{
    const QList<QString> ticked = files_->selection(true);
    const vxk::UStringArray files = vxk::UStringArray::fromQStringList(ticked, vxk::Encoding::Utf16);
    vxk::UStringArray missing;
    ZYVArchiveContents contents;
    // The contents object is local and dropped on return, so this call serves only to learn which
    // of the ticked files are missing.
    if (contents.addFiles(files, missing, true))
        return true;
    const QStringList missingFiles = missing.toQStringList();
    QStringList shown;
    // The message is shown as rich text, so each name is escaped: R&D.txt would otherwise be read
    // as markup. The line breaks are joined in afterwards, or they would be escaped too.
    for (const QString& file : missingFiles)
        shown.append(QDir::toNativeSeparators(file).toHtmlEscaped());
    const QString list = QStringLiteral("<hr>") + shown.join(QStringLiteral("<br>")) + QStringLiteral("<hr>");
    bool checked = false;
    const QMessageBox::StandardButton answer = QZYVMessageBox::showMessageBox(
        this, QMessageBox::Warning, tr("Missing Files"),
        tr("<b>Following file(s) not found and will be excluded from the template:</b> %0 <b>Continue with "
           "template creation?</b>")
            .replace(QStringLiteral("%0"), list),
        QString(), QString(), QMessageBox::Yes | QMessageBox::No, QMessageBox::No, 0, checked);
    if (answer == QMessageBox::No)
        return false;
    // Leave them out, as the question says: they stay listed, greyed and unticked.
    QList<QString> gone = files_->missingItems();
    // Files found missing in an earlier run are kept and new ones added once each. OK can be
    // pressed again after the overwrite question was declined: if a was missing then and b is now,
    // the list becomes a, b.
    for (const QString& file : missingFiles)
        if (!gone.contains(file))
            gone.append(file);
    QList<QString> available = files_->items();
    for (const QString& file : missingFiles)
        available.removeAll(file);
    files_->setItems(available);
    files_->setMissingItems(gone, tr("Not found: left out of the template"));
    return true;
}

void QZYVSaveAsTemplateDlg::onOk()
{
    // Either refusal returns before accept(), so the dialog stays open with its entries. Missing
    // files agreed to here stay left out even if the overwrite question is then declined.
    if (!verifyFilesToAdd())
        return;
    const QString path = QDir::fromNativeSeparators(location_->text());
    // An existing file typed as the location is asked about. The same file picked through
    // selectDestination() is not, because confirmOverwrite_ is false then, until the next edit
    // raises it.
    if (confirmOverwrite_ && QFileInfo::exists(path)) {
        bool checked = false;
        const QMessageBox::StandardButton answer = QZYVMessageBox::showMessageBox(
            this, QMessageBox::Warning, tr("Confirm File Overwrite"),
            tr("'%0' already exists.<br><b>Do you want to replace it?</b>")
                .replace(QStringLiteral("%0"), QFileInfo(path).fileName().toHtmlEscaped()),
            QString(), QString(), QMessageBox::Yes | QMessageBox::No, QMessageBox::No, 0, checked);
        if (answer != QMessageBox::Yes)
            return;
    }
    accept();
}

void QZYVSaveAsTemplateDlg::applyScriptedValues(const QVariantMap& values)
{
    const auto location = values.constFind(QStringLiteral("TemplateLocation"));
    if (location != values.constEnd()) {
        // As typed: a typed location asks before replacing a file.
        location_->setText(location->toString());
        onLocationChanged(location_->text());
    }
    // The order decides when both boxes are scripted as Yes: ticking publish_ disables saveCache_,
    // so the second step is skipped. If saveCache_ was ticked beforehand, publish_ is disabled and
    // this step is skipped instead, even when the next one clears saveCache_.
    if (values.contains(QStringLiteral("check")) && publish_->isEnabled())
        publish_->setChecked(templateScriptedYes(values.value(QStringLiteral("check"))));
    // isHidden() reports the box's own state, so this works before the dialog is shown, when
    // isVisible() would be false for every box.
    if (values.contains(QStringLiteral("saveCache")) && saveCache_->isEnabled() && !saveCache_->isHidden())
        saveCache_->setChecked(templateScriptedYes(values.value(QStringLiteral("saveCache"))));
    // Starts from the present ticks, so files the script doesn't name keep theirs. With a and b
    // ticked and b scripted as No, a remains. Removing a file before appending it keeps it from
    // being listed twice, and paths not in the list are ignored.
    QList<QString> ticked = files_->selection(true);
    bool changed = false;
    for (const QString& file : files_->items()) {
        const auto it = values.constFind(file);
        if (it == values.constEnd())
            continue;
        changed = true;
        ticked.removeAll(file);
        if (templateScriptedYes(*it))
            ticked.append(file);
    }
    // With no listed file named in the script, the selection is not touched at all.
    if (changed)
        files_->setSelectedItems(ticked);
}

// Uses the keys applyScriptedValues() reads. Unticked files are recorded as No rather than left
// out, since a file without an entry would keep its tick on replay.
QVariantMap QZYVSaveAsTemplateDlg::recordedValues() const
{
    QVariantMap values;
    values.insert(QStringLiteral("TemplateLocation"), location_->text());
    values.insert(QStringLiteral("check"), templateYesNo(publish_->isChecked()));
    values.insert(QStringLiteral("saveCache"), templateYesNo(saveCache_->isChecked()));
    const QList<QString> ticked = files_->selection(true);
    const QSet<QString> tickedSet(ticked.cbegin(), ticked.cend());
    for (const QString& file : files_->items())
        values.insert(file, templateYesNo(tickedSet.contains(file)));
    return values;
}

#include "moc_qzyvsaveastemplatedlg.cpp"
