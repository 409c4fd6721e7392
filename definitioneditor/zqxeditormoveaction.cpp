/*
 * Moves the selected ports or parameters in one of four directions, fixed per action by the move
 * type. A small table supplies the icon, texts and shortcut for each direction. Both triggering
 * and the enabled state depend on the active configuration pane: parameters go to the GUI
 * builder's controller, ports become an operation on the window's stack, and other panes do
 * nothing.
 */
#include "zqxeditormoveaction.h"

#include "qzyvportmoveoperation.h"
#include "zqxeditoreditactions_common.h"
#include "zqxeditorwindow.h"
#include "zqxportmgrwidget.h"

#include <prompter/qzyvguibuildercontroller.h>
#include <resources/qzyvresicon.h>

#include <memory>

namespace {

// Holds plain pointers to string literals, which live as long as the program, so the struct can be
// copied freely. The texts are still untranslated here.
struct MoveTexts
{
    const char* icon;
    const char* text;
    const char* objectName;
    const char* tip;
    const char* shortcut;
};

// QT_TRANSLATE_NOOP only marks a text for translation; the constructor looks it up later with
// tr(). The context string must therefore stay equal to the class name, or the lookup finds no
// translation. Object names are identifiers and are not marked.
MoveTexts textsOf(QZYVApplicationOperation::MoveType type)
{
    switch (type) {
    case QZYVApplicationOperation::MoveUp:
        return {qzyvres::Icon::kGenericMoveUp, QT_TRANSLATE_NOOP("ZQXEditorMoveAction", "&Up"), "moveup",
                QT_TRANSLATE_NOOP("ZQXEditorMoveAction", "Move currently selected objects up"),
                QT_TRANSLATE_NOOP("ZQXEditorMoveAction", "Ctrl+Up")};
    case QZYVApplicationOperation::MoveDown:
        return {qzyvres::Icon::kGenericMoveDown, QT_TRANSLATE_NOOP("ZQXEditorMoveAction", "&Down"), "movedown",
                QT_TRANSLATE_NOOP("ZQXEditorMoveAction", "Move currently selected objects down"),
                QT_TRANSLATE_NOOP("ZQXEditorMoveAction", "Ctrl+Down")};
    case QZYVApplicationOperation::MoveTop:
        return {qzyvres::Icon::kGenericMoveTop, QT_TRANSLATE_NOOP("ZQXEditorMoveAction", "&Top"), "movetop",
                QT_TRANSLATE_NOOP("ZQXEditorMoveAction", "Move currently selected objects to the top"),
                QT_TRANSLATE_NOOP("ZQXEditorMoveAction", "Ctrl+Shift+Up")};
    case QZYVApplicationOperation::MoveBottom:
        return {qzyvres::Icon::kGenericMoveBottom, QT_TRANSLATE_NOOP("ZQXEditorMoveAction", "&Bottom"), "movebottom",
                QT_TRANSLATE_NOOP("ZQXEditorMoveAction", "Move currently selected objects to the bottom"),
                QT_TRANSLATE_NOOP("ZQXEditorMoveAction", "Ctrl+Shift+Down")};
    }
    // Reached only for a value outside the four cases; empty strings rather than null pointers
    // keep the later conversions valid.
    return {"", "", "", "", ""};
}

} // namespace

ZQXEditorMoveAction::ZQXEditorMoveAction(QZYVApplicationOperation::MoveType type, QObject* parent)
    : QZYVAbstractTriggeredAction(QString::fromLatin1(textsOf(type).icon), tr(textsOf(type).text),
                                  QStringLiteral("moveup"), parent),
      type_(type)
{
    const MoveTexts texts = textsOf(type);
    // PortableText makes the key string parse the same way on every platform.
    zqxeditor::setEditActionTexts(*this, QString::fromLatin1(texts.objectName), tr(texts.tip),
                                  QKeySequence(tr(texts.shortcut), QKeySequence::PortableText));
}

void ZQXEditorMoveAction::onTriggered()
{
    ZqxEditorWindow* window = zqxeditor::editingWindow();
    if (!window)
        return;
    // The pane decides whose selection moves, so a selection in the other pane is left alone.
    switch (window->getActiveConfigurationPane()) {
    case zqxeditor::ParameterPane:
        window->guiBuilder()->onMoveSelectedParameters(type_);
        break;
    case zqxeditor::PortPane: {
        ZqxPortMgrWidget& ports = *window->portManager();
        // All the selected ports go into a single operation, so one undo takes the whole move
        // back.
        window->operationStack()->doOperation(
            std::make_unique<QZYVPortMoveOperation>(ports, ports.selectedPorts(false), type_));
        break;
    }
    default:
        break;
    }
}

void ZQXEditorMoveAction::updateState()
{
    const ZqxEditorWindow* window = zqxeditor::editingWindow();
    // Stays false without a window or in a pane that has nothing to move.
    bool enabled = false;
    if (window) {
        switch (window->getActiveConfigurationPane()) {
        case zqxeditor::PortPane:
            // canMove() takes a direction, not a move type: Up and Top both ask with true, Down
            // and Bottom with false.
            enabled = window->portManager()->canMove(type_ == QZYVApplicationOperation::MoveUp
                                                     || type_ == QZYVApplicationOperation::MoveTop);
            break;
        case zqxeditor::ParameterPane:
            // The allowed moves form a bit mask. If it holds only MoveDown and MoveBottom, masking
            // with MoveUp gives 0 and the Up action is disabled.
            enabled = (window->guiBuilder()->allowedSelectionMoves() & type_) != 0;
            break;
        default:
            break;
        }
    }
    setEnabled(enabled);
}

#include "moc_zqxeditormoveaction.cpp"
