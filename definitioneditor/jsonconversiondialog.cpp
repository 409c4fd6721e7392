/*
 * Keeps two editors in step: a change of the input text makes updateJson run it through
 * convertedLines, build a parameter form from the lines and print that form's definition as JSON.
 * Typing, loading and scripted input share this path, because they change the input editor and its
 * signal does the rest. Saving starts from the text in the output editor, lays it out in a
 * temporary editor and writes the result. No intermediate result is stored, so the output follows
 * from the input text alone.
 */
#include "jsonconversiondialog.h"

#include <params/defjson.h>
#include <params/modelform.h>
#include <prompter/qzyvcodeeditor.h>
#include <toolkit/atomicfile.h>
#include <uicore/filenames.h>
#include <uicore/textutil.h>
#include <widgets/qzyvmessagebox.h>
#include <widgets/qzyvselectfile.h>

#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QPushButton>
#include <QSplitter>
#include <QTextStream>
#include <QVBoxLayout>

namespace {

const QString kSettingsContext = QStringLiteral("JSONConversionDialog");

const QString& openFilter()
{
    // Built on the first call and kept, so the translated text stays in the language that was
    // active then.
    static const QString filter = ui::core::toQtFileFilter(
        ui::core::toFilterList(JSONConversionDialog::tr("All Files") + QStringLiteral(" (*)|*")));
    return filter;
}

const QString& saveFilter()
{
    static const QString filter = ui::core::toQtFileFilter(ui::core::toFilterList(
        JSONConversionDialog::tr("JSON Files") + QStringLiteral(" (*.json)|*.json|") + JSONConversionDialog::tr("All Files")
        + QStringLiteral(" (*)|*")));
    return filter;
}

} // namespace

JSONConversionDialog::JSONConversionDialog(QWidget* parent)
    : QZYVDialog({}, nullptr) // a window of its own, whatever the caller
{
    // The base class gets a null parent, so the caller's widget does not own this dialog and does
    // not delete it.
    Q_UNUSED(parent);
    setObjectName(kSettingsContext);
    setWindowTitle(tr("JSON Definition Conversion"));
    resize(maximumZyvDialogSize(QPoint(), false).boundedTo(QSize(1100, 725)));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    auto* layout = new QVBoxLayout(this);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    layout->addWidget(splitter);

    auto* inputBox = new QGroupBox(tr("GUI Line Input"), splitter);
    auto* inputLayout = new QVBoxLayout(inputBox);
    input_ = new QZYVCodeEditor(QZYVCodeEditor::Plain, inputBox);
    input_->setObjectName(QStringLiteral("GuiLineInput"));
    inputLayout->addWidget(input_);
    auto* load = new QPushButton(tr("Load File..."), inputBox);
    load->setObjectName(QStringLiteral("LoadFile"));
    load->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    inputLayout->addWidget(load);

    auto* outputBox = new QGroupBox(tr("JSON Output"), splitter);
    auto* outputLayout = new QVBoxLayout(outputBox);
    output_ = new QZYVCodeEditor(QZYVCodeEditor::Json, outputBox);
    output_->setObjectName(QStringLiteral("JsonOutput"));
    output_->setReadOnly(true);
    outputLayout->addWidget(output_);
    auto* save = new QPushButton(tr("Save..."), outputBox);
    save->setObjectName(QStringLiteral("SaveJson"));
    save->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    outputLayout->addWidget(save);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, Qt::Horizontal, this);
    layout->addWidget(buttons);

    connect(load, &QPushButton::released, this, &JSONConversionDialog::openFile);
    connect(save, &QPushButton::released, this, &JSONConversionDialog::saveFile);
    connect(buttons, &QDialogButtonBox::rejected, this, &JSONConversionDialog::reject);
    connect(input_, &QPlainTextEdit::textChanged, this, &JSONConversionDialog::updateJson);
    // Nothing has emitted textChanged yet, so this call gives the output its first content, the
    // JSON of an empty input.
    updateJson();
}

JSONConversionDialog::~JSONConversionDialog() = default;

