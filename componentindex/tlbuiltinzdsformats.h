// Whether a user-defined-style format ships with the product (and is listed with the built-in formats).
// Kept apart from the tree construction so that the program's constants header stays out of it.
#pragma once

#include <QString>

bool isBuiltInZDSFormat(const QString& name);
