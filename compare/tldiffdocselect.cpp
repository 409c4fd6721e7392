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

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kBefore = QStringLiteral("BEFORE");
const QString kAfter = QStringLiteral("AFTER");

QList<QString> diffDocPatterns()
{
    return {QStringLiteral("*.zqx"), QStringLiteral("*.zqw")};
}

} // namespace

TLDiffDocSelect::TLDiffDocSelect(QWidget* parent)
    : QZYVDialog({{QStringLiteral("tl_compare_workspaces"), tr("Help")}}, parent)
{
    setObjectName(QStringLiteral("TLDiffDocSelect"));
    setWindowTitle(tr("Compare"));

    auto* layout = new QVBoxLayout(this);
    auto* prompt = new QZYVLabel(QStringLiteral("Prompt"), tr("Select the files you want to compare."), this);
    layout->addWidget(prompt);

    const QString description = tr("ZYV Trellan Files");
    ui::param::def::Form definition;
    definition.append(docParam(kBefore, tr("Editable (left)"), diffDocPatterns(), description, QString()));
    definition.append(docParam(kAfter, tr("Read-only (right)"), diffDocPatterns(), description, QString()));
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

    // Each field is checked against the other one: a changed left file re-checks the right one too.
    beforeCheck_ = fileExtValidation(lineEdit(kAfter));
    afterCheck_ = fileExtValidation(lineEdit(kBefore));
    connect(queryView_, &QZYVQueryView::parameterChanged, this, [this] {
        updateSwapButtonState();
        revalidate();
    });
    connect(swapButton_, &QToolButton::clicked, this, &TLDiffDocSelect::swapDocs);
    revalidate();
    setFixedHeight(sizeHint().height());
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

QString TLDiffDocSelect::problem() const
{
    QString viewProblem;
    if (!queryView_->validator(&viewProblem))
        return viewProblem;
    for (const QString& name : {kBefore, kAfter}) {
        const QString suffix = ValidateMatchingExtensionsFunc::suffixOf(value(name)).toLower();
        if (suffix != QLatin1String("zqw") && suffix != QLatin1String("zqx"))
            return tr("%1: the file must be a workspace (.zqw) or a custom transformer (.zqx)").arg(name);
    }
    QString message;
    if (!(*beforeCheck_)(value(kBefore), message) || !(*afterCheck_)(value(kAfter), message))
        return message;
    return QString();
}

void TLDiffDocSelect::revalidate()
{
    const QString text = problem();
    problemLabel_->setText(text);
    if (QPushButton* ok = buttons_->button(QDialogButtonBox::Ok))
        ok->setEnabled(text.isEmpty());
}

#include "moc_tldiffdocselect.cpp"
