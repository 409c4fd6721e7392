#include "edittransformeraction.h"

#include "app/tlapp.h"
#include "catalogue/transformercfg.h"
#include "gallery/qzyvtgutilities.h"
#include "mainwindow/tlmainwindow.h"
#include "navigator/tlsuperdocview.h"
#include "telemetry/telemetryvocabulary.h"
#include "wsmodel/tlsubdoc.h"

#include <QFileInfo>

EditTransformerAction::EditTransformerAction(const TransformerCfg* definition, QObject* parent)
    : QZYVAbstractTriggeredAction(tr("&Edit..."), QStringLiteral("EditTransformer"), parent)
{
    if (definition) {
        name_ = definition->getName();
        embedded_ = definition->isEmbedded();
        if (definition->isLinked())
            file_ = definition->getDefinitionFilePath();
    }
    setEnabled(embedded_ ? !name_.isEmpty() : !file_.isEmpty() && QFileInfo(file_).isFile());
}

void EditTransformerAction::onTriggered()
{
    if (!isEnabled() || !TLApp::instance_)
        return;
    if (embedded_) {
        TLSubDoc* sub = QZYVTgUtilities::instance()->subDocument(name_);
        TLMainWindow* window = TLApp::instance_->mainWindow();
        if (sub && window && window->superView())
            window->superView()->setActiveDocument(sub);
        return;
    }
    TLApp::instance_->openFile(file_, zyv::internal::_v0::telemetry::ActionContextComponent::Gallery);
}

#include "moc_edittransformeraction.cpp"
