/*
 * Describes the dialog's fields for one format as definition lines, builds a form from them and
 * shows it in a query view. Choosing another format builds a new form and carries over only the
 * dataset and coordinate system. The answers are read from the form on show, with settingNames_
 * and shownFormat_ telling which settings and format it holds, so showFormat() has to update these
 * together with the view. The free functions at the end run the dialog for a caller, guess a
 * reader format from a file suffix and edit an exposed-attribute list.
 */
#include "prompter/qzyvformatdialog.h"

#include "catalogue/formatdefinition.h"
#include "catalogue/formatutil.h"
#include "params/modelform.h"
#include "params/modelparameter.h"
#include "prompter/qzyvqueryview.h"
#include "uicore/textutil.h"

#include <QFileInfo>
#include <QWidget>

// These names are written into the definition lines and used again to find the parameters in the
// form, so both sides must go through the constants.
const QString QZYVFormatDialog::kFormatParameter = QStringLiteral("_ZYV_FORMAT");
const QString QZYVFormatDialog::kDatasetParameter = QStringLiteral("_ZYV_DATASET");
const QString QZYVFormatDialog::kCoordSysParameter = QStringLiteral("_ZYV_COORDSYS");
const QString QZYVFormatDialog::kSchemaChoiceParameter = QStringLiteral("_ZYV_SCHEMA_CHOICE");
const QString QZYVFormatDialog::kSchemaChoiceAutomatic = QStringLiteral("AUTOMATIC");
const QString QZYVFormatDialog::kSchemaChoiceManual = QStringLiteral("MANUAL");
const QString QZYVFormatDialog::kSchemaChoiceDynamic = QStringLiteral("DYNAMIC");
const QString QZYVFormatDialog::kSchemaChoiceImport = QStringLiteral("IMPORT");
const QString QZYVFormatDialog::kSchemaChoiceCopyFromReader = QStringLiteral("COPY_FROM_READER");
const QString QZYVFormatDialog::kSchemaChoiceIgnoreCannedSchema = QStringLiteral("IGNORE_CANNED_SCHEMA");

