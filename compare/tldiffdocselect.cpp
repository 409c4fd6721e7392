#include "compare/tldiffdocselect.h"

#include "app/tlapp.h"
#include "compare/validatematchingextensionsfunc.h"
#include "params/choicesettings.h"
#include "params/defform.h"
#include "params/modelform.h"
#include "params/parametersettings.h"
#include "params/stringvalidatefunc.h"
#include "prompter/qzyvparameter.h"
#include "prompter/qzyvqueryview.h"
#include "resources/qzyvresourcemanager.h"
#include "widgets/qzyvinteraction.h"
#include "widgets/qzyvlabel.h"
#include "widgets/qzyvrecentfilemanager.h"
#include "widgets/qzyvtoolbutton.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kBefore = QStringLiteral("BEFORE");
const QString kAfter = QStringLiteral("AFTER");

QList<QString> diffDocPatterns()
{
    return {QStringLiteral("*.zqx"), QStringLiteral("*.zqw")};
}

// A path of this many characters reads whole in a file field.
constexpr int kDocFieldChars = 56;

} // namespace

TLDiffDocSelect::TLDiffDocSelect(QWidget* parent)
    : QZYVDialog({{QStringLiteral("tl_compare_workspaces"), tr("Help")}}, parent)
{
    setObjectName(QStringLiteral("TLDiffDocSelect"));
    setWindowTitle(tr("Compare"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QZYVLabel(QStringLiteral("Prompt"), tr("Select the files you want to compare."), this));

    const QString description = tr("ZYV Trellan Files");
    ui::param::def::Form definition;
    definition.append(docParam(kBefore, prompt(kBefore), diffDocPatterns(), description, QString()));
    definition.append(docParam(kAfter, prompt(kAfter), diffDocPatterns(), description, QString()));
    auto* form = new ui::param::model::Form(definition, nullptr, nullptr);
    queryView_ = new QZYVQueryView(form, this, true, true, false);
    swapButton_ = QZYVToolButton::createToolButton(QStringLiteral("Swap"), QStringLiteral(":/images/swap_in_dialog.svg"),
                                                   tr("Swap Files"), this);
    swapButton_->setEnabled(false);
    auto* row = new QHBoxLayout;
    row->addWidget(queryView_, 1);
    row->addWidget(swapButton_);
    layout->addLayout(row);

    problemLabel_ = new QLabel(this);
    problemLabel_->setObjectName(QStringLiteral("ProblemLabel"));
    problemLabel_->setWordWrap(true);
    layout->addWidget(problemLabel_);

    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(addHelpButton(), 0, Qt::AlignLeft);
    bottom->addStretch();
    bottom->addWidget(buttons_, 0, Qt::AlignRight);
    layout->addLayout(bottom);

    for (const QString& name : {kBefore, kAfter}) {
        QLineEdit* edit = lineEdit(name);
        if (!edit)
            continue;
        // A field that offers the recent files is a drop-down around the line edit, which lays the
        // edit out itself: the drop-down takes the room.
        if (auto* choices = qobject_cast<QComboBox*>(edit->parentWidget()))
            choices->setMinimumContentsLength(kDocFieldChars);
        else
            edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * kDocFieldChars);
        if (QLayout* fieldLayout = field(name)->layout())
            fieldLayout->activate(); // its cached sizes take the new minimum now, not at the next layout pass
    }
    // The form scrolls only up and down: it is as wide as its fields need, browse buttons included.
    if (auto* body = queryView_->findChild<QWidget*>(QStringLiteral("queryBody")); body && body->layout()) {
        body->layout()->activate();
        queryView_->setMinimumWidth(body->layout()->minimumSize().width());
    }

    // Each field is checked against the other one: a changed left file re-checks the right one too.
    beforeCheck_ = fileExtValidation(lineEdit(kAfter));
    afterCheck_ = fileExtValidation(lineEdit(kBefore));
    connect(queryView_, &QZYVQueryView::parameterChanged, this, [this] {
        updateSwapButtonState();
        revalidate();
    });
    connect(queryView_, &QZYVQueryView::parameterAnnotationChanged, this, &TLDiffDocSelect::revalidate);
    connect(swapButton_, &QToolButton::clicked, this, &TLDiffDocSelect::swapDocs);
    revalidate();
    fitHeight();
}

TLDiffDocSelect::~TLDiffDocSelect() = default;

ui::param::def::Parameter TLDiffDocSelect::docParam(const QString& name, const QString& prompt,
                                                    const QList<QString>& patterns, const QString& description,
                                                    const QString& defaultValue)
{
    ui::param::def::FileSettings file;
    file.set_supportsRead(true); // opens an existing file
    file.set_validateExistence(true);
    file.set_filters({ui::param::def::FileFilter{description, QStringList(patterns)}});
    ui::param::def::Parameter parameter(name, file, prompt);
    parameter.setDefaultValue(QVariant(defaultValue));
    QList<ui::param::def::ChoiceElement> choices;
    for (const QString& path : recentChoices(applicationRecentFiles(), patterns))
        choices.append(ui::param::def::makeChoiceElement(path, path));
    if (!choices.isEmpty()) {
        ui::param::def::ChoiceSettings settings;
        settings.choices = choices;
        parameter.setChoiceSettings(settings);
    }
    return parameter;
}

