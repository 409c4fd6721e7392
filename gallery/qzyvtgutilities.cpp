#include "gallery/qzyvtgutilities.h"

#include "app/tlapp.h"
#include "catalogue/transformercfg.h"
#include "widgets/qzyvhelpassistant.h"

QZYVTgUtilities* QZYVTgUtilities::instance()
{
    static QZYVTgUtilities utilities;
    return &utilities;
}

void QZYVTgUtilities::showTransformerHelp(const TransformerCfg* cfg) const
{
    if (!cfg || !TLApp::instance_ || !TLApp::instance_->mainWindow())
        return;
    const QString context = getTransformerHelpContext(cfg);
    if (!context.isEmpty())
        QZYVHelpAssistant::instance()->showHelp(context);
}

QString QZYVTgUtilities::getTransformerHelpContext(const TransformerCfg* cfg)
{
    if (!cfg)
        return QString();
    const QList<QPair<QString, QString>> contexts = cfg->getHelpContexts();
    return contexts.isEmpty() ? QString() : contexts.first().first;
}