namespace {

// Makes one choice of a LOOKUP_CHOICE line, with quotes in the label doubled: the label Tab "x"
// with value TAB gives "Tab ""x""",TAB.
QString formatChoiceEntry(const QString& text, const QString& value)
{
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QStringLiteral("\"%1\",%2").arg(quoted, value);
}

// The dialog's definition lines for one format.
QStringList formatDialogLines(bool destination, const QString& title, const QStringList& formats,
                              const QString& format, QStringList& settingNames)
{
    ui::param::model::FormatUtil& util = ui::param::model::FormatUtil::instance();
    QStringList choices;
    for (const QString& name : formats)
        choices.append(formatChoiceEntry(util.longName(name).isEmpty() ? name : util.longName(name), name));
    // The choices are joined by "%", which is also arg()'s placeholder sign. Passing both
    // arguments in one call keeps the inserted text from being scanned for placeholders again.
    QStringList lines{QStringLiteral("GUI TITLE ") + title,
                      QStringLiteral("GUI LITERAL LOOKUP_CHOICE %1 %2 Format:")
                          .arg(QZYVFormatDialog::kFormatParameter, choices.join(QLatin1Char('%')))};
    const std::optional<FormatDefinition> definition = util.definition(format);
    // A format without a definition is treated as file based, with a filter for all files, so the
    // dialog still has a dataset field.
    const QString datasetType = definition ? definition->datasetType : QStringLiteral("FILE");
    QString filter = definition ? definition->fileExtensions : QString();
    if (filter.isEmpty())
        filter = QStringLiteral("All_Files(*)|*");
    // The dataset type picks the field: a folder, a file, or plain text for a type not known here.
    // A reader may take several files (MULTIFILE), a writer names one (FILENAME). For NONE no
    // field is added, and dataset() then answers an empty string.
    if (datasetType == QLatin1String("DIRECTORY"))
        lines.append(QStringLiteral("GUI %1 %2 Dataset:")
                         .arg(destination ? QStringLiteral("DIRNAME") : QStringLiteral("DIRNAME_SRC"),
                              QZYVFormatDialog::kDatasetParameter));
    else if (datasetType.startsWith(QLatin1String("FILE")))
        lines.append(QStringLiteral("GUI %1 %2 %3 Dataset:")
                         .arg(destination ? QStringLiteral("FILENAME") : QStringLiteral("MULTIFILE"),
                              QZYVFormatDialog::kDatasetParameter, filter));
    else if (datasetType != QLatin1String("NONE"))
        lines.append(QStringLiteral("GUI TEXT %1 Dataset:").arg(QZYVFormatDialog::kDatasetParameter));
    lines.append(QStringLiteral("GUI OPTIONAL COORDSYS %1 Coordinate System:").arg(QZYVFormatDialog::kCoordSysParameter));
    if (destination) {
        // In "%2%" the first two characters are the placeholder and the last is the separator
        // between choices, giving "Automatic",AUTOMATIC%"Manual",MANUAL and so on.
        lines.append(QStringLiteral("GUI LITERAL LOOKUP_CHOICE %1 \"Automatic\",%2%\"Manual\",%3%\"Dynamic\",%4%"
                                    "\"Import from Dataset\",%5%\"Copy from Reader\",%6 Schema Definition:")
                         .arg(QZYVFormatDialog::kSchemaChoiceParameter, QZYVFormatDialog::kSchemaChoiceAutomatic,
                              QZYVFormatDialog::kSchemaChoiceManual, QZYVFormatDialog::kSchemaChoiceDynamic,
                              QZYVFormatDialog::kSchemaChoiceImport, QZYVFormatDialog::kSchemaChoiceCopyFromReader));
        lines.append(QStringLiteral("DEFAULT_VALUE %1 %2")
                         .arg(QZYVFormatDialog::kSchemaChoiceParameter, QZYVFormatDialog::kSchemaChoiceAutomatic));
    }
    // Cleared even when the format has no definition, so that the names of the format shown before
    // do not stay behind.
    settingNames.clear();
    if (definition) {
        const QStringList settings = destination ? definition->writerParameters : definition->readerParameters;
        if (!settings.isEmpty()) {
            QStringList members;
            for (const QString& line : settings) {
                const auto type = ui::param::def::guitype::Type::fromGuiLine(line);
                // Only lines that parse to a named field and are not groups become settings. The
                // other lines still reach the form below, but are neither group members nor part
                // of the answered macros.
                if (type.isValid() && !type.getName().isEmpty() && !type.isGroup()) {
                    members.append(type.getName());
                    settingNames.append(type.getName());
                }
            }
            // Settings A and B give the member list "A%B"; the group line goes in ahead of the
            // fields it gathers.
            lines.append(QStringLiteral("GUI NAMEDGROUP _ZYV_SETTINGS %1 Parameters").arg(members.join(QLatin1Char('%'))));
            lines += settings;
        }
    }
    return lines;
}

} // namespace

QStringList QZYVFormatDialog::formatsFor(bool destination)
{
    ui::param::model::FormatUtil& util = ui::param::model::FormatUtil::instance();
    // The catalogue is loaded on first need; later calls use what is there.
    if (!util.formatsLoaded())
        util.loadFormats();
    QStringList result;
    for (const QString& name : util.formatNames())
        if (destination ? util.isWriter(name) : util.isReader(name))
            result.append(name);
    // Sorted by the short name, while the drop-down shows the long name where there is one, so the
    // visible order can look unsorted.
    result.sort();
    return result;
}

