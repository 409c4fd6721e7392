// The Version Information dock's editor: the shown version's change log, upgrade warning and
// developer comments, with one pending undoable edit.
#pragma once

#include "izqxoperationwidget.h"
#include "zqxversioninfooperation.h"

#include <QWidget>

#include <memory>

class QGroupBox;
class QPlainTextEdit;
class QTextEdit;
class QZYVCodeEditor;

class ZqxVersionInfoWidget : public QWidget, public IZqxOperationWidget
{
    Q_OBJECT

public:
    explicit ZqxVersionInfoWidget(QWidget* parent = nullptr);
    ~ZqxVersionInfoWidget() override;

    void initializeChangeLog(int version, const QList<QString>& changeLog, const std::optional<QString>& upgradeWarning,
                             const QList<QString>& comments);
    // Shows the values (undo and redo); the pending operation takes them as its previous values.
    void setChangeLog(const QList<QString>& changeLog, const std::optional<QString>& upgradeWarning,
                      const QList<QString>& comments);

    QList<QString> getChangeLog() const;
    QList<QString> getComments() const;
    QString getUpgradeWarning() const;
    int version() const { return version_; }

    int endOperation(bool& warned) override;
    // "The changelog for version N is empty." while the shown version's change log holds no text.
    QString getWarningMessage() const override;
    ZqxVersionInfoOperation* pendingOperation() const { return pending_.get(); }

    QTextEdit* changeLogEdit() const { return changeLog_; }
    QPlainTextEdit* upgradeWarningEdit() const;
    QPlainTextEdit* commentsEdit() const;

    // The three values as the definition takes them.
    ZqxVersionInfoOperation::Values shownValues() const;

private:
    QGroupBox* setupEditorGroup(const QString& title, bool disclosure, QZYVCodeEditor*& editor);
    // The change log's lines before an empty log is given as one empty line.
    QList<QString> changeLogLines() const;

    int version_ = -1;
    QTextEdit* changeLog_ = nullptr;
    QZYVCodeEditor* upgradeWarning_ = nullptr;
    QZYVCodeEditor* comments_ = nullptr;
    std::unique_ptr<ZqxVersionInfoOperation> pending_;
    // The values as loaded: given back while the fields still show them (a warning that differs only
    // by being absent or empty, a change log with trailing blank lines).
    ZqxVersionInfoOperation::Values loaded_;
};
