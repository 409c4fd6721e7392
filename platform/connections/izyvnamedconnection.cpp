/*
 * Turns a stored record into the connection object of its kind and lists it as dataset parameters.
 * The parameter lists share listRecord(), while the OAuth 2 kind finds its web service through a
 * setting and keeps new tokens in its own record. Nothing here writes to the store.
 */
#include "izyvnamedconnection.h"

namespace ui::param::model {

const QString IZYVOAuthV2Connection::kWebServiceSetting = QStringLiteral("WEB_SERVICE");

namespace {

// Appends to both arrays in step, so a name and its value share an index. Settings come first,
// then secrets, each in key order.
void listRecord(const NamedConnection& record, vxk::UStringArray& names, vxk::UStringArray& values)
{
    for (auto it = record.settings.cbegin(); it != record.settings.cend(); ++it) {
        names.append(vxk::UString::fromQString(it.key()));
        values.append(vxk::UString::fromQString(it.value()));
    }
    for (auto it = record.secrets.cbegin(); it != record.secrets.cend(); ++it) {
        names.append(vxk::UString::fromQString(it.key()));
        values.append(vxk::UString::fromQString(it.value()));
    }
}

} // namespace

std::unique_ptr<IZYVNamedConnection> IZYVNamedConnection::make(const NamedConnection& record)
{
    // The kind is tested first: a database record stays a database connection even if it has a
    // WEB_SERVICE setting.
    if (record.isDatabase())
        return std::make_unique<IZYVDatabaseConnection>(record);
    if (!record.settings.value(IZYVOAuthV2Connection::kWebServiceSetting).isEmpty())
        return std::make_unique<IZYVOAuthV2Connection>(record);
    return std::make_unique<IZYVTokenConnection>(record);
}

void IZYVDatabaseConnection::getParameters(vxk::UStringArray& names, vxk::UStringArray& values) const
{
    listRecord(record_, names, values);
    const QString database = record_.settings.value(QStringLiteral("DATABASE"));
    // The database is listed twice: DATABASE "sales" also gives DATASET "sales".
    if (!database.isEmpty()) {
        names.append(vxk::UString::fromQString(QStringLiteral("DATASET")));
        values.append(vxk::UString::fromQString(database));
    }
}

void IZYVTokenConnection::getParameters(vxk::UStringArray& names, vxk::UStringArray& values) const
{
    listRecord(record_, names, values);
}

std::unique_ptr<IZYVOAuthV2WebService> IZYVOAuthV2Connection::getWebService(const QString& folder) const
{
    const QString name = getWebServiceName();
    return name.isEmpty() ? nullptr : IZYVOAuthV2WebService::find(name, folder);
}

void IZYVOAuthV2Connection::setTokens(const QString& accessToken, const QString& refreshToken)
{
    record_.secrets.insert(QStringLiteral("ACCESS_TOKEN"), accessToken);
    // A sign-in service may renew the access token without sending a new refresh token; the one
    // already held is then kept.
    if (!refreshToken.isEmpty())
        record_.secrets.insert(QStringLiteral("REFRESH_TOKEN"), refreshToken);
}

} // namespace ui::param::model
