#include "catalogue/transformermodelcontext.h"

#include "catalogue/transformercfg.h"

TransformerModelContext::TransformerModelContext(const TransformerCfg* cfg, unsigned valueTypes)
    : valueTypes(valueTypes), cfg_(cfg)
{ }

bool TransformerModelContext::promptParameterCreation(QWidget*, ui::param::def::Parameter&, const QList<QString>&) const
{
    return false; // no workspace to hold a user parameter
}

unsigned TransformerModelContext::getSupportedValueTypes(const QString&) const
{
    return 0;
}

QString TransformerModelContext::filename() const
{
    const TransformerCfg* cfg = xformCfg();
    return cfg ? cfg->getFilePath() : QString();
}

QStringList TransformerModelContext::getInputPorts() const
{
    return getInputTags();
}

QStringList TransformerModelContext::getInputTags() const
{
    const TransformerCfg* cfg = xformCfg();
    return cfg ? cfg->getInputTags() : QStringList();
}

QString TransformerModelContext::transformerName() const
{
    const TransformerCfg* cfg = xformCfg();
    return cfg ? cfg->getName() : QString();
}

int TransformerModelContext::getVersion() const
{
    const TransformerCfg* cfg = xformCfg();
    return cfg ? cfg->getVersion() : -1;
}
