// The network of a custom transformer kept in a file of its own (.zqx): read from the file for one
// version (ITransformerMgr::NEWEST_VERSION for the newest). Its properties are the file's header
// tags; its parameter values are the version's defaults with the header's compatibility settings.
#pragma once

#include "compoundtransformernetwork.h"

#include <QStringList>

class ITransformerMgr;
namespace ui::xform::def { struct ZqxFile; }

class ExternalTransformerNetwork : public CompoundTransformerNetwork
{
public:
    // Reads the file. The manager, when given, is not consulted for now; it is the catalogue the
    // network belongs to.
    ExternalTransformerNetwork(const QString& path, int version, const ITransformerMgr* manager = nullptr);
    // From a file already read.
    ExternalTransformerNetwork(const ui::xform::def::ZqxFile& file, int version);

    std::unique_ptr<CompoundTransformerNetwork> clone() const override;

    const QString& path() const { return m_path; }
    // The version read; 0 when the file has no such version.
    int version() const { return m_version; }
    // The inner workspace lines of the version.
    const QStringList& body() const { return m_body; }
    // Problems of the file, "line: message".
    const QStringList& errors() const { return m_errors; }

private:
    void init(const ui::xform::def::ZqxFile& file, int version);

    QString m_path;
    int m_version = 0;
    QStringList m_body;
    QStringList m_errors;
};
