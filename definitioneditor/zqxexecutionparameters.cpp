#include "zqxexecutionparameters.h"

#include "zqxeditorwindow.h"

#include <xformdef/transformerversion.h>

#include <QHBoxLayout>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextCursor>

ZqxExecutionParameters::ZqxExecutionParameters(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    editor_ = new QPlainTextEdit(this);
    editor_->setObjectName(QStringLiteral("ExecutionInstructions"));
    editor_->setLineWrapMode(QPlainTextEdit::NoWrap);
    parameters_ = new QListWidget(this);
    parameters_->setObjectName(QStringLiteral("ExecutionParameterList"));
    layout->addWidget(editor_, 3);
    layout->addWidget(parameters_, 1);
    connect(parameters_, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { editor_->textCursor().insertText(item->text()); });
}

ZqxExecutionParameters::~ZqxExecutionParameters() = default;

void ZqxExecutionParameters::setAccordianParameters(const QList<QString>& names)
{
    parameters_->clear();
    for (const QString& name : names)
        parameters_->addItem(QStringLiteral("$(%1)").arg(name));
}

QStringList ZqxExecutionParameters::accordianParameters() const
{
    QStringList items;
    for (int i = 0; i < parameters_->count(); ++i)
        items.append(parameters_->item(i)->text());
    return items;
}

void ZqxExecutionParameters::setExecutionParameters(const ui::xform::def::TransformerVersion& version)
{
    const QString text = version.executionInstructions.join(QLatin1Char('\n'));
    editor_->setPlainText(text);
    pending_ = std::make_unique<ZqxExecutionParametersOperation>(*this, text);
}

void ZqxExecutionParameters::getExecutionParameters(ui::xform::def::TransformerVersion& version) const
{
    const QString text = editor_->toPlainText();
    // An empty text gives back an empty list (a version without instructions stays without).
    if (text.isEmpty() && version.executionInstructions.isEmpty())
        return;
    version.executionInstructions = text.split(QLatin1Char('\n'), Qt::KeepEmptyParts);
}

QString ZqxExecutionParameters::getExecutionEditorText() const
{
    return editor_->toPlainText();
}

void ZqxExecutionParameters::setExecutionEditorText(const QString& text)
{
    QTextCursor cursor(editor_->document());
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.insertText(text);
    cursor.endEditBlock();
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
