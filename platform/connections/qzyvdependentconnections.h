// The other named connections a connection needs (a database reached through a web connection's
// sign-in, for instance): the values of its settings whose key ends in "CONNECTION" (any letter case),
// in key order, each once, never the connection itself.
#pragma once

#include "namedconnection.h"

#include <QStringList>

QStringList QZYVDependentConnections(const ui::param::model::NamedConnection& connection);
