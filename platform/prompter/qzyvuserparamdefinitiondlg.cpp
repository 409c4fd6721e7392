#include "prompter/qzyvuserparamdefinitiondlg.h"

#include "params/formbuilder.h"
#include "params/guitype.h"
#include "params/modelform.h"
#include "params/modelparameter.h"
#include "prompter/qzyvqueryview.h"

#include <QLabel>
#include <QRegularExpression>

namespace {

constexpr auto kNameField = "PARAMETER_NAME";
constexpr auto kPromptField = "PARAMETER_PROMPT";
constexpr auto kTypeField = "PARAMETER_TYPE";
constexpr auto kDefaultField = "PARAMETER_DEFAULT";
constexpr auto kRequiredField = "PARAMETER_REQUIRED";

QZYVQueryView* makeDefinitionView(const ui::param::def::Parameter& parameter, const ui::param::def::IUIContext& context,
                                  QZYVUserParamDefinitionDlg::Purpose purpose)
{
    QStringList types;
    for (const auto& [text, word] : QZYVUserParamDefinitionDlg::typeChoices())
        types.append(QStringLiteral("\"%1\",%2").arg(text, word));
    const QStringList lines{
        purpose == QZYVUserParamDefinitionDlg::Purpose::Edit ? QStringLiteral("GUI TITLE Edit User Parameter")
                                                             : QStringLiteral("GUI TITLE Add User Parameter"),
        QStringLiteral("GUI LITERAL TEXT %1 Parameter Name:").arg(QLatin1String(kNameField)),
        QStringLiteral("GUI LITERAL OPTIONAL TEXT %1 Prompt:").arg(QLatin1String(kPromptField)),
        QStringLiteral("GUI LITERAL LOOKUP_CHOICE %1 %2 Type:").arg(QLatin1String(kTypeField), types.join(QLatin1Char('%'))),
        QStringLiteral("GUI LITERAL OPTIONAL TEXT %1 Default Value:").arg(QLatin1String(kDefaultField)),
        QStringLiteral("GUI LITERAL CHECKBOX %1 Yes%No Required:").arg(QLatin1String(kRequiredField)),
    };
    auto* form = new ui::param::model::Form(lines, &context, nullptr);
    QString type = ui::param::def::guitype::FormBuilder::typeFromParameter(parameter).getType();
    type.remove(QLatin1String("_ENCODED"));
    bool known = false;
    for (const auto& choice : QZYVUserParamDefinitionDlg::typeChoices())
        known = known || choice.second == type;
    form->setValues({{QLatin1String(kNameField), parameter.name()},
                     {QLatin1String(kPromptField), parameter.prompt()},
                     {QLatin1String(kTypeField), known ? type : QStringLiteral("TEXT")},
                     {QLatin1String(kDefaultField), parameter.defaultValue() ? parameter.defaultValue()->toString() : QString()},
                     {QLatin1String(kRequiredField), parameter.isRequired() ? QStringLiteral("Yes") : QStringLiteral("No")}});
    return new QZYVQueryView(form, nullptr, true, false, false);
}

} // namespace

QZYVUserParamDefinitionDlg::QZYVUserParamDefinitionDlg(QWidget* parent, const ui::param::def::Parameter& parameter,
                                                       const QSet<QString>& invalidNames,
                                                       const ui::param::def::IUIContext& context, Purpose purpose)
    : QZYVQueryDialog(makeDefinitionView(parameter, context, purpose), parent), original_(parameter), invalidNames_(invalidNames)
{
    setObjectName(QStringLiteral("UserParamDefinitionDlg"));
}

QList<QPair<QString, QString>> QZYVUserParamDefinitionDlg::typeChoices()
{
    return {{tr("Text"), QStringLiteral("TEXT")},          {tr("Integer"), QStringLiteral("INTEGER")},
            {tr("Number"), QStringLiteral("FLOAT")},       {tr("Yes/No"), QStringLiteral("CHECKBOX")},
            {tr("File"), QStringLiteral("FILENAME")},      {tr("Folder"), QStringLiteral("DIRNAME")},
            {tr("Password"), QStringLiteral("PASSWORD")}, {tr("Date/Time"), QStringLiteral("DATETIME")}};
}

QString QZYVUserParamDefinitionDlg::nameProblem(const QString& name, const QSet<QString>& invalidNames)
{
    static const QRegularExpression valid(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!valid.match(name).hasMatch())
        return tr("'%1' is not a valid parameter name: use letters, digits and '_', not starting with a digit")
            .arg(name);
    if (invalidNames.contains(name))
        return tr("A parameter named '%1' already exists").arg(name);
    return QString();
}

bool QZYVUserParamDefinitionDlg::acceptableOrShown(QDialog* dialog, const QString& problem)
{
    if (problem.isEmpty())
        return true;
    if (auto* label = dialog->findChild<QLabel*>(QStringLiteral("problem"))) {
        label->setText(problem);
        label->show();
    }
    return false;
}

QString QZYVUserParamDefinitionDlg::nameProblem() const
{
    return nameProblem(view()->form()->parameterByName(QLatin1String(kNameField))->value(), invalidNames_);
}

void QZYVUserParamDefinitionDlg::accept()
{
    if (acceptableOrShown(this, nameProblem()))
        QZYVQueryDialog::accept();
}

ui::param::def::Parameter QZYVUserParamDefinitionDlg::getDefinition() const
{
    const ui::param::model::Form* form = view()->form();
    auto value = [form](const char* field) { return form->parameterByName(QLatin1String(field))->value(); };
    const bool required = value(kRequiredField) == QLatin1String("Yes");
    QString config;
    if (value(kTypeField) == QLatin1String("CHECKBOX"))
        config = QStringLiteral("Yes%No");
    const QString prompt = value(kPromptField).isEmpty() ? value(kNameField) : value(kPromptField);
    const ui::param::def::guitype::Type type(value(kTypeField), required ? QStringList() : QStringList{QStringLiteral("OPTIONAL")},
                                             value(kNameField), config, prompt, true);
    ui::param::def::Parameter result = ui::param::def::guitype::FormBuilder::parameterFromType(type);
    if (!value(kDefaultField).isEmpty())
        result.setDefaultValue(QVariant(value(kDefaultField)));
    return result;
}

#include "moc_qzyvuserparamdefinitiondlg.cpp"
