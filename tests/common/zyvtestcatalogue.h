// The bundled transformer catalogue for tests that need real transformer definitions.
#pragma once

#include "zyvtest.h"

#include "catalogue/transformermgr.h"

namespace zyvtest {

// Loads the catalogue under data/catalogue into the transformer manager, once per process.
inline void loadCatalogue()
{
    static bool loaded = false;
    if (loaded)
        return;
    TransformerMgr::instance().setFolders(sourceDir() + QStringLiteral("/data/catalogue"), QString());
    TransformerMgr::instance().loadTransformers();
    loaded = true;
}

} // namespace zyvtest
