/*
 * Edits one condition as JSON text in a line edit and reports under it why the text cannot be
 * read. Every change of the text, typed or set by code, goes through the same textChanged handler:
 * it parses the text with fromText, updates the problem label and then emits conditionChanged.
 * Properties enter through toText and leave through fromText, so the text in the line edit is the
 * only state. The static execDlg stands apart: it works on the list form of a condition cell, not
 * on this JSON.
 */
#include "qzyvparametercondexpreditorfacade.h"

#include "prompter/qzyvconditionclausedialog.h"

#include <params/defjson.h>


#include <QDialog>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

QZYVParameterCondExprEditorFacade::QZYVParameterCondExprEditorFacade(const QString& title, const QString& name,
                                                                     QWidget* parent)
    : QWidget(parent)
{
    setObjectName(name);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(title, this));
    edit_ = new QLineEdit(this);
    edit_->setObjectName(name + QStringLiteral("Text"));
    edit_->setPlaceholderText(tr("Always"));
    layout->addWidget(edit_);
    problem_ = new QLabel(this);
    problem_->setWordWrap(true);
    problem_->hide();
    layout->addWidget(problem_);
    // textChanged also fires for setText, so a condition set by code is checked like a typed one.
    // The label is updated before the signal goes out, so a listener finds the message already
    // matching the text.
    connect(edit_, &QLineEdit::textChanged, this, [this] {
        const std::optional<QString> problem = widgetContainsCompleteConditionStatement();
        problem_->setText(problem.value_or(QString()));
        problem_->setVisible(problem.has_value());
        emit conditionChanged();
    });
}

QZYVParameterCondExprEditorFacade::~QZYVParameterCondExprEditorFacade() = default;

QString QZYVParameterCondExprEditorFacade::execDlg(const QString& condition, const QString& title,
                                                  const std::vector<ui::param::def::ChoiceElement>& choices, int, int,
                                                  const ui::param::def::IUIContext& context, QWidget* parent)
{
    QZYVConditionClauseDialog dialog(
        detail::conditionListToStruct(ui::param::def::conditionStringToList(condition), context), title, choices, parent);
    // Cancelling hands back the original string itself, not a copy converted to clauses and back,
    // so its spelling cannot change.
    if (dialog.exec() != QDialog::Accepted)
        return condition;
    return ui::param::def::conditionListToString(detail::conditionStructToList(dialog.condition()), false);
}

std::optional<QString> QZYVParameterCondExprEditorFacade::widgetContainsCompleteConditionStatement() const
{
    // fromText gives no value both for a blank text and for a broken one. Blank is sorted out
    // first because it is a valid state, "no condition", and must not show a problem.
    if (edit_->text().trimmed().isEmpty())
        return std::nullopt;
    QString problem;
    if (!fromText(edit_->text(), &problem))
        return problem;
    return std::nullopt;
}

QString QZYVParameterCondExprEditorFacade::conditionText() const
{
    return edit_->text();
}

void QZYVParameterCondExprEditorFacade::setConditionText(const QString& text)
{
    // QLineEdit::setText clears the undo history and moves the cursor to the end even when the
    // text is the same, so an equal text is left alone.
    if (edit_->text() != text)
        edit_->setText(text);
}

std::optional<ui::param::def::DynamicProperty<bool>> QZYVParameterCondExprEditorFacade::getCondition() const
{
    return fromText(edit_->text());
}

void QZYVParameterCondExprEditorFacade::setCondition(const std::optional<ui::param::def::DynamicProperty<bool>>& condition)
{
    setConditionText(toText(condition));
}

void QZYVParameterCondExprEditorFacade::focusOnParameter(const QString& name)
{
    // The text form names no parameter apart: the start of the condition is where any of them begins.
    Q_UNUSED(name);
    edit_->setCursorPosition(0);
    edit_->deselect();
}

QString QZYVParameterCondExprEditorFacade::toText(const std::optional<ui::param::def::DynamicProperty<bool>>& condition)
{
    if (!condition)
        return QString();
    // Compact output has no line breaks, which suits the single-line editor.
    return QString::fromUtf8(
        QJsonDocument(ui::param::def::json::dynamicPropertyToJson(*condition)).toJson(QJsonDocument::Compact));
}

std::optional<ui::param::def::DynamicProperty<bool>> QZYVParameterCondExprEditorFacade::fromText(const QString& text,
                                                                                               QString* problem)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    // Two failures share this branch: {"if": stops the parser and gives its own error text, while
    // [1] parses but is an array, so the message says an object is expected. The problem pointer
    // may be null, as getCondition leaves it, and is written only here.
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        if (problem)
            *problem = tr("The condition is not complete: %1")
                           .arg(error.error != QJsonParseError::NoError ? error.errorString() : tr("an object is expected"));
        return std::nullopt;
    }
    return ui::param::def::json::boolPropertyFromJson(document.object());
}

#include "moc_qzyvparametercondexpreditorfacade.cpp"
