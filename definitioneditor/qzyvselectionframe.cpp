/*
 * Paints one selectable row and turns presses, releases and hovering into changes of its state.
 * The foreground role links state and look: the selection and hover code sets it, and paintEvent()
 * picks the colours by it. A press either changes the selection at once or leaves a note for the
 * release, so that pressing on one of several selected rows does not break up the block.
 * Deselecting a primary frame asks the manager for the frames still selected and promotes one of
 * them.
 */
#include "qzyvselectionframe.h"

#include "portidentifier.h"
#include "zqxbannerbase.h"
#include "zqxeditorwindow.h"
#include "zqxportconfigurationport.h"
#include "zqxportmgrwidget.h"

#include <resources/qzyvthemesettings.h>
#include <uicore/settingsmanager.h>
#include <xformdef/baseport.h>

#include <QApplication>
#include <QGridLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedWidget>

QZYVSelectionFrame::QZYVSelectionFrame(QWidget& parent, QWidget& content, ZqxPortMgrWidget& manager,
                                       ZqxPortConfigurationPort* portBanner)
    : QWidget(&parent),
      layout_(new QGridLayout(this)),
      manager_(manager),
      content_(&content),
      portBanner_(portBanner)
{
    setAcceptDrops(true);
    // Without this attribute Qt sends no hover enter and leave events, and event() would have
    // nothing to react to.
    setAttribute(Qt::WA_Hover);
    setForegroundRole(QPalette::WindowText);
    setFocusPolicy(Qt::StrongFocus);
    // The left margin keeps the content clear of the grip strip, which paintEvent() draws over x 0
    // to 8.
    layout_->setContentsMargins(14, 3, 5, 3);
    layout_->addWidget(&content, 0, 0);
    // The hover colour: the theme's, else the highlight made faint.
    QColor hover =
        QZYVThemeSettings::instance()->themeValue(QStringLiteral("ApplicationPalette/ItemViewSelectionHover")).toQColor();
    if (!hover.isValid()) {
        hover = palette().color(QPalette::Highlight);
        hover.setAlpha(50);
    }
    QPalette shades = palette();
    // In this widget's palette the HighlightedText role carries the hover colour. event() switches
    // to that role, and paintEvent() also uses it for the strip of a secondary row.
    shades.setBrush(QPalette::All, QPalette::HighlightedText, hover);
    setPalette(shades);
}

QZYVSelectionFrame::~QZYVSelectionFrame() = default;

void QZYVSelectionFrame::raiseConfiguration() const
{
    if (ZqxEditorWindow* window = ZqxEditorWindow::instance())
        window->raiseConfigDockWidget();
}

void QZYVSelectionFrame::select(bool primary)
{
    // A repeated call with the same state reports nothing, though a primary frame still raises the
    // dock. The flags are set before the focus moves and the signal goes out, so code run by
    // either sees the new state.
    if (!selectedFlag_ || primaryFlag_ != primary) {
        selectedFlag_ = true;
        primaryFlag_ = primary;
        if (primary)
            setFocus(Qt::OtherFocusReason);
        setForegroundRole(QPalette::Highlight);
        repaint();
        emit selected(this, !primary);
    }
    if (primaryFlag_)
        raiseConfiguration();
}

void QZYVSelectionFrame::markSecondary()
{
    // Unlike select(), this does not compare with the old state and reports every call; the
    // callers make that check.
    selectedFlag_ = true;
    primaryFlag_ = false;
    setForegroundRole(QPalette::Highlight);
    repaint();
    emit selected(this, true);
}

void QZYVSelectionFrame::deselect()
{
    if (!selectedFlag_)
        return;
    const bool wasPrimary = primaryFlag_;
    // Cleared before the manager is asked for the remaining frames, so that this one no longer
    // counts as selected.
    selectedFlag_ = false;
    primaryFlag_ = false;
    setForegroundRole(QPalette::WindowText);
    repaint();
    if (wasPrimary) {
        // The selection survives with a new primary frame: the first of what is still selected.
        const QList<QZYVSelectionFrame*> rest = manager_.selectedFrames(true);
        if (!rest.isEmpty()) {
            QZYVSelectionFrame* first = rest.first();
            if (first->isPrimary())
                raiseConfiguration();
            else
                first->select(true);
            // The list was taken before select(true) ran the slots of selected(), which may have
            // changed other frames. Any that are no longer secondary are marked again: if A, B and
            // C are selected and A goes, B ends as primary and C as secondary.
            for (qsizetype i = 1; i < rest.size(); ++i) {
                if (!rest.at(i)->isSecondary())
                    rest.at(i)->markSecondary();
            }
        }
        // The port editors go with the primary frame; a promoted frame shows its own.
        if (QStackedWidget* editors = manager_.portEditorStack(); editors && !manager_.selectedFrame())
            editors->hide();
    }
    emit manager_.selectionChanged();
}