// The base class needs a view at once, so it gets one on an empty form, and showFormat() puts the
// real one in its place. That call reads destination_, title_ and forceFormat_, which must be set
// before it.
QZYVFormatDialog::QZYVFormatDialog(bool destination, const QString& format, const QString& dataset,
                                   const QString& title, const QString& forceFormat, const QString& runtimeMacros,
                                   const QString& coordsys, QWidget* parent)
    : QZYVQueryDialog(new QZYVQueryView(new ui::param::model::Form), parent),
      destination_(destination),
      title_(title),
      forceFormat_(forceFormat)
{
    setObjectName(QStringLiteral("FormatDialog"));
    QHash<QString, QString> start{{kDatasetParameter, dataset}, {kCoordSysParameter, coordsys}};
    const QStringList macros = ui::core::sdfStringToList(runtimeMacros, ',');
    // The list alternates names and values; a last name without a value is ignored, so "A,1,B"
    // sets only A. A macro named like the dataset or coordinate system parameter replaces the
    // value passed for it.
    for (qsizetype i = 0; i + 1 < macros.size(); i += 2)
        start.insert(macros.at(i), macros.at(i + 1));
    const QStringList offered = forceFormat.isEmpty() ? formatsFor(destination) : QStringList{forceFormat};
    QString first = forceFormat.isEmpty() ? format : forceFormat;
    // A format this side does not offer is dropped, and the dialog opens with none chosen. A
    // forced format always passes, being the only one offered.
    if (!offered.contains(first))
        first = QString();
    showFormat(first, start);
    setWindowTitle(title);
}

// Replaces the whole form with one for the given format, starting from the values in keep. The
// format's own entry is set last and wins over one in keep.
void QZYVFormatDialog::showFormat(const QString& format, const QHash<QString, QString>& keep)
{
    const QStringList offered = forceFormat_.isEmpty() ? formatsFor(destination_) : QStringList{forceFormat_};
    const QStringList lines = formatDialogLines(destination_, title_, offered, format, settingNames_);
    auto* form = new ui::param::model::Form(lines, nullptr, nullptr);
    QHash<QString, QString> values = keep;
    values.insert(kFormatParameter, format);
    // Filled before the connection below is made, so these first values cannot be mistaken for the
    // user choosing another format.
    form->setValues(values);
    shownFormat_ = format;
    auto* view = new QZYVQueryView(form);
    // The rebuild is queued because it replaces the very form that is sending this signal. The
    // dataset and coordinate system are read when the queued call runs, so they are the latest
    // entries of the old form.
    connect(form, &ui::param::model::Form::parameterValueChanged, this, [this](const QString& name, const QString& value) {
        if (name != kFormatParameter || value == shownFormat_)
            return;
        // Another format: its own fields, once the change that asked for it is over.
        QMetaObject::invokeMethod(
            this, [this, value] { showFormat(value, {{kDatasetParameter, dataset()}, {kCoordSysParameter, coordsys()}}); },
            Qt::QueuedConnection);
    });
    setView(view);
}

void QZYVFormatDialog::applyScriptedValues(const QVariantMap& values)
{
    // The format first: it decides which settings the other values are for.
    if (values.contains(kFormatParameter) && values.value(kFormatParameter).toString() != shownFormat_)
        showFormat(values.value(kFormatParameter).toString(), {{kDatasetParameter, dataset()}, {kCoordSysParameter, coordsys()}});
    // A format set through the form would rebuild it only later, after the other values had gone
    // to the old fields. The direct call above has the new fields ready, so the format is left out
    // of the rest.
    QVariantMap rest = values;
    rest.remove(kFormatParameter);
    QZYVQueryDialog::applyScriptedValues(rest);
}

// Answers the format whose fields are on show, not the drop-down's value. Between a new choice and
// the queued rebuild the two differ, and this one matches the settings that the macros list.
QString QZYVFormatDialog::format() const
{
    return shownFormat_;
}

QString QZYVFormatDialog::dataset() const
{
    const ui::param::model::Parameter* parameter = view()->form()->parameterByName(kDatasetParameter);
    return parameter ? parameter->value() : QString();
}

QString QZYVFormatDialog::coordsys() const
{
    const ui::param::model::Parameter* parameter = view()->form()->parameterByName(kCoordSysParameter);
    return parameter ? parameter->value() : QString();
}

