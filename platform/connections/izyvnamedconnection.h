// A named connection as its users take it from the store: an owned object of one of three kinds, a
// database connection, a token connection (a web service reached with a key or token) or an OAuth 2
// connection (a web service signed in to, with its refresh and access tokens). Each kind lists its
// settings as the dataset parameters it stands for; the kind follows from the stored record (kind 5 a
// database; a web connection naming a WEB_SERVICE is OAuth 2, any other a token connection). The
// record's secrets are in clear in memory only.
#pragma once

#include "izyvoauthv2webservice.h"
#include "namedconnection.h"

#include "toolkit/ustringarray.h"

#include <memory>

namespace ui::param::model {

class IZYVNamedConnection
{
public:
    explicit IZYVNamedConnection(const NamedConnection& record) : record_(record), storedName_(record.name) { }
    virtual ~IZYVNamedConnection() = default;

    // The connection of the record's kind.
    static std::unique_ptr<IZYVNamedConnection> make(const NamedConnection& record);

    QString name() const { return record_.name; }
    void setName(const QString& name) { record_.name = name; }
    // The name the connection had in the store when it was read (a rename keeps it until stored).
    QString storedName() const { return storedName_; }
    void setStoredName(const QString& name) { storedName_ = name; }
    const NamedConnection& record() const { return record_; }
    NamedConnection& record() { return record_; }

protected:
    NamedConnection record_;
    QString storedName_;
};

class IZYVDatabaseConnection : public IZYVNamedConnection
{
public:
    using IZYVNamedConnection::IZYVNamedConnection;
    // The database family (the record's type: "POSTGRES", "MYSQL", ...).
    QString getDatabaseFamily() const { return record_.type; }
    // The settings and the secrets by name, and "DATASET" with the database a dataset of it reads.
    void getParameters(vxk::UStringArray& names, vxk::UStringArray& values) const;
};

class IZYVTokenConnection : public IZYVNamedConnection
{
public:
    using IZYVNamedConnection::IZYVNamedConnection;
    QString webServiceName() const { return record_.type; }
    // The settings and the secrets by name.
    void getParameters(vxk::UStringArray& names, vxk::UStringArray& values) const;
};

class IZYVOAuthV2Connection : public IZYVNamedConnection
{
public:
    using IZYVNamedConnection::IZYVNamedConnection;
    static const QString kWebServiceSetting; // "WEB_SERVICE"

    QString getWebServiceName() const { return record_.settings.value(kWebServiceSetting); }
    // The web service from `folder` (the settings folder when empty), or null.
    std::unique_ptr<IZYVOAuthV2WebService> getWebService(const QString& folder = QString()) const;
    QString getRefreshToken() const { return record_.secrets.value(QStringLiteral("REFRESH_TOKEN")); }
    QString getAccessToken() const { return record_.secrets.value(QStringLiteral("ACCESS_TOKEN")); }
    void setTokens(const QString& accessToken, const QString& refreshToken);
};

} // namespace ui::param::model
