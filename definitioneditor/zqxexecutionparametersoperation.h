// An edit of the execution-instruction editor's text.
#pragma once

#include <uicore/qzyvapplicationoperation.h>

#include <QString>

class ZqxExecutionParameters;

class ZqxExecutionParametersOperation : public QZYVApplicationOperation
{
public:
    ZqxExecutionParametersOperation(ZqxExecutionParameters& editor, const QString& previous);
    ~ZqxExecutionParametersOperation() override;

    void setPrev(const QString& text) { previous_ = text; }
    void setChanged(const QString& text) { changed_ = text; }
    const QString& previous() const { return previous_; }
    bool isChanged() const;

    void doOperation() override;
    void undoOperation() override;

private:
    // Held by reference, so the editor must outlive each operation that refers to it, one kept for
    // undo included.
    ZqxExecutionParameters& editor_;
    QString previous_;
    // Empty until setChanged is called; doOperation before that would empty the editor.
    QString changed_;
};
