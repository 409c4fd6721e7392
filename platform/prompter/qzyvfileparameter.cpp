/*
 * Edits a path in one line edit and keeps the parameter in step with it. Typing, the chooser and
 * the drop-down all end in that line edit, whose textChanged signal commits the encoded text;
 * showValue() brings the parameter's value back the other way, decoded. The flags set in the
 * constructor from the field's type and its file settings decide which chooser opens and whether a
 * missing path is reported.
 */
#include "prompter/qzyvfileparameter.h"

#include "params/defparameter.h"
#include "params/guitype.h"
#include "params/modelparameter.h"
#include "params/parametersettings.h"
#include "widgets/qzyvselectfile.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolButton>

QZYVFileParameter::QZYVFileParameter(ui::param::model::Parameter* parameter,
                                     const ui::param::def::IUIContext* context, QWidget* parent)
    : QZYVParameter(parameter, context, parent)
{
    const QString type = parameter->guiType().info().type;
    folders_ = parameter->guiType().info().kind == ui::param::def::guitype::Kind::Directory;
    // Matches both FILENAME_MUSTEXIST and FILEMUSTEXIST. The settings below can add the
    // requirement but not lift it.
    mustExist_ = type.contains(QLatin1String("MUSTEXIST"));
    if (const auto* settings = parameter->definition().settingsAs<ui::param::def::FileSettings>()) {
        mustExist_ = mustExist_ || settings->validateExistence();
        forReading_ = settings->supportsRead();
    }
    if (folders_)
        forReading_ = type != QLatin1String("DIRNAME"); // DIRNAME names an output folder
    line_ = new QLineEdit(this);
    line_->setObjectName(parameter->name()); // scripts find the field by its parameter's name
    // setText() emits this signal too, so code that fills the line need not commit the value
    // itself.
    connect(line_, &QLineEdit::textChanged, this, [this](const QString& text) { commitValue(encoded(text)); });
    browse_ = new QToolButton(this);
    browse_->setObjectName(QStringLiteral("browse"));
    browse_->setText(QStringLiteral("..."));
    connect(browse_, &QToolButton::clicked, this, &QZYVFileParameter::browse);
    const auto& choiceSettings = parameter->definition().choiceSettings();
    const QList<ui::param::def::ChoiceElement> choices =
        choiceSettings ? choiceSettings->choiceList() : QList<ui::param::def::ChoiceElement>();
    if (!choices.isEmpty()) {
        // The path stays in the line edit; the drop-down around it only offers the choices. Filling
        // it must not report a value: the field shows the parameter's own below.
        const QSignalBlocker quiet(line_);
        choices_ = new QComboBox(this);
        choices_->setObjectName(QStringLiteral("choices"));
        choices_->setEditable(true);
        // Without this, pressing Enter on a typed path would add it to the choices.
        choices_->setInsertPolicy(QComboBox::NoInsert);
        // The combo box takes ownership of the line edit here; line_ stays valid as long as the
        // combo box does.
        choices_->setLineEdit(line_);
        choices_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        for (const ui::param::def::ChoiceElement& choice : choices)
            choices_->addItem(choice.display(), choice.value());
        // Adding the first item to an empty combo box makes it current and puts its text in the
        // line, so both the index and the text are reset.
        choices_->setCurrentIndex(-1);
        line_->clear();
        // A picked item first puts its display text in the line; this replaces it with the item's
        // value. An entry shown as "Roads" with value "/data/roads.csv" thus ends as the path. The
        // activated signal comes from the user's choice only, not from setCurrentIndex().
        connect(choices_, qOverload<int>(&QComboBox::activated), this, [this](int index) {
            const QString value = choices_->itemData(index).toString();
            if (line_->text() != value)
                line_->setText(value);
        });
        editorRow()->addWidget(choices_, 1);
    } else {
        editorRow()->addWidget(line_, 1);
    }
    editorRow()->addWidget(browse_);
    finishSetup();
}

QString QZYVFileParameter::fileFilter() const
{
    QStringList parts;
    // A filter "CSV Files" with patterns *.csv and *.txt becomes "CSV Files (*.csv *.txt)".
    if (const auto* settings = parameter()->definition().settingsAs<ui::param::def::FileSettings>())
        for (const ui::param::def::FileFilter& filter : settings->filters())
            parts.append(QStringLiteral("%1 (%2)").arg(filter.description, filter.patterns.join(QLatin1Char(' '))));
    if (parts.isEmpty())
        parts.append(tr("All Files (*)"));
    return parts.join(QStringLiteral(";;"));
}

void QZYVFileParameter::browse()
{
    const QString caption = parameter()->captionNoColon();
    const QString current = decoded(parameter()->value());
    QString chosen;
    if (folders_)
        chosen = QZYVSelectDirectory(this, caption, current);
    else if (forReading_)
        chosen = QZYVSelectFileToOpen(this, caption, current, fileFilter());
    else
        chosen = QZYVSelectFileToSave(this, caption, current, fileFilter());
    // An empty answer leaves the present value untouched.
    if (chosen.isEmpty())
        return;
    line_->setText(chosen); // reports the value through textChanged
}

QString QZYVFileParameter::widgetValue() const
{
    return encoded(line_->text());
}

QString QZYVFileParameter::widgetProblem() const
{
    const QString path = line_->text();
    // An empty path is not reported here, and one that starts with a macro reference, such as
    // "$(DATA)/a.csv", is skipped because the unexpanded text names nothing on disk.
    if (!mustExist_ || path.isEmpty() || path.startsWith(QLatin1String("$(")))
        return QString();
    const QFileInfo info(path);
    if (!info.exists())
        return folders_ ? tr("The folder '%1' does not exist").arg(path) : tr("The file '%1' does not exist").arg(path);
    return QString();
}

void QZYVFileParameter::showValue(const QString& value)
{
    const QString text = decoded(value);
    // setText() moves the cursor to the end, so writing back the same text would disturb someone
    // typing in the middle of a path.
    if (line_->text() != text)
        line_->setText(text);
}

QWidget* QZYVFileParameter::valueWidget() const
{
    // With choices the line edit sits inside the combo box, so the outer widget is the one to hand
    // out.
    if (choices_)
        return choices_;
    return line_;
}

#include "moc_qzyvfileparameter.cpp"
