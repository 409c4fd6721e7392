#include "zqxtestinputplayer.h"

#include "portidentifier.h"
#include "qzyvselectionframe.h"
#include "zqxeditorversionselector.h"
#include "zqxeditorwindow.h"
#include "zqxportmgrwidget.h"

#include <widgets/qzyvcombobox.h>

#include <QJsonArray>
#include <QMouseEvent>

ZqxTestInputPlayer* ZqxTestInputPlayer::fromEnvironment(ZqxEditorWindow& window)
{
    QJsonArray steps;
    if (!scriptFromEnvironment(&steps))
        return nullptr;
    return new ZqxTestInputPlayer(steps, window);
}

ZqxTestInputPlayer::ZqxTestInputPlayer(const QJsonArray& steps, ZqxEditorWindow& window)
    : QZYVTestInputPlayer(steps, &window),
      window_(window)
{ }

bool ZqxTestInputPlayer::playOwnStep(const QJsonObject& step, bool* played, QString& problem)
{
    if (!step.contains(QLatin1String("press")))
        return false;
    const QJsonValue target = step.value(QLatin1String("press"));
    ZqxPortMgrWidget& ports = *window_.portManager();
    QZYVSelectionFrame* frame = nullptr;
    if (target.toString() == QLatin1String("header")) {
        frame = ports.frames().empty() ? nullptr : ports.frames().front();
    } else {
        const QString name = target.toObject().value(QLatin1String("port")).toString();
        const bool input = target.toObject().value(QLatin1String("input")).toBool();
        for (QZYVSelectionFrame* candidate : ports.frames()) {
            if (candidate->portName() == name && candidate->isInput() == input && candidate->index() >= 0) {
                frame = candidate;
                break;
            }
        }
    }
    if (!frame || !frame->isVisible()) {
        problem = QStringLiteral("no shown row of the port list for %1")
                      .arg(QString::fromUtf8(QJsonDocument(QJsonArray{target}).toJson(QJsonDocument::Compact)));
        *played = false;
        return true;
    }
    const Qt::KeyboardModifiers modifiers = modifiersFrom(step.value(QLatin1String("modifiers")));
    const QPoint centre = frame->rect().center();
    QPointer<QZYVSelectionFrame> guard(frame);
    sendMouse(frame, QEvent::MouseButtonPress, centre, Qt::LeftButton, Qt::LeftButton, modifiers);
    if (guard)
        sendMouse(frame, QEvent::MouseButtonRelease, centre, Qt::LeftButton, Qt::NoButton, modifiers);
    *played = true;
    return true;
}

bool ZqxTestInputPlayer::recordOwn(const QString& what, const QJsonObject&, QJsonObject* line)
{
    if (what == QLatin1String("definition")) {
        line->insert(QStringLiteral("file"), window_.filePath());
        line->insert(QStringLiteral("unsaved"), window_.isUnsaved());
        line->insert(QStringLiteral("changed"), window_.hasUserMadeChanges());
        line->insert(QStringLiteral("pending"), window_.hasPendingChanges());
        line->insert(QStringLiteral("undo"), window_.operationStack()->undoCount());
        line->insert(QStringLiteral("redo"), window_.operationStack()->redoCount());
        return true;
    }
    if (what != QLatin1String("ports"))
        return false;
    const ZqxPortMgrWidget& ports = *window_.portManager();
    QJsonArray inputs;
    for (const auto& port : ports.inputPorts())
        inputs.append(port.name);
    QJsonArray outputs;
    for (const auto& port : ports.outputPorts())
        outputs.append(port.name);
    QJsonArray selected;
    for (const PortIdentifier& port : ports.selectedPorts(true))
        selected.append(port.name());
    QJsonArray versions;
    const QZYVComboBox* combo = window_.versionSelector()->comboBox();
    for (int i = 0; i < combo->count(); ++i)
        versions.append(combo->itemText(i));
    line->insert(QStringLiteral("inputs"), inputs);
    line->insert(QStringLiteral("outputs"), outputs);
    line->insert(QStringLiteral("selected"), selected);
    line->insert(QStringLiteral("versions"), versions);
    line->insert(QStringLiteral("version"), combo->currentText());
    return true;
}

#include "moc_zqxtestinputplayer.cpp"
