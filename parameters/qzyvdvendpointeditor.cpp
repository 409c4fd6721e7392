/*
 * Builds the panel and keeps the input type, the sample list and the JSON text in step. Switching
 * the input type, or the entry of the combo in use, ends in loadTemplate or loadSample, which
 * replace the editor's text and then disable Save until the next edit. The sample list is filled
 * by a worker whose names reach applySampleListing on the GUI thread, so it changes some time
 * after refreshSampleList returns. Switching to samples, a change in the watched folder, a newly
 * chosen folder and a save in sample mode all start that listing.
 */
#include "parameters/qzyvdvendpointeditor.h"

#include "prompter/qzyvcodeeditor.h"
#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"
#include "server/qzyvserverutil.h"
#include "toolkit/filenames.h"
#include "uicore/displaytext.h"
#include "uicore/filenames.h"
#include "uicore/filepathmapping.h"
#include "uicore/naturalsort.h"
#include "uicore/queuedcallbackeventfilter.h"
#include "widgets/qzyvbannerlabel.h"
#include "widgets/qzyvcombobox.h"
#include "widgets/qzyvmessagebox.h"
#include "widgets/qzyvpushbutton.h"
#include "widgets/qzyvradiobutton.h"
#include "widgets/qzyvselectfile.h"
#include "widgets/savecontentstofile.h"
#include "wsmodel/recordnodemgr.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsuperdoc.h"

#include <QCompleter>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QSet>
#include <QStringListModel>
#include <QThreadPool>
#include <QVBoxLayout>

namespace {

// Empty without a document or its parent; the callers treat that like a workspace whose folders do
// not exist.
std::optional<qzyvutil::dv::Paths> workspacePaths(const TLMainDoc* document)
{
    const TLSuperDoc* superDoc = document ? document->parent() : nullptr;
    if (!superDoc)
        return std::nullopt;
    return qzyvutil::dv::resolvePaths(superDoc->workspacePath());
}

// Whether `path` lies inside `folder` (both existing; links resolved).
bool insideFolder(const QString& path, const QString& folder)
{
    // canonicalFilePath gives an empty string for a path that does not exist, so a missing file or
    // folder counts as outside. The added slash keeps sibling folders apart: with the root
    // /w/templates, /w/templates/a.json is inside and /w/templates-old/a.json is not.
    const QString file = QFileInfo(path).canonicalFilePath();
    const QString root = QFileInfo(folder).canonicalFilePath();
    return !file.isEmpty() && !root.isEmpty() && file.startsWith(root + QLatin1Char('/'));
}

} // namespace

