#include "zqxversioninfowidget.h"

#include "zqxeditorwindow.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

QString versionInfoJoined(const QList<QString>& lines)
{
    return lines.join(QLatin1Char('\n'));
}

} // namespace

ZqxVersionInfoWidget::ZqxVersionInfoWidget(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    auto add = [&](const QString& label, const QString& name) {
        layout->addWidget(new QLabel(label, this));
        auto* edit = new QPlainTextEdit(this);
        edit->setObjectName(name);
        layout->addWidget(edit);
        return edit;
    };
    changeLog_ = add(tr("Change Log"), QStringLiteral("ChangeLog"));
    upgradeWarning_ = add(tr("Upgrade Warning"), QStringLiteral("UpgradeWarning"));
    comments_ = add(tr("Developer Comments"), QStringLiteral("VersionComments"));
}

ZqxVersionInfoWidget::~ZqxVersionInfoWidget() = default;

void ZqxVersionInfoWidget::initializeChangeLog(int version, const QList<QString>& changeLog,
                                               const std::optional<QString>& upgradeWarning,
                                               const QList<QString>& comments)
{
    version_ = version;
    pending_.reset();
    setChangeLog(changeLog, upgradeWarning, comments);
    pending_ = std::make_unique<ZqxVersionInfoOperation>(*this, loaded_);
}

void ZqxVersionInfoWidget::setChangeLog(const QList<QString>& changeLog, const std::optional<QString>& upgradeWarning,
                                        const QList<QString>& comments)
{
    changeLog_->setPlainText(versionInfoJoined(changeLog));
    upgradeWarning_->setPlainText(upgradeWarning.value_or(QString()));
    comments_->setPlainText(versionInfoJoined(comments));
    loaded_ = ZqxVersionInfoOperation::Values{changeLog, upgradeWarning, comments};
    if (pending_)
        pending_->setPrev(loaded_);
}

QList<QString> ZqxVersionInfoWidget::getChangeLog() const
{
    if (changeLog_->toPlainText() == versionInfoJoined(loaded_.changeLog))
        return loaded_.changeLog;
    return changeLog_->toPlainText().trimmed().split(QLatin1Char('\n'));
}

QList<QString> ZqxVersionInfoWidget::getComments() const
{
    if (comments_->toPlainText() == versionInfoJoined(loaded_.comments))
        return loaded_.comments;
    const QString text = comments_->toPlainText();
    return text.isEmpty() ? QList<QString>() : text.split(QLatin1Char('\n'));
}

QString ZqxVersionInfoWidget::getUpgradeWarning() const
{
    return upgradeWarning_->toPlainText();
}

ZqxVersionInfoOperation::Values ZqxVersionInfoWidget::shownValues() const
{
    const QString warning = getUpgradeWarning();
    std::optional<QString> upgradeWarning;
    if (!warning.isEmpty())
        upgradeWarning = warning;
    else if (loaded_.upgradeWarning && loaded_.upgradeWarning->isEmpty())
        upgradeWarning = QString(); // an empty warning as loaded stays present
    return {getChangeLog(), upgradeWarning, getComments()};
}

int ZqxVersionInfoWidget::endOperation(bool&)
{
    if (!pending_ || !pending_->isChanged())
        return kNothingToPush;
    const ZqxVersionInfoOperation::Values now = shownValues();
    pending_->setChanged(now);
    std::unique_ptr<ZqxVersionInfoOperation> operation = std::move(pending_);
    pending_ = std::make_unique<ZqxVersionInfoOperation>(*this, now);
    loaded_ = now;
    if (ZqxEditorWindow* window = ZqxEditorWindow::instance())
        window->operationStack()->doOperation(std::move(operation));
    return kOperationPushed;
}

#include "moc_zqxversioninfowidget.cpp"
