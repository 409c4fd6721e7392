/*
 * Runs the validation rules on the transformer being edited and turns what they print into log
 * entries. A trigger prepares the log dock, commits the form, takes the transformer and runs the
 * rules with std::cout pointed at a local buffer; the buffer's text then goes to logFindings. An
 * exception is logged in place of the captured text. updateState and onTriggered test the same
 * condition, because a trigger can also come from code while the start page shows.
 */
#include "zqxeditorvalidateaction.h"

#include "zqxeditorwindow.h"

#include <log/qzyvlogmanager.h>
#include <prompter/qzyvguibuildercontroller.h>
#include <resources/qzyvresicon.h>
#include <toolkit/throwable.h>
#include "validation/transformervalidation.h"

#include <QRegularExpression>

#include <iostream>
#include <sstream>

namespace {

const QString kValidationLog = QStringLiteral("Validation");

// Points std::cout at a buffer while alive; the former buffer comes back however the scope is left.
class CoutRedirect
{
public:
    explicit CoutRedirect(std::ostringstream& buffer) : previous_(std::cout.rdbuf(buffer.rdbuf())) { }
    ~CoutRedirect() { std::cout.rdbuf(previous_); }
    CoutRedirect(const CoutRedirect&) = delete;
    CoutRedirect& operator=(const CoutRedirect&) = delete;

private:
    std::streambuf* previous_;
};

} // namespace

ZqxEditorValidateAction::ZqxEditorValidateAction(QObject& parent)
    : QZYVAbstractTriggeredAction(QString::fromLatin1(qzyvres::Icon::kValidation), tr("Validate"),
                                  QStringLiteral("validate"), &parent)
{
    setToolTip(tr("Validate Transformer"));
    setStatusTip(tr("Validate Transformer"));
}

ZqxEditorValidateAction::Validator& ZqxEditorValidateAction::validator()
{
    // Built on first use, so setValidator can be called before an action exists. An empty function
    // stands for the library's validateTransformer, so setting an empty one brings the default
    // back.
    static Validator validator;
    return validator;
}

void ZqxEditorValidateAction::setValidator(Validator validator_)
{
    validator() = std::move(validator_);
}

void ZqxEditorValidateAction::updateState()
{
    const ZqxEditorWindow* window = ZqxEditorWindow::instance();
    setEnabled(window && !window->isStartPageActive());
}

void ZqxEditorValidateAction::onTriggered()
{
    ZqxEditorWindow* window = ZqxEditorWindow::instance();
    if (!window || window->isStartPageActive())
        return;
    window->clearValidationLog();
    window->raiseValidationLogDockWidget();
    window->guiBuilder()->commitChanges(true);
    const ui::xform::def::Transformer transformer = window->currentTransformer();

    std::ostringstream captured;
    QString failure;
    {
        // The redirect affects std::cout for the whole process, so the block holds just the run,
        // and its end restores the stream before anything is logged. The buffer is declared
        // outside, since it must outlive the guard and is read afterwards.
        CoutRedirect redirect(captured);
        try {
            if (validator())
                validator()(transformer, window->filePath(), true);
            else
                xform::validation::validateTransformer(transformer, window->filePath(), true);
        } catch (const std::exception& error) {
            // vxk::Throwable is a std::exception: its what() is its message.
            failure = tr("Unexpected error occured during validation: %1").arg(QString::fromUtf8(error.what()));
        } catch (...) {
            failure = tr("Unexpected error occured during validation.");
        }
    }
    QZYVLogManager* log = QZYVLogManager::instance();
    if (!log)
        return;
    // After a failure the captured findings are not logged, and the "No issues detected." entry is
    // not reached.
    if (!failure.isEmpty()) {
        log->logError(failure, kValidationLog);
        return;
    }
    if (!logFindings(QString::fromStdString(captured.str())))
        log->logInformation(tr("No issues detected."), kValidationLog);
}

bool ZqxEditorValidateAction::logFindings(const QString& captured)
{
    // The location is the shortest head that is followed by a severity and the tag, so that a message
    // holding " : " keeps all of its text.
    static const QRegularExpression finding(QStringLiteral("^(.*?) : (error|warning) XFORMVAL : (.*)$"));
    QZYVLogManager* log = QZYVLogManager::instance();
    bool found = false;
    for (const QString& line : captured.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // From "a.zqx : error XFORMVAL : Port : bad" the captures are "a.zqx", "error" and "Port :
        // bad"; the message alone is logged.
        const QRegularExpressionMatch match = finding.match(line);
        if (!match.hasMatch())
            continue; // written by something else during the run: not a finding
        found = true;
        if (!log)
            continue;
        if (match.captured(2) == QLatin1String("error"))
            log->logError(match.captured(3), kValidationLog);
        else
            log->logWarning(match.captured(3), kValidationLog);
    }
    return found;
}

#include "moc_zqxeditorvalidateaction.cpp"
