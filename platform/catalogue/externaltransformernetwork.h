// The network of a custom transformer kept in a file of its own (.zqx): read from the file for one
// version (ITransformerMgr::NEWEST_VERSION for the newest). Its properties are the file's header
// tags; its parameter values are the version's defaults with the header's compatibility settings.
#pragma once

#include "compoundtransformernetwork.h"

#include <QStringList>

class ITransformerMgr;
namespace ui::xform::def {
struct ZqxFile;
}

class ExternalTransformerNetwork : public CompoundTransformerNetwork
{
public:
    // Reads the file. The manager, when given, is not consulted for now; it is the catalogue the
    // network belongs to.
    ExternalTransformerNetwork(const QString& path, int version, const ITransformerMgr* manager = nullptr);
    // From a file already read.
    ExternalTransformerNetwork(const ui::xform::def::ZqxFile& file, int version);

    std::unique_ptr<CompoundTransformerNetwork> clone() const override;

    const QString& path() const { return path_; }
    // The version read; 0 when the file has no such version.
    int version() const { return version_; }
    // The inner workspace lines of the version.
    const QStringList& body() const { return body_; }
    // Problems of the file, "line: message".
    const QStringList& errors() const { return errors_; }

private:
    void init(const ui::xform::def::ZqxFile& file, int version);

    QString path_;
    int version_ = 0;
    QStringList body_;
    QStringList errors_;
};