void QZYVSelectionFrame::mousePressEvent(QMouseEvent* event)
{
    // Notes left by an earlier press must not take effect on the release of this one.
    deselectOnRelease_ = false;
    makeSoleOnRelease_ = false;
    const bool hasPrimary = manager_.selectedFrame() != nullptr;
    const qsizetype count = manager_.selectedFrames(true).size();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (!(hasPrimary && (modifiers & Qt::ShiftModifier))) {
        bool plain = !(modifiers & Qt::ControlModifier);
        if (!plain) {
            // Ctrl on the only selected frame deselects it at once. With two or more selected the
            // frame waits for the release, so the whole selection still stands while the button is
            // down.
            if (selectedFlag_) {
                if (count < 2)
                    deselect();
                else
                    deselectOnRelease_ = true;
            } else if (hasPrimary) {
                markSecondary();
            } else {
                // With no primary frame there is nothing to add to, so Ctrl acts like a plain
                // click.
                plain = true;
            }
        }
        if (plain) {
            if (selectedFlag_ && count >= 2)
                makeSoleOnRelease_ = true;
            else if (isPrimary())
                raiseConfiguration();
            else
                select(true);
        }
    }
    QWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        setCursor(Qt::SizeAllCursor);
    // The base class ignores mouse presses, so this has to come after its handler; otherwise the
    // press would go on to the parent.
    event->accept();
}

void QZYVSelectionFrame::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        unsetCursor();
        if (deselectOnRelease_) {
            deselect();
        } else if (makeSoleOnRelease_) {
            // For a primary frame select(true) would change nothing, so the others are deselected
            // here one by one; those not selected return at once. A secondary frame only becomes
            // primary, and the rest of the list is left to the receiver of selected().
            if (isPrimary()) {
                for (QZYVSelectionFrame* other : manager_.frames()) {
                    if (other != this)
                        other->deselect();
                }
            } else {
                select(true);
            }
        }
    }
    QWidget::mouseReleaseEvent(event);
}

bool QZYVSelectionFrame::event(QEvent* event)
{
    // A selected row keeps its Highlight role. Without this check, moving the mouse out would make
    // it look unselected.
    if (!selectedFlag_) {
        if (event->type() == QEvent::HoverEnter) {
            setForegroundRole(QPalette::HighlightedText);
            update();
        } else if (event->type() == QEvent::HoverLeave) {
            setForegroundRole(QPalette::WindowText);
            update();
        }
    }
    return QWidget::event(event);
}

void QZYVSelectionFrame::paintEvent(QPaintEvent*)
{
    const ZqxEditorWindow* window = ZqxEditorWindow::instance();
    // Also false when there is no editor window, so the row is then painted as unselected.
    const bool listPane = window && window->getActiveConfigurationPane() != 2;
    // While the GUI builder's pane is shown, every row looks unselected.
    const QPalette::ColorRole role = listPane ? foregroundRole() : QPalette::WindowText;
    // WindowText serves here as the mark of a row without emphasis, not as its colour. In light
    // mode such a row gets a darker window shade: darker(120) divides the brightness by 1.2, so
    // 240 becomes 200.
    QColor colour;
    if (role != QPalette::WindowText)
        colour = palette().color(QPalette::Active, role);
    else if (ui::core::SettingsManager::darkMode_)
        colour = QApplication::palette().color(QPalette::Disabled, QPalette::WindowText);
    else
        colour = palette().color(QPalette::Window).darker(120);
    const int w = width();
    const int h = height();
    QPainter painter(this);
    painter.setPen(QPen(colour, 1));
    // A one-pixel pen covers one pixel more than the given width and height, so the 1 taken off
    // keeps the right and bottom lines inside the widget.
    painter.drawRect(0, 0, w - 1, h - 1);
    const QColor strip = listPane && isSecondary() ? palette().color(QPalette::HighlightedText) : colour;
    // A QRect made from two points includes both, so the strip is 9 pixels wide and ends just
    // above the bottom line.
    painter.fillRect(QRect(QPoint(0, 0), QPoint(8, h - 2)), strip);
    const QColor grip = palette().color(QPalette::Window);
    // For a height of 31 the centre is 15, and the dots lie at y 12, 14, 16 and 18 in two columns.
    const int cy = (h - 1) / 2;
    for (const int x : {3, 5}) {
        for (const int y : {cy - 3, cy - 1, cy + 1, cy + 3})
            painter.fillRect(x, y, 1, 1, grip);
    }
}

QString QZYVSelectionFrame::portName() const
{
    return portBanner_ ? portBanner_->port().name : QString();
}

QString QZYVSelectionFrame::displayedText() const
{
    return portBanner_ ? portBanner_->getText() : QString();
}

int QZYVSelectionFrame::index() const
{
    if (!portBanner_)
        return -1;
    const ZqxEditorWindow* window = ZqxEditorWindow::instance();
    // Looked up on each call instead of being stored, so it stays right when ports are moved.
    return window ? window->portManager()->layoutIndexOf(PortIdentifier(portBanner_->port())) : -1;
}

bool QZYVSelectionFrame::isInput() const
{
    return portBanner_ && portBanner_->isInput();
}

#include "moc_qzyvselectionframe.cpp"
