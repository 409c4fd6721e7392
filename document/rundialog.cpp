#include "document/rundialog.h"

#include "app/tlapp.h"
#include "params/guitype.h"
#include "widgets/qzyvdialog.h"
#include "widgets/qzyvmessagebox.h"
#include "widgets/qzyvselectfile.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The dialog of RunDialog: checks on OK that every field that is not optional has a value.
class RunDialogWindow : public QZYVDialog
{
public:
    RunDialogWindow(const QString& helpTopic, QWidget* parent)
        : QZYVDialog(helpTopic.isEmpty() ? HelpEntries{} : HelpEntries{{helpTopic, QString()}}, parent)
    { }

    struct Field
    {
        QString name;
        QString prompt;
        bool optional = false;
        QLineEdit* editor = nullptr;
        QLineEdit* confirm = nullptr; // a confirmed password's second entry
    };
    QList<Field> fields;

    void accept() override
    {
        for (const Field& field : std::as_const(fields)) {
            if (!field.optional && field.editor->text().trimmed().isEmpty()) {
                qzyvmessagebox_optargs::ShowError options;
                options.title = windowTitle();
                QZYVMessageBox::showError(this, tr("Please enter a value for \"%1\".").arg(field.prompt), options);
                return;
            }
            if (field.confirm && field.confirm->text() != field.editor->text()) {
                qzyvmessagebox_optargs::ShowError options;
                options.title = windowTitle();
                QZYVMessageBox::showError(this, tr("The two entries of \"%1\" differ.").arg(field.prompt), options);
                return;
            }
        }
        QZYVDialog::accept();
    }
};

} // namespace

bool RunDialog(const QString& title, const QHash<QString, QString>& defaults, const QList<QString>& guiLines,
               QHash<QString, QString>& values, const QString& helpTopic, ui::param::def::IUIContext* context,
               ui::param::def::Form* form)
{
    Q_UNUSED(context);
    Q_UNUSED(form);
    RunDialogWindow dialog(helpTopic, TLApp::instance_ ? TLApp::instance_->getMainParent() : nullptr);
    dialog.setObjectName(QStringLiteral("RunDialog"));
    dialog.setWindowTitle(title);
    auto* layout = new QFormLayout(&dialog);
    for (const QString& line : guiLines) {
        if (!line.startsWith(QLatin1String("GUI ")))
            continue;
        const ui::param::def::guitype::Type type = ui::param::def::guitype::Type::fromGuiLine(line);
        if (type.getType() == QLatin1String("MESSAGE")) {
            // The message is the rest of the line after the type word.
            const QString text = line.section(QLatin1Char(' '), 2);
            auto* label = new QLabel(text, &dialog);
            label->setWordWrap(true);
            layout->addRow(label);
            continue;
        }
        if (!type.isValid())
            continue;
        RunDialogWindow::Field field;
        field.name = type.getName();
        field.prompt = type.getDescription();
        field.optional = type.isOptional();
        field.editor = new QLineEdit(defaults.value(field.name), &dialog);
        field.editor->setObjectName(field.name);
        const bool password = type.getType().startsWith(QLatin1String("PASSWORD"));
        if (password)
            field.editor->setEchoMode(QLineEdit::Password);
        if (type.getType() == QLatin1String("PASSWORD_CONFIRM")) {
            // A second, hidden entry that must repeat the first.
            layout->addRow(field.prompt, field.editor);
            field.confirm = new QLineEdit(&dialog);
            field.confirm->setObjectName(field.name + QStringLiteral("_confirm"));
            field.confirm->setEchoMode(QLineEdit::Password);
            layout->addRow(QObject::tr("Confirm %1").arg(field.prompt), field.confirm);
        } else if (type.getType() == QLatin1String("DIRNAME")) {
            auto* row = new QWidget(&dialog);
            auto* rowLayout = new QHBoxLayout(row);
            rowLayout->setContentsMargins(0, 0, 0, 0);
            rowLayout->addWidget(field.editor);
            auto* browse = new QPushButton(QObject::tr("Browse..."), row);
            QLineEdit* editor = field.editor;
            QObject::connect(browse, &QPushButton::clicked, &dialog, [editor, &dialog, prompt = field.prompt] {
                const QString folder = QZYVSelectDirectory(&dialog, prompt, editor->text());
                if (!folder.isEmpty())
                    editor->setText(folder);
            });
            rowLayout->addWidget(browse);
            layout->addRow(field.prompt, row);
        } else {
            layout->addRow(field.prompt, field.editor);
        }
        dialog.fields.append(field);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addRow(buttons);

    if (dialog.exec() != QDialog::Accepted)
        return false;
    for (const RunDialogWindow::Field& field : std::as_const(dialog.fields))
        values.insert(field.name, field.editor->text());
    return true;
}
