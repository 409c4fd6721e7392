#include "zqxexecutionparameters.h"

#include "prompter/qzyvparameter.h"

#include "zqxeditorwindow.h"

#include <prompter/parametereditortyperegistry.h>
#include <prompter/qzyvcodeeditor.h>
#include <prompter/qzyvlistviewaccordionitem.h>
#include <xformdef/transformerversion.h>

#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

ZqxExecutionParameters::ZqxExecutionParameters(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setAlignment(Qt::AlignTop);
    auto* group = new QGroupBox(tr("Execution Instruction Template"), this);
    group->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* groupLayout = new QVBoxLayout(group);
    editor_ = new QZYVCodeEditor(QZYVCodeEditor::Plain, group);
    editor_->setObjectName(QStringLiteral("ExecutionCodeEditor"));
    parameters_ = new QZYVListViewAccordionItem(QStringLiteral("ParameterAccordian"), editor_);
    parameters_->setTitleText(tr("Parameters"));
    editor_->addAccordionItem(parameters_);
    groupLayout->addWidget(editor_);
    options_ = new QPushButton(tr("&Options"), group);
    options_->setObjectName(QStringLiteral("executionEditorPushButton"));
    auto* menu = new QMenu(options_);
    editor_->populateMenu(menu, false);
    options_->setMenu(menu);
    groupLayout->addWidget(options_, 0, Qt::AlignLeft);
    layout->addWidget(group);
}

ZqxExecutionParameters::~ZqxExecutionParameters() = default;

QPlainTextEdit* ZqxExecutionParameters::editor() const
{
    return editor_;
}

void ZqxExecutionParameters::setAccordianParameters(const QList<QString>& names)
{
    parameters_->itemModel()->clear();
    // A version's parameters are what an instance publishes: the published user parameter's icon.
    const QIcon icon = QZYVParameter::icon(3);
    for (const QString& name : names) {
        const QString macro = QStringLiteral("$(") + name + QLatin1Char(')');
        parameters_->addItem(icon, name, macro, int(macro.size()), 0, true);
    }
}

QStringList ZqxExecutionParameters::accordianParameters() const
{
    QStringList items;
    for (int row = 0; row < parameters_->itemModel()->rowCount(); ++row)
        items.append(parameters_->insertText(row));
    return items;
}

void ZqxExecutionParameters::setExecutionParameters(const ui::xform::def::TransformerVersion& version)
{
    const QString text = version.executionInstructions.join(QLatin1Char('\n'));
    editor_->setText(text);
    pending_ = std::make_unique<ZqxExecutionParametersOperation>(*this, text);
}

void ZqxExecutionParameters::getExecutionParameters(ui::xform::def::TransformerVersion& version) const
{
    version.executionInstructions = editor_->text().split(QLatin1Char('\n'), Qt::KeepEmptyParts, Qt::CaseSensitive);
}

QString ZqxExecutionParameters::getExecutionEditorText() const
{
    return editor_->text();
}

void ZqxExecutionParameters::setExecutionEditorText(const QString& text)
{
    editor_->replaceText(text, true);
}

int ZqxExecutionParameters::endOperation(bool&)
{
    if (!pending_ || !pending_->isChanged())
        return kNothingToPush;
    const QString now = getExecutionEditorText();
    pending_->setChanged(now);
    std::unique_ptr<ZqxExecutionParametersOperation> operation = std::move(pending_);
    pending_ = std::make_unique<ZqxExecutionParametersOperation>(*this, now);
    if (ZqxEditorWindow* window = ZqxEditorWindow::instance())
        window->operationStack()->doOperation(std::move(operation));
    return kOperationPushed;
}

#include "moc_zqxexecutionparameters.cpp"
