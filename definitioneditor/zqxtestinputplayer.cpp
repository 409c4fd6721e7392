/*
 * Adds to the general test player the steps and records that need the editor window. playOwnStep
 * hands a step to playCheck or playCell, or clicks a row of the port list itself; recordOwn fills
 * one JSON line with the state of the definition, a table or the port list. Both return whether
 * the kind is known here, which is not the same as success: a known step that fails gives true,
 * with *played false and the reason in problem. Click targets must be visible, so a script cannot
 * press what a user could not see.
 */
#include "zqxtestinputplayer.h"

#include "zqxeditorfilesaveaction.h"
#include "zqxeditorviewdockwidgetaction.h"

#include "portidentifier.h"
#include "qzyvselectionframe.h"
#include "zqxeditorversionselector.h"
#include "zqxeditorwindow.h"
#include "zqxportmgrwidget.h"

#include <widgets/qzyvcombobox.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QGroupBox>
#include <QJsonArray>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QMouseEvent>

// Null means that the environment gives no script, so there is nothing to play.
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

namespace {

// The first visible item view of that object name, or inside the visible widget of that name.
QAbstractItemView* shownItemView(const QString& name)
{
    // The name may belong to the view or to a widget around it, such as a ZqxPortTable group,
    // whose table has a name of its own. A closed group is visible but its table is not, so the
    // search goes on and may end with null.
    for (QWidget* widget : QApplication::allWidgets()) {
        if (widget->objectName() != name || !widget->isVisible())
            continue;
        if (auto* view = qobject_cast<QAbstractItemView*>(widget))
            return view;
        for (auto* view : widget->findChildren<QAbstractItemView*>())
            if (view->isVisible())
                return view;
    }
    return nullptr;
}

} // namespace