std::unique_ptr<ui::param::model::MultiStringValidateFunc> TLDiffDocSelect::fileExtValidation(QLineEdit* other)
{
    ui::param::def::FileSettings file;
    file.set_validateExistence(true);
    file.set_filters({ui::param::def::FileFilter{QString(), QStringList{QStringLiteral("*.zqw"), QStringLiteral("*.zqx")}}});
    auto check = std::make_unique<ui::param::model::MultiStringValidateFunc>(0);
    check->add(std::make_unique<ui::param::model::FileValidateFunc>(file));
    check->add(std::make_unique<ValidateMatchingExtensionsFunc>(QList<QLineEdit*>{other}));
    return check;
}

const ui::param::model::StringValidateFunc* TLDiffDocSelect::fieldCheck(const QString& name) const
{
    if (name == kBefore)
        return beforeCheck_.get();
    if (name == kAfter)
        return afterCheck_.get();
    return nullptr;
}

QStringList TLDiffDocSelect::applicationRecentFiles()
{
    QStringList paths;
    const QZYVRecentFileManager* recent = TLApp::instance_ ? TLApp::instance_->recentFileManager() : nullptr;
    if (!recent)
        return paths;
    for (int n = 1; n <= recent->size(); ++n) {
        const QString path = recent->getRecentFile(n);
        if (!path.isEmpty())
            paths.append(path);
    }
    return paths;
}

QStringList TLDiffDocSelect::recentChoices(const QStringList& recentFiles, const QList<QString>& patterns)
{
    QStringList choices;
    for (const QString& path : recentFiles) {
        if (patterns.contains(QStringLiteral("*.") + QFileInfo(path).suffix()))
            choices.append(path);
    }
    return choices;
}

QZYVParameter* TLDiffDocSelect::field(const QString& name) const
{
    return queryView_ ? queryView_->parameterNamed(name) : nullptr;
}

QLineEdit* TLDiffDocSelect::lineEdit(const QString& name) const
{
    QZYVParameter* parameter = field(name);
    return parameter ? parameter->findChild<QLineEdit*>() : nullptr;
}

QString TLDiffDocSelect::value(const QString& name) const
{
    QZYVParameter* parameter = field(name);
    return parameter ? parameter->widgetValue() : QString();
}

void TLDiffDocSelect::setValue(const QString& name, const QString& text)
{
    if (QZYVParameter* parameter = field(name))
        parameter->setToValue(text);
}

void TLDiffDocSelect::setSelectedDocs(const QString& leftPath, const QString& rightPath)
{
    if (!field(kBefore) || !field(kAfter))
        return;
    setValue(kBefore, leftPath);
    setValue(kAfter, rightPath);
    updateSwapButtonState();
    revalidate();
}

void TLDiffDocSelect::selectedDocs(QString& leftPath, QString& rightPath) const
{
    if (!field(kBefore) || !field(kAfter))
        return;
    leftPath = value(kBefore);
    rightPath = value(kAfter);
}

void TLDiffDocSelect::applyScriptedValues(const QVariantMap& values)
{
    QString left;
    QString right;
    selectedDocs(left, right);
    setSelectedDocs(values.value(kBefore, left).toString(), values.value(kAfter, right).toString());
}

QVariantMap TLDiffDocSelect::recordedValues() const
{
    QString left;
    QString right;
    selectedDocs(left, right);
    return {{kBefore, left}, {kAfter, right}};
}

void TLDiffDocSelect::swapDocs()
{
    if (!field(kBefore) || !field(kAfter))
        return;
    const QString before = value(kBefore);
    const QString after = value(kAfter);
    setValue(kBefore, after);
    setValue(kAfter, before);
    updateSwapButtonState();
    revalidate();
}

void TLDiffDocSelect::updateSwapButtonState()
{
    swapButton_->setEnabled(!value(kBefore).isEmpty() || !value(kAfter).isEmpty());
}

QString TLDiffDocSelect::prompt(const QString& name)
{
    return name == kBefore ? tr("Editable (left)") : tr("Read-only (right)");
}

QString TLDiffDocSelect::problem() const
{
    return problemText(true);
}

QString TLDiffDocSelect::problemText(bool all) const
{
    // The fields show their own problems (a file that does not exist) under themselves.
    QString viewProblem;
    if (!queryView_->validator(&viewProblem))
        return all ? viewProblem : QString();
    for (const QString& name : {kBefore, kAfter}) {
        if (value(name).trimmed().isEmpty()) {
            if (!all)
                continue;
            return tr("%1: choose a workspace (.zqw) or a custom transformer (.zqx)").arg(prompt(name));
        }
        const QString suffix = ValidateMatchingExtensionsFunc::suffixOf(value(name)).toLower();
        if (suffix != QLatin1String("zqw") && suffix != QLatin1String("zqx"))
            return tr("%1: the file must be a workspace (.zqw) or a custom transformer (.zqx)").arg(prompt(name));
    }
    QString message;
    if (!(*beforeCheck_)(value(kBefore), message) || !(*afterCheck_)(value(kAfter), message))
        return message;
    return QString();
}

void TLDiffDocSelect::revalidate()
{
    // A field not filled in yet is no mistake to point at: the prompt above asks for both files.
    const QString text = problemText(false);
    problemLabel_->setText(text);
    problemLabel_->setVisible(!text.isEmpty());
    if (QPushButton* ok = buttons_->button(QDialogButtonBox::Ok))
        ok->setEnabled(problem().isEmpty());
    // The dialog is as high as what it shows: a field's message or the problem line make it taller.
    // The form settles its own height after its fields have told of their values, so this comes after.
    QTimer::singleShot(0, this, &TLDiffDocSelect::fitHeight);
}

void TLDiffDocSelect::fitHeight()
{
    if (!layout())
        return;
    queryView_->updateLimitHeight();
    layout()->activate();
    setFixedHeight(sizeHint().height());
}

#include "moc_tldiffdocselect.cpp"
