// The Execution Instructions dock's editor: the shown version's execution-instruction lines as one
// text, with a list of the version's parameters ("$(NAME)") to insert, and one pending undoable edit.
// The lines are the text split at line feeds: an empty text is one empty line.
#pragma once

#include "izqxoperationwidget.h"
#include "zqxexecutionparametersoperation.h"

#include <QWidget>

#include <memory>

class QPlainTextEdit;
class QPushButton;
class QZYVCodeEditor;
class QZYVListViewAccordionItem;

namespace ui::xform::def {
class TransformerVersion;
}

class ZqxExecutionParameters : public QWidget, public IZqxOperationWidget
{
    Q_OBJECT

public:
    explicit ZqxExecutionParameters(QWidget* parent = nullptr);
    ~ZqxExecutionParameters() override;

    void setAccordianParameters(const QList<QString>& names);
    QStringList accordianParameters() const;
    void setExecutionParameters(const ui::xform::def::TransformerVersion& version);
    void getExecutionParameters(ui::xform::def::TransformerVersion& version) const;
    QString getExecutionEditorText() const;
    // Replaces the text as one edit of the editor's own document; the pending operation is not touched.
    void setExecutionEditorText(const QString& text);

    int endOperation(bool& warned) override;
    QString getWarningMessage() const override { return QString(); }
    ZqxExecutionParametersOperation* pendingOperation() const { return pending_.get(); }
    QPlainTextEdit* editor() const;
    QZYVCodeEditor* codeEditor() const { return editor_; }
    QZYVListViewAccordionItem* parameterList() const { return parameters_; }
    QPushButton* optionsButton() const { return options_; }

private:
    QZYVCodeEditor* editor_ = nullptr;
    QZYVListViewAccordionItem* parameters_ = nullptr;
    QPushButton* options_ = nullptr;
    std::unique_ptr<ZqxExecutionParametersOperation> pending_;
};
