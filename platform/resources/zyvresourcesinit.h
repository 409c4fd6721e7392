// Registers the built-in images and the built-in copy of the default theme (:/images, :/theme). The
// library is static, so its resources are registered by hand; every entry point of the library calls
// this, and so may anybody who reads ":/images/..." paths directly. Safe to call more than once.
#pragma once

void zyvInitResources();