// For a writer with a setting ENCODING the pairs are ENCODING and its value, then the schema
// choice and its value; a reader has no schema pair. Names without a parameter in the form are
// passed over.
QString QZYVFormatDialog::runtimeMacros() const
{
    QStringList items;
    const ui::param::model::Form* form = view()->form();
    for (const QString& name : settingNames_)
        if (const ui::param::model::Parameter* parameter = form->parameterByName(name))
            items << name << parameter->value();
    if (destination_)
        if (const ui::param::model::Parameter* schema = form->parameterByName(kSchemaChoiceParameter))
            items << kSchemaChoiceParameter << schema->value();
    return ui::core::listToSdfString(items, ',');
}

QString QZYVFormatDialog::metaMacros() const
{
    QStringList items;
    // For a reader of format "csv" the setting ENCODING becomes "SourceCSV_ENCODING". The schema
    // choice is not repeated here.
    const QString prefix = (destination_ ? QStringLiteral("Dest") : QStringLiteral("Source")) + shownFormat_.toUpper()
        + QLatin1Char('_');
    const ui::param::model::Form* form = view()->form();
    for (const QString& name : settingNames_)
        if (const ui::param::model::Parameter* parameter = form->parameterByName(name))
            items << prefix + name << parameter->value();
    return ui::core::listToSdfString(items, ',');
}

int showFormatsDialog(QString& format, const QString& dataset, const QString& title, const QString& formatAgain,
                      QString& metafile, QString& chosenDataset, QString& coordsys, QString& runtimeMacros,
                      QString& metaMacros, QString& idList, const QString& forceFormat, long parentWindow,
                      bool destination, int flags)
{
    Q_UNUSED(formatAgain);
    Q_UNUSED(flags);
    // No parent is used for 0, nor for a window that is not one of this process's widgets, where
    // find() answers null.
    QWidget* parent = parentWindow ? QWidget::find(WId(parentWindow)) : nullptr;
    QZYVFormatDialog dialog(destination, format, dataset, title, forceFormat, runtimeMacros, coordsys, parent);
    if (dialog.exec() != QDialog::Accepted)
        return 0;
    // The outputs are written only after acceptance. format, coordsys and runtimeMacros are also
    // inputs, and this order is what keeps them unchanged on cancel.
    format = dialog.format();
    metafile = format;
    chosenDataset = dialog.dataset();
    coordsys = dialog.coordsys();
    runtimeMacros = dialog.runtimeMacros();
    metaMacros = dialog.metaMacros();
    idList.clear();
    return 1;
}

QString guessFormatFromDataset(const QString& dataset)
{
    const QString first = ui::core::sdfStringToList(dataset, ',').value(0).trimmed();
    // Takes the last suffix only, in lower case: "Roads.CSV" gives "csv" and "a.tar.gz" gives
    // "gz". An empty dataset has no first item, so the suffix is empty and no format is guessed.
    const QString suffix = QFileInfo(first).suffix().toLower();
    if (suffix.isEmpty())
        return QString();
    ui::param::model::FormatUtil& util = ui::param::model::FormatUtil::instance();
    QString found;
    // Goes through the reader formats until a second one fits. One match is returned by name; two
    // cancel each other out.
    for (const QString& name : QZYVFormatDialog::formatsFor(false)) {
        if (!util.formatExtensions(name).contains(suffix))
            continue;
        if (!found.isEmpty())
            return QString(); // several formats read such files: the user chooses
        found = name;
    }
    return found;
}

bool removeAttributeFromExposedList(const QString& attribute, QString& exposed)
{
    QStringList items = ui::core::sdfStringToList(exposed, ' ');
    // Removes every occurrence of the exact name: taking "a" from "a b a" leaves "b". When nothing
    // matches, the list is not written back and keeps its text as it was.
    if (!items.removeAll(attribute))
        return false;
    exposed = ui::core::listToSdfString(items, ' ');
    return true;
}

#include "moc_qzyvformatdialog.cpp"
