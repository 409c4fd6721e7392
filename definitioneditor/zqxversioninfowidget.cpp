/*
 * Shows one version's three texts in editable fields and turns what the user changed into an
 * undoable operation. Loading a version fills the fields, remembers the values in loaded_ and
 * makes a pending operation that starts from them. endOperation() compares the fields with that
 * start, hands a changed operation to the window's stack and begins the next one. The list getters
 * lean on loaded_ so that an untouched field gives back exactly the list it was filled from.
 */
#include "zqxversioninfowidget.h"

#include "zqxeditorwindow.h"

#include <params/singlestringvalidator.h>
#include <prompter/qzyvcodeeditor.h>
#include <widgets/qzyvdisclosuregroupbox.h>
#include <widgets/qzyvtextedit.h>

#include <QGroupBox>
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
    layout->setAlignment(Qt::AlignTop);
    auto* changes = new QGroupBox(tr("What Changed"), this);
    auto* changesLayout = new QVBoxLayout(changes);
    auto* changeLog = new QZYVTextEdit(changes);
    changeLog->setAcceptRichText(false);
    changeLog->setObjectName(QStringLiteral("ChangeLog"));
    auto* validator = new ui::param::model::SingleStringValidator(this);
    validator->setFunction(nullptr);
    changeLog->setValidator(validator);
    changeLog_ = changeLog;
    changesLayout->addWidget(changeLog_);
    layout->addWidget(changes);
    layout->addWidget(setupEditorGroup(tr("Upgrade Warning (HTML markup supported)"), false, upgradeWarning_));
    layout->addWidget(setupEditorGroup(tr("Developer Comments"), true, comments_));
    upgradeWarning_->setObjectName(QStringLiteral("UpgradeWarning"));
    comments_->setObjectName(QStringLiteral("VersionComments"));
}

QGroupBox* ZqxVersionInfoWidget::setupEditorGroup(const QString& title, bool disclosure, QZYVCodeEditor*& editor)
{
    QGroupBox* group = disclosure ? new QZYVDisclosureGroupBox(title, this) : new QGroupBox(title, this);
    auto* groupLayout = new QVBoxLayout(group);
    editor = new QZYVCodeEditor(QZYVCodeEditor::Plain, this);
    editor->setLineNumbersVisible(false, false);
    editor->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    editor->setTrimWhitespace(true);
    groupLayout->addWidget(editor);
    // The cast succeeds only for the disclosure kind, so the developer comments start collapsed
    // while the upgrade warning stays open.
    if (auto* box = qobject_cast<QZYVDisclosureGroupBox*>(group))
        box->setExpanded(false);
    return group;
}

QPlainTextEdit* ZqxVersionInfoWidget::upgradeWarningEdit() const
{
    return upgradeWarning_;
}

QPlainTextEdit* ZqxVersionInfoWidget::commentsEdit() const
{
    return comments_;
}

ZqxVersionInfoWidget::~ZqxVersionInfoWidget() = default;

void ZqxVersionInfoWidget::initializeChangeLog(int version, const QList<QString>& changeLog,
                                               const std::optional<QString>& upgradeWarning,
                                               const QList<QString>& comments)
{
    version_ = version;
    // The old operation goes first, as setChangeLog() would otherwise give it the new version's
    // values. The new one is made last because it copies loaded_, which setChangeLog() fills.
    pending_.reset();
    setChangeLog(changeLog, upgradeWarning, comments);
    pending_ = std::make_unique<ZqxVersionInfoOperation>(*this, loaded_);
}

void ZqxVersionInfoWidget::setChangeLog(const QList<QString>& changeLog, const std::optional<QString>& upgradeWarning,
                                        const QList<QString>& comments)
{
    changeLog_->setPlainText(versionInfoJoined(changeLog));
    upgradeWarning_->setText(upgradeWarning.value_or(QString()));
    comments_->setTextLines(comments);
    loaded_ = ZqxVersionInfoOperation::Values{changeLog, upgradeWarning, comments};
    if (pending_)
        pending_->setPrev(loaded_);
}

QList<QString> ZqxVersionInfoWidget::changeLogLines() const
{
    // Trimming drops blank lines at both ends, but those between are kept: "\na\n\nb\n" gives "a",
    // "", "b".
    const QString text = changeLog_->toPlainText().trimmed();
    return text.isEmpty() ? QList<QString>() : text.split(QLatin1Char('\n'), Qt::KeepEmptyParts);
}

QList<QString> ZqxVersionInfoWidget::getChangeLog() const
{
    // Without this shortcut a log loaded as "a" and "" would come back as "a" alone and count as
    // an edit nobody made.
    if (changeLog_->toPlainText() == versionInfoJoined(loaded_.changeLog))
        return loaded_.changeLog;
    const QList<QString> lines = changeLogLines();
    return lines.isEmpty() ? QList<QString>{QString()} : lines;
}

QList<QString> ZqxVersionInfoWidget::getComments() const
{
    // Unchanged text returns the loaded list itself, so the result does not depend on how
    // textLines() splits it.
    if (comments_->toPlainText() == versionInfoJoined(loaded_.comments))
        return loaded_.comments;
    return comments_->textLines();
}

QString ZqxVersionInfoWidget::getUpgradeWarning() const
{
    return upgradeWarning_->text();
}

QString ZqxVersionInfoWidget::getWarningMessage() const
{
    // version_ is -1 until a version is loaded, and a negative version gives no warning.
    if (version_ < 0 || !changeLogLines().isEmpty())
        return QString();
    return tr("The changelog for version %1 is empty.").arg(version_);
}

ZqxVersionInfoOperation::Values ZqxVersionInfoWidget::shownValues() const
{
    const QString warning = getUpgradeWarning();
    std::optional<QString> upgradeWarning;
    // Clearing a warning loaded as "Old" leaves the optional absent.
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
    // Read before loaded_ changes, since the list getters compare the fields with it.
    const ZqxVersionInfoOperation::Values now = shownValues();
    pending_->setChanged(now);
    std::unique_ptr<ZqxVersionInfoOperation> operation = std::move(pending_);
    // The next pending operation is in place before the stack gets this one, so a setChangeLog()
    // call made from the stack updates the new one and leaves the previous values of the one
    // handed over intact.
    pending_ = std::make_unique<ZqxVersionInfoOperation>(*this, now);
    loaded_ = now;
    if (ZqxEditorWindow* window = ZqxEditorWindow::instance())
        window->operationStack()->doOperation(std::move(operation));
    return kOperationPushed;
}

#include "moc_zqxversioninfowidget.cpp"