QStringList JSONConversionDialog::convertedLines(const QString& text)
{
    QStringList lines = text.split(QLatin1Char('\n'), Qt::KeepEmptyParts, Qt::CaseSensitive);
    for (QString& line : lines) {
        // The dash goes before the keyword test, so "-DEFAULT_VALUE A $(B)" is recognised and
        // emptied. One dash at most is dropped: "--X" goes on as "-X".
        if (line.startsWith(QLatin1Char('-')))
            line.remove(0, 1);
        if (line.startsWith(QLatin1String("DEFAULT_VALUE")) && line.contains(QLatin1String("$(")))
            line.clear();
        else
            line = ui::core::tokenizeLine(line, nullptr, false, true, false).join(QLatin1Char(' '));
    }
    // Lines are rewritten or emptied in place but not removed, so entry n still belongs to input
    // line n.
    return lines;
}

void JSONConversionDialog::updateJson()
{
    // The form lives for this one conversion; it is rebuilt from the whole input at each change,
    // so no definition from earlier text can linger.
    const ui::param::model::Form form(convertedLines(input_->toPlainText()), nullptr, nullptr);
    output_->setPlainText(QString::fromUtf8(ui::param::def::json::toJsonByteArray(form.definition(), 2)));
}

bool JSONConversionDialog::loadInput(const QString& path)
{
    QFile file(path);
    const QFileInfo info(path);
    // A missing path or a directory fails isFile, and the size is tested before opening, so an
    // oversized file is turned down without reading it.
    if (!info.isFile() || info.size() > kMaxInputFileSize || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    // Asks for one byte more than the limit: 16777217 bytes can come back only if the file has
    // outgrown the 16777216 accepted above, while a file of exactly the limit still passes.
    const QByteArray bytes = file.read(kMaxInputFileSize + 1);
    if (bytes.size() > kMaxInputFileSize)
        return false; // grew while being read
    QTextStream stream(bytes);
    // Replacing the text emits textChanged, which regenerates the JSON before this method returns
    // true.
    input_->setPlainText(stream.readAll());
    return true;
}

void JSONConversionDialog::openFile()
{
    const QString path = QZYVSelectFileToOpen(parentWidget(), tr("Input File"), QString(), openFilter());
    if (!path.isEmpty())
        loadInput(path);
}

bool JSONConversionDialog::writeOutput(const QString& path, QString* reason) const
{
    // Formatting happens in a throwaway editor, so the output pane keeps the text it shows and
    // this const method leaves the dialog unchanged.
    QZYVCodeEditor formatted(QZYVCodeEditor::Json, nullptr);
    formatted.setPlainText(output_->toPlainText());
    formatted.formatJSON();
    return vxk::AtomicFile::writeFile(path, formatted.toPlainText().toUtf8(), reason);
}

void JSONConversionDialog::saveFile()
{
    const QString path = QZYVSelectFileToSave(parentWidget(), tr("Save JSON as"), QString(), saveFilter());
    if (path.isEmpty())
        return;
    // Path and reason are escaped because the message contains markup; a name like "a<b.json"
    // would otherwise be read as a tag. Both go into one arg call, so a "%2" inside the path is
    // not replaced by the reason.
    if (QString reason; !writeOutput(path, &reason))
        QZYVMessageBox::showError(this, QObject::tr("Cannot save file"),
                                  {.informativeText = QObject::tr("We were unable to save <b>%1</b>: %2.")
                                                          .arg(path.toHtmlEscaped(), reason.toHtmlEscaped()),
                                   .title = QObject::tr("Saving JSON")});
}

void JSONConversionDialog::applyScriptedValues(const QVariantMap& values)
{
    // The order matters: the input is set first, a loaded file then replaces it, and the save
    // comes last so that it writes the JSON of the final input.
    if (values.contains(QStringLiteral("input")))
        input_->setPlainText(values.value(QStringLiteral("input")).toString());
    if (values.value(QStringLiteral("load")).toBool())
        openFile();
    if (values.value(QStringLiteral("save")).toBool())
        saveFile();
}

QVariantMap JSONConversionDialog::recordedValues() const
{
    return {{QStringLiteral("input"), input_->toPlainText()}, {QStringLiteral("output"), output_->toPlainText()}};
}

void JSONConversionDialog::loadSettings()
{
    loadSizeSettings(kSettingsContext);
}

void JSONConversionDialog::saveSettings()
{
    saveSizeSettings(kSettingsContext);
}

#include "moc_jsonconversiondialog.cpp"
