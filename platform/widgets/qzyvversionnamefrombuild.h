// The release a build number belongs to, as texts that show a build to the user name it ("2026.1").
#pragma once

#include <QString>

// The release name of a build the suite knows; empty for another build (a caller shows what suits its
// text in its place: the build's number, or the product's name).
QString QZYVVersionNameFromBuild(int build);
