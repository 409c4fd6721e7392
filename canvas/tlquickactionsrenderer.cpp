/*
 * Ties the toolbar and the add button to one canvas view. Paint calls and mouse events pass
 * through here to both parts, provided the overlay is enabled at that moment. A toggle of the add
 * button comes back as a signal, which updates the shared open flag and then shows or hides the
 * toolbar; an entry chosen in the toolbar is passed on as this object's own signal. The theme's
 * colours are handed out once, at construction.
 */
#include "canvas/tlquickactionsrenderer.h"

#include "canvas/tlgraphicsview.h"
#include "canvas/tlquickactionsaddbuttonrenderer.h"
#include "canvas/tlquickactionstoolbarbuttonrenderer.h"
#include "canvas/tlquickactionstoolbarelementrenderer.h"
#include "canvas/tlquickactionstoolbarlabelrenderer.h"
#include "canvas/tlquickactionstoolbarrenderer.h"
#include "resources/qzyvthemesettings.h"
#include "uicore/settingsmanager.h"
#include "uicore/settingsnotifier.h"
#include "widgets/tlsettingsmgr.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>

// The view is the QObject parent of the overlay, and the overlay that of both parts, so they are
// destroyed along with the view. Both parts must exist before applyTheme() and the connections use
// them.
TLQuickActionsRenderer::TLQuickActionsRenderer(TLGraphicsView& view)
    : QObject(&view),
      toolbar_(new TLQuickActionsToolbarRenderer(&view, this)),
      addButton_(new TLQuickActionsAddButtonRenderer(&view, this)),
      view_(&view)
{
    setObjectName(QStringLiteral("QuickActions"));
    applyTheme();
    connect(toolbar_, &TLQuickActionsToolbarRenderer::actionTriggered, this, &TLQuickActionsRenderer::actionTriggered);
    connect(addButton_, &TLQuickActionsButtonRenderer::toggled, this, &TLQuickActionsRenderer::onAddButtonToggled);
    if (ui::core::SettingsNotifier* notifier = ui::core::SettingsManager::instance()->notifier())
        connect(notifier, &ui::core::SettingsNotifier::settingChanged, this, &TLQuickActionsRenderer::onSettingsChanged);
}

void TLQuickActionsRenderer::applyTheme()
{
    const QZYVThemeSettings* theme = QZYVThemeSettings::instance();
    const QColor shadow = theme->canvasQuickActionsDropShadowColor().toQColorI();
    addButton_->setDropShadowColour(shadow);
    addButton_->setBackgroundColours(theme->canvasQuickActionsPlusButtonBackgroundColor().toQColorI(),
                                     theme->canvasQuickActionsPlusButtonHoverBackgroundColor().toQColorI(),
                                     theme->canvasQuickActionsPlusButtonPressedBackgroundColor().toQColorI());
    // Walks the entry types by number, which relies on their values being contiguous from
    // AddSource to AddTransformer. Source and destination share one set of button colours; the
    // transformer has its own.
    for (int type = AddSource; type <= AddTransformer; ++type) {
        TLQuickActionsToolbarElementRenderer* element = toolbar_->element(TLQuickActionsToolbarElementType(type));
        TLQuickActionsToolbarButtonRenderer* button = element->button();
        button->setDropShadowColour(shadow);
        if (type == AddTransformer)
            button->setBackgroundColours(
                theme->canvasQuickActionsAddTransformerButtonBackgroundColor().toQColorI(),
                theme->canvasQuickActionsAddTransformerButtonHoverBackgroundColor().toQColorI(),
                theme->canvasQuickActionsAddTransformerButtonPressedBackgroundColor().toQColorI());
        else
            button->setBackgroundColours(theme->canvasQuickActionsAddFormatButtonBackgroundColor().toQColorI(),
                                         theme->canvasQuickActionsAddFormatButtonHoverBackgroundColor().toQColorI(),
                                         theme->canvasQuickActionsAddFormatButtonPressedBackgroundColor().toQColorI());
        element->label()->setColours(theme->canvasQuickActionsToolBarLabelBackgroundColor().toQColorI(),
                                     theme->canvasQuickActionsToolBarLabelForegroundColor().toQColorI());
    }
    // The panel is painted at 30 percent opacity. An invalid colour is handed over as it is.
    QColor panel = theme->canvasQuickActionsToolBarButtonsBackgroundColor().toQColorI();
    if (panel.isValid())
        panel.setAlphaF(0.3f);
    toolbar_->setPanelColour(panel);
}

bool TLQuickActionsRenderer::enabled() const
{
    // Evaluated afresh on every call, so a changed setting or read-only state takes effect with
    // the next event or paint.
    return TLSettingsMgr::quickActionsEnabled() && !readOnly_;
}

void TLQuickActionsRenderer::render(QPainter* painter)
{
    if (!enabled())
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    // The buttons rely on this: they draw their circles without setting a pen.
    painter->setPen(Qt::NoPen);
    const QTransform world = painter->worldTransform();
    // A view's foreground painter works in scene coordinates. Without the reset the overlay would
    // scroll and zoom with the canvas instead of staying in its corner.
    painter->resetTransform();
    toolbar_->render(painter);
    // Painted last, so the add button lies on top wherever the two overlap.
    addButton_->render(painter);
    painter->setWorldTransform(world);
    painter->restore();
}

void TLQuickActionsRenderer::updateMouseHoverState(QMouseEvent* event)
{
    if (!enabled())
        return;
    // Both parts see the event even if the first one accepts it, so the part the mouse has just
    // left can drop its hover state.
    toolbar_->updateMouseHoverState(event);
    addButton_->updateMouseHoverState(event);
}

void TLQuickActionsRenderer::updateMousePressState(QMouseEvent* event)
{
    if (!enabled())
        return;
    toolbar_->updateMousePressState(event);
    addButton_->updateMousePressState(event);
}

void TLQuickActionsRenderer::updateMouseReleaseState(QMouseEvent* event)
{
    if (!enabled())
        return;
    toolbar_->updateMouseReleaseState(event);
    addButton_->updateMouseReleaseState(event);
}

void TLQuickActionsRenderer::handleContextMenuState(QContextMenuEvent* event)
{
    if (enabled())
        addButton_->handleContextMenuState(event);
}

void TLQuickActionsRenderer::handleShowEventState(QShowEvent* event)
{
    if (enabled())
        toolbar_->handleShowEventState(event);
}

void TLQuickActionsRenderer::onAddButtonToggled(bool checked)
{
    // The flag is set first, so whatever setVisible() runs already reads the new state.
    TLQuickActionsAddButtonRenderer::setChecked(checked);
    toolbar_->setVisible(checked);
}

void TLQuickActionsRenderer::onSettingsChanged(const QString& key)
{
    // A repaint is enough, because render() asks enabled() again.
    if (key == TLSettingsMgr::kQuickActionsKey && view_)
        view_->updateQuickActions();
}

#include "moc_tlquickactionsrenderer.cpp"
