#include "run/qzyvbreakpointinsp.h"

#include "app/tlapp.h"
#include "document/documentcontroller.h"
#include "document/qzyvstringarray.h"
#include "ipc/zyvcommclient.h"
#include "log/zyvnotbuilt.h"
#include "run/trellandebugger.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

QZYVBreakpointInspector::QZYVBreakpointInspector(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("BreakpointInspector"));
    setWindowTitle(tr("Feature Inspector"));
    auto* layout = new QVBoxLayout(this);
    coordSys_ = new QLabel(this);
    coordSys_->setObjectName(QStringLiteral("BreakpointCoordSys"));
    coordSys_->setTextFormat(Qt::PlainText);
    view_ = new QPlainTextEdit(this);
    view_->setObjectName(QStringLiteral("BreakpointFeature"));
    view_->setReadOnly(true);
    continue_ = new QPushButton(tr("Continue"), this);
    continue_->setObjectName(QStringLiteral("BreakpointContinue"));
    connect(continue_, &QPushButton::clicked, this, &QZYVBreakpointInspector::setContinue);
    layout->addWidget(coordSys_);
    layout->addWidget(view_, 1);
    layout->addWidget(continue_);
    updateButtons();
}

QZYVBreakpointInspector::~QZYVBreakpointInspector() = default;

void QZYVBreakpointInspector::setData(const QString& feature, const QString& text, const QString& coordSysDef,
                                      const QStringList& parameters)
{
    feature_ = feature;
    text_ = text;
    coordSysDef_ = coordSysDef;
    parameters_ = parameters;
    paused_ = true;
    coordSys_->setText(coordSysDef);
    view_->setPlainText(text.isEmpty() ? feature : text + QLatin1Char('\n') + feature);
    updateButtons();
}

void QZYVBreakpointInspector::setContinue()
{
    DocumentController* controller =
        TLApp::instance_ && TLApp::instance_->isDocumentReady() ? TLApp::instance_->activeController() : nullptr;
    TrellanDebugger* debugger = controller ? controller->debugger() : nullptr;
    if (ZYVCommClient* connection = debugger ? debugger->connection() : nullptr)
        connection->performRequest(QStringLiteral("MODE"), QZYVStringArray({QStringLiteral("CONTINUE")}));
    else
        ZYV_NOT_BUILT("QZYVBreakpointInspector: starting a run with breakpoints when no run is paused");
    paused_ = false;
    updateButtons();
    if (controller)
        controller->resumeTranslationFromBreakpoint();
}

void QZYVBreakpointInspector::updateButtons()
{
    continue_->setEnabled(paused_);
}

#include "moc_qzyvbreakpointinsp.cpp"
