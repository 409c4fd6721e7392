#include "navigator/tlsuperdocview.h"

#include "canvas/tlcanvas.h"
#include "wsmodel/tldoc.h"

#include <QLabel>
#include <QVBoxLayout>

TLSuperDocView::TLSuperDocView(QWidget* parent)
    : QTabWidget(parent)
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
    TLCanvas* canvas = canvases_.value(doc);
    if (!canvas) {
        canvas = new TLCanvas(this);
        canvas->attachDocument(doc);
        canvases_.insert(doc, canvas);
    }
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

TLCanvas* TLSuperDocView::canvasFor(TLDoc* doc) const
{
    return canvases_.value(doc);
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
    const int index = indexOf(canvas);
    if (index >= 0)
        removeTab(index);
    canvas->deleteLater();
}

void TLSuperDocView::onCurrentChanged(int)
{
    Q_EMIT currentCanvasChanged(currentCanvas());
}
