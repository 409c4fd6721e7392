// The transformer catalogue as the rest of the suite reaches it: the plug-in interface of the
// catalogue's manager and the version number that asks for the newest version.
#pragma once

#include "cataloguereaderror.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class TransformerCfg;

class ITransformerMgr
{
public:
    // Asks for the newest version of a transformer.
    static constexpr int NEWEST_VERSION = -1;

    virtual ~ITransformerMgr() = default;

    // Loads the catalogue once (later calls do nothing); reloadTransformers reads it again.
    virtual void loadTransformers() = 0;
    virtual void reloadTransformers() = 0;
    virtual const TransformerCfg* getTransformer(const QString& name, int version) const = 0;
    virtual std::unique_ptr<TransformerCfg> getTransformerCopy(const QString& name, int version) const = 0;
    virtual bool transformerExists(const QString& name, int version) const = 0;
    virtual QList<TransformerReadError> transformerReadErrors() const = 0;
    virtual void clearTransformerReadErrors() = 0;
};

namespace zyv::internal::_v0::statics::detail {

// Reaches the process's single instance of a plug-in interface.
template <typename Interface>
struct PluginStatic;

template <>
struct PluginStatic<ITransformerMgr>
{
    static ITransformerMgr& getRef();
};

} // namespace zyv::internal::_v0::statics::detail