QZYVDVEndpointEditor::QZYVDVEndpointEditor(TLMainDoc* document, QWidget* parent) : QWidget(parent), document_(document)
{
    setObjectName(QStringLiteral("DV_ENDPOINT_TESTING"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* group = new QGroupBox(tr("Endpoint Testing"), this);
    group->setObjectName(QStringLiteral("dv_endpoint_testing_group"));
    group->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    QMargins margins = group->contentsMargins();
    margins.setLeft(0);
    margins.setRight(0);
    group->setContentsMargins(margins);
    outer->addWidget(group);
    auto* layout = new QVBoxLayout(group);

    auto* endpointLabel = new QLabel(ui::core::noPrompt(tr("Select Endpoint")), group);
    endpointLabel->setObjectName(QStringLiteral("dv_select_end_point_label"));
    layout->addWidget(endpointLabel);
    endpoints_ = new QZYVComboBox(QStringLiteral("dv_select_endpoint"), group);
    // Without a document or its node manager the list stays empty, and setEndPoint then returns
    // without loading anything.
    QStringList names;
    if (document_ && document_->recordNodeMgr())
        for (const TLRecordNode* node : document_->recordNodeMgr()->getList())
            if (node->isSourceNode())
                names.append(node->name());
    ui::core::naturalSortStringList(names);
    endpoints_->addItems(names);
    layout->addWidget(endpoints_);

    auto* inputLabel = new QLabel(ui::core::noPrompt(tr("Select Input Data")), group);
    inputLabel->setObjectName(QStringLiteral("dv_select_inputData"));
    layout->addWidget(inputLabel);
    auto* radioRow = new QHBoxLayout;
    useTemplate_ = new QZYVRadioButton(QStringLiteral("dv_use_template"), group);
    useTemplate_->setText(tr("Use Template"));
    useSample_ = new QZYVRadioButton(QStringLiteral("dv_use_sample"), group);
    useSample_->setText(tr("Use Sample"));
    radioRow->addWidget(useTemplate_);
    radioRow->addWidget(useSample_);
    radioRow->addStretch();
    layout->addLayout(radioRow);

    banner_ = new QZYVBannerLabel(QZYVBannerLabel::kWarning, group);
    banner_->setObjectName(QStringLiteral("dv_warning_banner"));
    banner_->setWordWrap(true);
    banner_->hide();
    layout->addWidget(banner_);

    sampleRow_ = new QWidget(group);
    sampleRow_->setObjectName(QStringLiteral("dv_sample_row"));
    auto* sampleLayout = new QHBoxLayout(sampleRow_);
    sampleLayout->setContentsMargins(0, 0, 0, 0);
    auto* sampleLabel = new QLabel(ui::core::noPrompt(tr("Select Sample File")), sampleRow_);
    sampleLabel->setObjectName(QStringLiteral("dv_select_sample_File"));
    sampleLayout->addWidget(sampleLabel);
    sampleFiles_ = new QZYVComboBox(QStringLiteral("dv_sample_files"), sampleRow_);
    sampleFiles_->setEditable(true);
    // The combo and its completer share this model, so one setStringList updates both the
    // drop-down and the suggestions.
    sampleModel_ = new QStringListModel(sampleFiles_);
    sampleFiles_->setModel(sampleModel_);
    sampleFiles_->setModelColumn(0);
    auto* completer = new QCompleter(sampleModel_, sampleFiles_);
    // The typed text may stand anywhere in a name, in either letter case: road suggests
    // My_Roads.json.
    completer->setFilterMode(Qt::MatchContains);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    sampleFiles_->setCompleter(completer);
    sampleLayout->addWidget(sampleFiles_, 1);
    folderButton_ = new QZYVPushButton(QStringLiteral("dv_select_samples_dir"), QString(), sampleRow_);
    folderButton_->setIcon(QZYVResourceManager::getResourceIcon(QLatin1String(qzyvres::Icon::kGenericOpen)));
    folderButton_->setToolTip(tr("Select 'Sample Data Directory'"));
    sampleLayout->addWidget(folderButton_);
    layout->addWidget(sampleRow_);

    json_ = new QZYVCodeEditor(QZYVCodeEditor::Json, group);
    json_->setObjectName(QStringLiteral("dv_json_editor"));
    json_->setReadOnly(false);
    json_->setAccordionVisible(false);
    layout->addWidget(json_, 1);

    auto* bottom = new QHBoxLayout;
    auto* options = new QZYVPushButton(QStringLiteral("dv_options"), tr("Options"), group);
    auto* menu = new QMenu(options);
    menu->setObjectName(QStringLiteral("OptionsMenu"));
    json_->populateMenu(menu, true);
    options->setMenu(menu);
    bottom->addWidget(options);
    bottom->addStretch();
    saveButton_ = new QZYVPushButton(QStringLiteral("dv_save"), tr("Save As Sample ..."), group);
    saveButton_->setEnabled(false);
    bottom->addWidget(saveButton_);
    layout->addLayout(bottom);

    watcher_ = new QFileSystemWatcher(this);
    // This only sets the member; watching the folder is left to the callers, here and in
    // refreshSampleList.
    setDefaultSamplesFolder();
    if (!samplesFolder_.isEmpty() && QFileInfo(samplesFolder_).isDir())
        watcher_->addPath(samplesFolder_);

    // Changing the choice emits toggled from both buttons, one going off and one going on. Acting
    // only on checked makes that a single switch.
    connect(useTemplate_, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked)
            updateInputType(Template);
    });
    connect(useSample_, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked)
            updateInputType(Sample);
    });
    connect(endpoints_, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        if (inputType_ == Template)
            loadTemplate(text);
    });
    // Only a sample shown as the input loads: a listing that changes the combo while the template is
    // the input leaves the editor's text alone.
    connect(sampleFiles_, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        if (inputType_ == Sample)
            loadSample(text);
    });
    // textChanged also comes from setPlainText, so the loaders have to disable Save after they set
    // the text, not before.
    connect(json_, &QPlainTextEdit::textChanged, this, [this] { saveButton_->setEnabled(true); });
    connect(saveButton_, &QPushButton::clicked, this, &QZYVDVEndpointEditor::save);
    connect(folderButton_, &QPushButton::clicked, this, &QZYVDVEndpointEditor::chooseSamplesFolder);
    // A notice that still arrives for a folder replaced in the meantime is ignored.
    connect(watcher_, &QFileSystemWatcher::directoryChanged, this, [this](const QString& path) {
        if (path == samplesFolder_)
            refreshSampleList();
    });
    // Comes last because it uses the widgets built above: it checks the template button, hides the
    // sample row and loads the template of the first endpoint.
    updateInputType(Template);
}