bool ZqxTestInputPlayer::playCell(const QJsonObject& target, QString& problem)
{
    const QString name = target.value(QLatin1String("table")).toString();
    QAbstractItemView* view = shownItemView(name);
    if (!view || !view->model()) {
        problem = QStringLiteral("no shown table %1").arg(name);
        return false;
    }
    // A missing row or column reads as 0, so {"table": "t", "row": 2} means the first cell of the
    // third row. A position outside the model gives an invalid index.
    const QModelIndex index = view->model()->index(target.value(QLatin1String("row")).toInt(),
                                                   target.value(QLatin1String("column")).toInt());
    if (!index.isValid()) {
        problem = QStringLiteral("no such cell of %1").arg(name);
        return false;
    }
    // Scrolling comes first because visualRect below gives the cell's place for the current scroll
    // position.
    view->scrollTo(index);
    // A click activates the window it lands in (a menu that came and went may have taken that).
    view->activateWindow();
    // Lets the activation request take effect before it is tested; setActiveWindow then covers the
    // case that it did not.
    QCoreApplication::processEvents();
    if (QApplication::activeWindow() != view->window())
        QApplication::setActiveWindow(view->window());
    const QPoint centre = view->visualRect(index).center();
    // visualRect is in viewport coordinates, so the events go to the viewport and not to the view.
    // The press may run handlers that delete the widget, hence the QPointer test before the
    // release.
    QPointer<QWidget> viewport(view->viewport());
    sendMouse(viewport, QEvent::MouseButtonPress, centre, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    if (viewport)
        sendMouse(viewport, QEvent::MouseButtonRelease, centre, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    return true;
}

bool ZqxTestInputPlayer::playCheck(const QString& name, QString& problem)
{
    QGroupBox* box = nullptr;
    // The loop has no break: when several boxes match, the last one in the list is used.
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* candidate = qobject_cast<QGroupBox*>(widget);
            candidate && candidate->objectName() == name && candidate->isVisible() && candidate->isCheckable())
            box = candidate;
    if (!box) {
        problem = QStringLiteral("no shown group box with a check box named %1").arg(name);
        return false;
    }
    // The click has to hit the check box itself, whose place depends on the style, the title and
    // the flat look. The option is filled by hand because QGroupBox's initStyleOption is
    // protected.
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.subControls = QStyle::SC_GroupBoxCheckBox | QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    option.text = box->title();
    option.features = box->isFlat() ? QStyleOptionFrame::Flat : QStyleOptionFrame::None;
    option.state |= box->isChecked() ? QStyle::State_On : QStyle::State_Off;
    const QRect check = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxCheckBox, box);
    box->activateWindow();
    QPointer<QGroupBox> guard(box);
    sendMouse(box, QEvent::MouseButtonPress, check.center(), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    if (guard)
        sendMouse(box, QEvent::MouseButtonRelease, check.center(), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    // True says that the click was sent, not that the box changed its state.
    return true;
}

bool ZqxTestInputPlayer::playOwnStep(const QJsonObject& step, bool* played, QString& problem)
{
    // The first key found wins, so a step with both "check" and "press" plays only the check.
    if (step.contains(QLatin1String("check"))) {
        *played = playCheck(step.value(QLatin1String("check")).toString(), problem);
        return true;
    }
    if (step.contains(QLatin1String("cell"))) {
        *played = playCell(step.value(QLatin1String("cell")).toObject(), problem);
        return true;
    }
    if (!step.contains(QLatin1String("press")))
        return false;
    const QJsonValue target = step.value(QLatin1String("press"));
    ZqxPortMgrWidget& ports = *window_.portManager();
    QZYVSelectionFrame* frame = nullptr;
    if (target.toString() == QLatin1String("header")) {
        frame = ports.frames().empty() ? nullptr : ports.frames().front();
    } else {
        const QString name = target.toObject().value(QLatin1String("port")).toString();
        // Without "input" the target is an output port: {"port": "A"} does not match an input port
        // named A.
        const bool input = target.toObject().value(QLatin1String("input")).toBool();
        for (QZYVSelectionFrame* candidate : ports.frames()) {
            if (candidate->portName() == name && candidate->isInput() == input && candidate->index() >= 0) {
                frame = candidate;
                break;
            }
        }
    }
    if (!frame || !frame->isVisible()) {
        // QJsonDocument holds only an array or an object while the target may be a plain string,
        // so it is wrapped: "foo" is reported as ["foo"].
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

bool ZqxTestInputPlayer::recordOwn(const QString& what, const QJsonObject& step, QJsonObject* line)
{
    if (what == QLatin1String("definition")) {
        line->insert(QStringLiteral("file"), window_.filePath());
        line->insert(QStringLiteral("unsaved"), window_.isUnsaved());
        line->insert(QStringLiteral("changed"), window_.hasUserMadeChanges());
        line->insert(QStringLiteral("pending"), window_.hasPendingChanges());
        line->insert(QStringLiteral("undo"), window_.operationStack()->undoCount());
        line->insert(QStringLiteral("redo"), window_.operationStack()->redoCount());
        line->insert(QStringLiteral("save"), window_.saveAction() && window_.saveAction()->isEnabled());
        // The View menu's dock entries that are ticked, and the docks that show, by title.
        QJsonArray ticked;
        QJsonArray shown;
        // Tick and visibility are read from two sources, the action and the dock, so the record
        // shows when they differ.
        for (const ZqxEditorViewDockWidgetAction* toggle : window_.dockToggles()) {
            if (toggle->isChecked())
                ticked.append(toggle->dock().windowTitle());
            if (toggle->dock().isVisible())
                shown.append(toggle->dock().windowTitle());
        }
        line->insert(QStringLiteral("ticked"), ticked);
        line->insert(QStringLiteral("docks"), shown);
        return true;
    }
    if (what == QLatin1String("cells")) {
        const QString name = step.value(QLatin1String("in")).toString();
        const QAbstractItemView* view = shownItemView(name);
        line->insert(QStringLiteral("in"), name);
        // A table that is not shown is a result here and not a failure: the line gets "visible" as
        // false and no "rows".
        line->insert(QStringLiteral("visible"), view != nullptr);
        if (!view || !view->model())
            return true;
        QJsonArray rows;
        const QAbstractItemModel& model = *view->model();
        // The model is read and not the view, so rows that are scrolled away count too. Two rows
        // of two columns give [["a","b"],["c","d"]].
        for (int row = 0; row < model.rowCount(); ++row) {
            QJsonArray cells;
            for (int column = 0; column < model.columnCount(); ++column)
                cells.append(model.index(row, column).data(Qt::DisplayRole).toString());
            rows.append(cells);
        }
        line->insert(QStringLiteral("rows"), rows);
        return true;
    }
    // For a kind unknown here nothing has been put into line yet.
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
    // The primary port comes first, so this order can differ from the list order used for the
    // inputs and outputs.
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
