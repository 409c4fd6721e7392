// The Version Information dock's editor: the shown version's change log, upgrade warning and
// developer comments, with one pending undoable edit.
#pragma once

#include "izqxoperationwidget.h"
#include "zqxversioninfooperation.h"

#include <QWidget>

#include <memory>

class QPlainTextEdit;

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
    QString getWarningMessage() const override { return QString(); }
    ZqxVersionInfoOperation* pendingOperation() const { return pending_.get(); }

    QPlainTextEdit* changeLogEdit() const { return changeLog_; }
    QPlainTextEdit* upgradeWarningEdit() const { return upgradeWarning_; }
    QPlainTextEdit* commentsEdit() const { return comments_; }

    // The three values as the definition takes them.
    ZqxVersionInfoOperation::Values shownValues() const;

private:

    int version_ = -1;
    QPlainTextEdit* changeLog_ = nullptr;
    QPlainTextEdit* upgradeWarning_ = nullptr;
    QPlainTextEdit* comments_ = nullptr;
    std::unique_ptr<ZqxVersionInfoOperation> pending_;
    // The values as loaded: given back while the fields still show them (a warning that differs only
    // by being absent or empty, a change log with trailing blank lines).
    ZqxVersionInfoOperation::Values loaded_;
};
