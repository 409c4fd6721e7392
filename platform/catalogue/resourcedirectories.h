// Where the suite finds its resources: the bundled catalogue under the product home, and the user's
// own folders of custom transformers and custom formats (under the user's data folder, so they
// follow HOME and XDG_DATA_HOME).
#pragma once

#include <QString>
#include <QStringList>

enum class ResourceType { Format = 0, Transformer = 1 };

// The user's folder of a resource kind (it may not exist yet); empty when there is no user data folder.
QString ZYV_userResourceDirectory(ResourceType type);
// Every folder that holds user resources of the kind, in search order.
QStringList ZYV_resourceDirectories(ResourceType type);
// The bundled catalogue: zyvHome()/catalogue.
QString ZYV_bundledCatalogueDirectory();
