#include "navigator/tlsuperdocview.h"

#include "app/tlapp.h"
#include "canvas/tlcanvas.h"
#include "document/documentcontroller.h"
#include "wsmodel/breakpoint.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeatlink.h"

#include <QLabel>
#include <QVBoxLayout>

TLSuperDocView::TLSuperDocView(QWidget* parent) : QTabWidget(parent)
{
    setObjectName(QStringLiteral("SuperDocView"));
    setDocumentMode(true);
    connect(this, &QTabWidget::currentChanged, this, &TLSuperDocView::onCurrentChanged);
    showStartTab(true);
}

TLSuperDocView::~TLSuperDocView() = default;

void TLSuperDocView::setActiveDocument(TLDoc* doc)
{
    if (!doc)
        return;
    TLCanvas* canvas = ensureCanvas(doc);
    int index = indexOf(canvas);
    if (index < 0)
        index = addTab(canvas, doc->title());
    setCurrentIndex(index);
}

TLDoc* TLSuperDocView::activeDocument() const
{
    TLCanvas* canvas = currentCanvas();
    return canvas ? canvas->document() : nullptr;
}

TLCanvas* TLSuperDocView::currentCanvas() const
{
    return qobject_cast<TLCanvas*>(currentWidget());
}

void TLSuperDocView::showStartTab(bool makeCurrent)
{
    if (!startTab_) {
        startTab_ = new QWidget(this);
        startTab_->setObjectName(QStringLiteral("StartView"));
        auto* layout = new QVBoxLayout(startTab_);
        auto* label = new QLabel(tr("Open a workspace or start a new one from the File menu."), startTab_);
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
    }
    int index = indexOf(startTab_);
    if (index < 0)
        index = insertTab(0, startTab_, tr("Start"));
    if (makeCurrent)
        setCurrentIndex(index);
}

void TLSuperDocView::refreshStartView()
{
    if (startTab_)
        startTab_->update();
}

void TLSuperDocView::removeDocument(TLDoc* doc)
{
    TLCanvas* canvas = canvases_.take(doc);
    if (!canvas)
        return;
    removeTabOf(canvas);
    canvas->deleteLater();
}

void TLSuperDocView::connectDelegate(bool connect)
{
    for (const QMetaObject::Connection& connection : std::as_const(delegateConnections_))
        disconnect(connection);
    delegateConnections_.clear();
    DocumentController* controller = TLApp::instance_ ? TLApp::instance_->documentController() : nullptr;
    if (!connect || !controller)
        return;
    delegateConnections_ = {
        QObject::connect(controller, &DocumentController::documentCreated, this, &TLSuperDocView::showDocument),
        QObject::connect(controller, &DocumentController::visibilityChanged, this, &TLSuperDocView::showDocument),
        QObject::connect(controller, &DocumentController::documentRemoved, this, &TLSuperDocView::removeDocument),
        QObject::connect(controller, &DocumentController::activeDocChanged, this, &TLSuperDocView::setActiveDocument),
        QObject::connect(controller, &DocumentController::docTitleChanged, this, &TLSuperDocView::onTitleChanged),
        QObject::connect(controller, &DocumentController::featLinkBreakpointUpdated, this,
                         &TLSuperDocView::onBreakpointUpdated),
        QObject::connect(controller, &DocumentController::deploymentParametersUpdated, this,
                         &TLSuperDocView::onDeploymentParametersUpdated),
        QObject::connect(controller, &DocumentController::cacheStateChanged, this, &TLSuperDocView::cacheStateChanged),
    };
}

void TLSuperDocView::showDocument(TLDoc* doc)
{
    if (!doc)
        return;
    if (!doc->isVisible()) {
        removeTabOf(canvases_.value(doc));
        return;
    }
    TLCanvas* canvas = ensureCanvas(doc);
    if (indexOf(canvas) < 0)
        addTab(canvas, doc->title());
}

void TLSuperDocView::onTitleChanged(TLDoc* doc)
{
    TLCanvas* canvas = canvases_.value(doc);
    if (!canvas)
        return;
    const int index = indexOf(canvas);
    if (index >= 0)
        setTabText(index, doc->title());
    canvas->setObjectName(QStringLiteral("GraphicsView_") + doc->title());
}

void TLSuperDocView::onBreakpointUpdated(TLFeatLink* link)
{
    const Breakpoint* breakpoint = link ? link->breakpoint() : nullptr;
    if (breakpoint)
        DocumentController::updateRemoteBreakpoint(link, breakpoint->isEnabled(), {});
}

void TLSuperDocView::onDeploymentParametersUpdated(TLDoc* doc)
{
    if (doc && doc == activeDocument())
        Q_EMIT activeDeploymentParametersChanged();
}

void TLSuperDocView::onAIContextSettingChanged()
{
    Q_EMIT aiContextAvailabilityChanged(false);
}

void TLSuperDocView::onCurrentChanged(int)
{
    Q_EMIT currentCanvasChanged(currentCanvas());
}

TLCanvas* TLSuperDocView::ensureCanvas(TLDoc* doc)
{
    TLCanvas* canvas = canvases_.value(doc);
    if (!canvas) {
        canvas = new TLCanvas(doc, this);
        canvas->attachDocument(doc);
        canvases_.insert(doc, canvas);
    }
    return canvas;
}

void TLSuperDocView::removeTabOf(QWidget* page)
{
    const int index = page ? indexOf(page) : -1;
    if (index >= 0)
        removeTab(index);
}