QZYVDVEndpointEditor::~QZYVDVEndpointEditor() = default;

void QZYVDVEndpointEditor::setEndPoint(const QString& name)
{
    if (endpoints_->count() == 0)
        return;
    int index = endpoints_->findText(name, Qt::MatchFixedString);
    if (index < 0)
        index = 0;
    {
        // The blocker keeps the combo's handler from loading the template too. The direct call
        // below loads it once, even when the index was already current and no signal would come.
        const QSignalBlocker quiet(endpoints_);
        endpoints_->setCurrentIndex(index);
    }
    loadTemplate(endpoints_->currentText());
}

QString QZYVDVEndpointEditor::endPoint() const
{
    return endpoints_->currentText();
}

// Replacing the text emits textChanged and so enables Save; a host that wants it disabled calls
// setSaveButtonEnabled afterwards.
void QZYVDVEndpointEditor::setJsonSample(const QString& sample)
{
    json_->setPlainText(sample);
}

QString QZYVDVEndpointEditor::jsonSample() const
{
    return json_->toPlainText();
}

void QZYVDVEndpointEditor::setSaveButtonEnabled(bool enabled)
{
    saveButton_->setEnabled(enabled);
}

QStringList QZYVDVEndpointEditor::sampleFiles() const
{
    return sampleModel_->stringList();
}

QString QZYVDVEndpointEditor::makeValidFileName(const QString& name)
{
    // Two blanks before and inside "  My   Roads" make no difference: the name passed on is "my
    // roads".
    return vxk::makeValidFileName(name.simplified().toLower(), true);
}

void QZYVDVEndpointEditor::updateInputType(InputType type)
{
    // Set before anything loads, because showWarning picks its text by it and the combo handlers
    // test it.
    inputType_ = type;
    saveButton_->setEnabled(false);
    // Without the blockers setChecked would emit toggled and enter this method again through the
    // handlers set up in the constructor.
    const QSignalBlocker quietTemplate(useTemplate_);
    const QSignalBlocker quietSample(useSample_);
    if (type == Sample) {
        useTemplate_->setChecked(false);
        useSample_->setChecked(true);
        sampleRow_->show();
        saveButton_->setText(tr("Save"));
        // The listing answers later, so loadSample works on the entry the combo holds now. If the
        // listing then changes the current text, the combo's handler loads that sample.
        refreshSampleList();
        loadSample(sampleFiles_->currentText());
    } else {
        useTemplate_->setChecked(true);
        useSample_->setChecked(false);
        sampleRow_->hide();
        saveButton_->setText(tr("Save As Sample ..."));
        loadTemplate(endpoints_->currentText());
    }
}

void QZYVDVEndpointEditor::setDefaultSamplesFolder()
{
    const std::optional<qzyvutil::dv::Paths> paths = workspacePaths(document_);
    // Leaves samplesFolder_ as it is when the workspace has no such folder, which is why
    // refreshSampleList clears the old value before calling this.
    if (paths && QFileInfo(paths->sampleDataFolder).isDir())
        samplesFolder_ = paths->sampleDataFolder;
}

