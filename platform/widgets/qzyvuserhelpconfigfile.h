// Where the user's help configuration lives: a file in the help folder of the help engine. The folder
// also holds the help databases (*help_system.db) that the quick-add search reads summaries from.
#pragma once

#include <QString>

QString QZYVUserHelpConfigFile();
