#include "commands/tlchangedragmodeaction.h"

#include "mainwindow/tlmainwindow.h"
#include "navigator/tlsuperdocview.h"

namespace {

struct DragModeTexts
{
    const char* id;
    const char* text;
    const char* icon;
    const char* toolTip;
    const char* statusTip;
};

const DragModeTexts& dragModeTexts(TLCanvas::DragMode mode)
{
    static const DragModeTexts table[] = {
        {"ViewActionMode", QT_TRANSLATE_NOOP("TLChangeDragModeAction", "Select"), ":/images/generic_select.svg",
         QT_TRANSLATE_NOOP("TLChangeDragModeAction", "Selection Cursor"),
         QT_TRANSLATE_NOOP("TLChangeDragModeAction", "Change cursor to selection mode to perform most normal actions")},
        {"ViewPanMode", QT_TRANSLATE_NOOP("TLChangeDragModeAction", "Pan"), ":/images/generic_pan.svg",
         QT_TRANSLATE_NOOP("TLChangeDragModeAction", "Pan"),
         QT_TRANSLATE_NOOP("TLChangeDragModeAction", "Change cursor to Pan mode to drag the canvas")},
        {"ViewZoomInMode", QT_TRANSLATE_NOOP("TLChangeDragModeAction", "Zoom In"), ":/images/generic_zoom_in.svg",
         QT_TRANSLATE_NOOP("TLChangeDragModeAction", "Zoom In"),
         QT_TRANSLATE_NOOP("TLChangeDragModeAction", "Change pointer to Zoom In mode")},
        {"ViewZoomOutMode", QT_TRANSLATE_NOOP("TLChangeDragModeAction", "Zoom Out"), ":/images/generic_zoom_out.svg",
         QT_TRANSLATE_NOOP("TLChangeDragModeAction", "Zoom Out"),
         QT_TRANSLATE_NOOP("TLChangeDragModeAction", "Change cursor to Zoom Out mode")},
    };
    const int index = int(mode);
    return table[index >= 0 && index < 4 ? index : 0];
}

} // namespace

TLChangeDragModeAction::TLChangeDragModeAction(TLCanvas::DragMode mode, TLMainWindow* window)
    : QZYVAbstractToggledAction(QString::fromLatin1(dragModeTexts(mode).icon), tr(dragModeTexts(mode).text),
                                QString(), window),
      IAddToToolBarAction(true),
      mode_(mode)
{
    const DragModeTexts& texts = dragModeTexts(mode);
    setObjectName(QString::fromLatin1(texts.id));
    setIconText(tr(texts.text));
    setToolTip(tr(texts.toolTip));
    setStatusTip(tr(texts.statusTip));
    TLCanvas* canvas = nullptr;
    if (window) {
        if (TLSuperDocView* view = window->superView())
            canvas = view->currentCanvas();
        connect(window, &TLMainWindow::currentCanvasChanged, this, &TLChangeDragModeAction::onCanvasChanged);
    }
    onCanvasChanged(canvas);
}

void TLChangeDragModeAction::onCanvasChanged(TLCanvas* canvas)
{
    if (canvas_)
        disconnect(canvas_.data(), nullptr, this, nullptr);
    canvas_ = canvas;
    // The buttons follow the mode whoever changes it, so that one of them is checked at a time.
    if (canvas_)
        connect(canvas_, &TLCanvas::dragModeChanged, this, [this] { updateState(); });
    updateState();
}

void TLChangeDragModeAction::updateState()
{
    setEnabled(canvas_ != nullptr);
    if (!canvas_)
        return;
    const int current = int(canvas_->dragMode());
    if (current >= TLCanvas::Select && current <= TLCanvas::ZoomOut)
        setCheckedSilently(current == int(mode_));
}

void TLChangeDragModeAction::onToggled(bool checked)
{
    if (!canvas_)
        return;
    if (checked) {
        canvas_->setDragMode(mode_);
    } else if (mode_ == TLCanvas::Select && canvas_->dragMode() == TLCanvas::Select) {
        // Select is left only by choosing another mode.
        setCheckedSilently(true);
    } else {
        canvas_->setDragMode(TLCanvas::Select);
    }
}

#include "moc_tlchangedragmodeaction.cpp"
