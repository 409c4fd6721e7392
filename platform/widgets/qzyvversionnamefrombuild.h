// The release a build number belongs to, as texts that show a build to the user name it ("2026.1").
#pragma once

#include <QString>

// The release name of a build; empty for a build of no release this program knows.
QString QZYVVersionNameFromBuild(int build);
