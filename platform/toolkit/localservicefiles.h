// The files of the suite's local service programs (the account and assistant stand-ins): the port file
// they write once they listen, and the JSON files they are configured with.
#pragma once

#include <QtCore/QJsonDocument>
#include <QtCore/QString>

namespace vxk::localservice {

// Writes the port and a line feed into the file (atomically, mode 0600); false when it cannot.
bool writePortFile(const QString& path, quint16 port);

// Writes the bytes into the file, atomically and with mode 0600; false when it cannot.
bool writePrivateFile(const QString& path, const QByteArray& bytes);

// Reads a JSON file of at most maxBytes; false with the reason (unreadable, too large, not JSON).
bool readJsonFile(const QString& path, qint64 maxBytes, QJsonDocument* document, QString* error);

} // namespace vxk::localservice