QString QZYVDVEndpointEditor::readContents(const QString& path)
{
    QFile file(path);
    // The size is tested before opening, so a huge file is not read into memory: 16777216 bytes
    // still load, 16777217 do not. Text mode turns CR LF line ends into LF.
    if (file.size() > kMaxFileSize || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    return QString::fromLocal8Bit(file.readAll());
}

void QZYVDVEndpointEditor::loadTemplate(const QString& endpoint)
{
    QString text;
    bool found = false;
    const std::optional<qzyvutil::dv::Paths> paths = workspacePaths(document_);
    if (paths && QFileInfo(paths->requiredFolder()).isDir()) {
        QList<ui::core::FilePathMapping> mappings;
        const QDir templates(paths->templatesFolder);
        if (ui::core::readFromJson(templates.filePath(QLatin1String(qzyvutil::dv::kFileManifest)), mappings)) {
            // The endpoint and the manifest's names are compared in their sanitized form, so they
            // need to agree only in that.
            const QString wanted = ui::core::sanitizeFileName(endpoint);
            for (const ui::core::FilePathMapping& mapping : mappings) {
                if (ui::core::sanitizeFileName(mapping.first) != wanted)
                    continue;
                // The manifest comes with the workspace: a file it names outside the templates folder,
                // or one too large to be a template, is not read.
                const QString file = templates.filePath(mapping.second);
                // QDir::filePath returns an absolute name unchanged and keeps ".." parts, so the
                // joined path alone does not show where the file lies; insideFolder compares the
                // resolved locations.
                if (insideFolder(file, templates.path()) && QFileInfo(file).isFile()
                    && QFileInfo(file).size() <= kMaxFileSize) {
                    text = readContents(file);
                    found = true;
                }
                // The first entry with a matching name decides, even when its file is refused: a
                // later one with the same name is not tried and the warning appears.
                break;
            }
        }
    }
    if (found)
        banner_->hide();
    else
        showWarning();
    // Without a template the text is empty, which clears the JSON of the endpoint shown before.
    json_->setPlainText(text);
    saveButton_->setEnabled(false);
}

void QZYVDVEndpointEditor::loadSample(const QString& name)
{
    banner_->hide();
    QString text;
    const QDir folder(samplesFolder_);
    const QString file = name.isEmpty() ? QString() : folder.filePath(name);
    // QDir takes an empty path as the current directory, which exists, so the folder's name has to
    // be tested on its own or samples would be looked up there.
    if (!samplesFolder_.isEmpty() && folder.exists() && !file.isEmpty() && QFileInfo(file).isFile())
        text = readContents(file);
    else
        showWarning();
    json_->setPlainText(text);
    saveButton_->setEnabled(false);
}

void QZYVDVEndpointEditor::showWarning()
{
    banner_->setText(inputType_ == Sample
                         ? tr("Sample file not found. Please specify the sample data folder or enter test data in the "
                              "code editor.")
                         : tr("Template file not found. Please enter your test data in the code editor."));
    banner_->show();
}

void QZYVDVEndpointEditor::refreshSampleList()
{
    // A folder that has gone, or was never set, gives way to the workspace's default, which then
    // has to be watched as well.
    if (samplesFolder_.isEmpty() || !QFileInfo(samplesFolder_).isDir()) {
        samplesFolder_.clear();
        setDefaultSamplesFolder();
        if (!samplesFolder_.isEmpty())
            watcher_->addPath(samplesFolder_);
    }
    // The worker gets its own copy, since the GUI thread may change samplesFolder_ while the
    // listing runs.
    const QString folder = samplesFolder_;
    QPointer<QZYVComboBox> guard(sampleFiles_);
    QPointer<QZYVDVEndpointEditor> self(this);
    QThreadPool::globalInstance()->start([folder, guard, self] {
        // No value means that the folder is missing and leads to the warning; an empty list means
        // a folder without matching files and empties the combo.
        std::optional<QStringList> names;
        const QDir dir(folder);
        if (!folder.isEmpty() && dir.exists())
            names = dir.entryList({QLatin1String(qzyvutil::dv::kJsonWildCard)}, QDir::Files, QDir::Unsorted);
        // The pointers are only looked at on the GUI thread, where the panel lives.
        auto deliver = [guard, self, names] {
            if (guard && self)
                self->applySampleListing(names);
        };
        // If queue returns false, the callback is posted to the application object instead, whose
        // event loop also runs it on the GUI thread.
        if (!ui::core::QueuedCallbackEventFilter::queue(deliver))
            QMetaObject::invokeMethod(QCoreApplication::instance(), deliver, Qt::QueuedConnection);
    });
}

void QZYVDVEndpointEditor::applySampleListing(const std::optional<QStringList>& names)
{
    if (!names) {
        showWarning();
    } else {
        const QStringList now = sampleModel_->stringList();
        // Compared as sets, so a.json, b.json against b.json, a.json is no change. Leaving the
        // model alone keeps the current entry and the text being edited, which loading a sample
        // would replace.
        if (QSet<QString>(names->cbegin(), names->cend()) != QSet<QString>(now.cbegin(), now.cend()))
            sampleModel_->setStringList(*names);
    }
    // Emitted for a missing folder too, so whoever waits for a listing gets an answer in both
    // cases.
    emit sampleListRefreshed();
}

void QZYVDVEndpointEditor::selectSample(const QString& name)
{
    int index = sampleFiles_->findText(name, Qt::MatchFixedString);
    // An unknown name falls back to the first entry; the count test below keeps an empty combo out
    // of this.
    if (index < 0)
        index = 0;
    if (sampleFiles_->count() > 0)
        sampleFiles_->setCurrentIndex(index);
}

void QZYVDVEndpointEditor::chooseSamplesFolder()
{
    const QString chosen = QZYVSelectDirectory(this, folderButton_->toolTip(), samplesFolder_, QFileDialog::ShowDirsOnly);
    if (chosen == samplesFolder_)
        return;
    // The old folder is unwatched while the member still names it. An empty choice is not watched
    // here: refreshSampleList replaces it by the default folder, if there is one, and watches
    // that.
    if (!samplesFolder_.isEmpty())
        watcher_->removePath(samplesFolder_);
    if (!chosen.isEmpty() && QFileInfo(chosen).isDir())
        watcher_->addPath(chosen);
    samplesFolder_ = chosen;
    refreshSampleList();
    selectSample(sampleFiles_->currentText());
}

void QZYVDVEndpointEditor::save()
{
    const QByteArray contents = json_->toPlainText().toUtf8();
    const QDir folder(samplesFolder_);
    auto ask = [&](const QString& proposal) {
        return QZYVSelectFileToSave(this, QString(), folder.filePath(proposal),
                                    QLatin1String(qzyvutil::dv::kJsonWildCard));
    };
    if (inputType_ == Template) {
        // The endpoint Roads is passed to vxk::makeValidFileName as roads-sample.json. The arg
        // call with two strings fills both places in one pass, so a "%2" in an endpoint's name
        // stays plain text.
        const QString target = ask(makeValidFileName(QStringLiteral("%1-%2.json").arg(endPoint(), QStringLiteral("sample"))));
        // A failed write returns before Save is disabled, so the user can try again at once.
        if (!target.isEmpty() && !qzyvutil::saveContentsToFile(contents, target)) {
            QZYVMessageBox::showInformation(
                this, tr("Unable to save template as sample to the specified location: %1").arg(target));
            return;
        }
        saveButton_->setEnabled(false);
        return;
    }
    const QString current = sampleFiles_->currentText();
    QString target;
    // A current entry that names an existing file is overwritten without a dialog; otherwise the
    // user is asked for a place, with sampleData.json proposed.
    if (!current.isEmpty() && !samplesFolder_.isEmpty() && QFileInfo(folder.filePath(current)).isFile())
        target = folder.filePath(current);
    else
        target = ask(makeValidFileName(QStringLiteral("sampleData.json")));
    if (!target.isEmpty() && !qzyvutil::saveContentsToFile(contents, target)) {
        QZYVMessageBox::showInformation(this, tr("Unable to save sample data to the specified location: %1").arg(target));
        return;
    }
    saveButton_->setEnabled(false);
    // Only starts the listing. Its answer is queued, so the code below still works with the names
    // listed so far.
    refreshSampleList();
    const QString fileName = QFileInfo(target).fileName();
    if (!target.isEmpty() && fileName != current) {
        // A new sample in the samples folder is offered at once, so that selecting it shows what was
        // just saved rather than another sample; the listing under way then finds it there already.
        if (QFileInfo(target).absolutePath() == QFileInfo(samplesFolder_).absoluteFilePath()
            && sampleFiles_->findText(fileName, Qt::MatchFixedString) < 0) {
            QStringList names = sampleModel_->stringList();
            names.append(fileName);
            sampleModel_->setStringList(names);
        }
        // A changed entry makes the combo's handler read the new file back through loadSample.
        selectSample(fileName);
    }
}

#include "moc_qzyvdvendpointeditor.cpp"
