// One engine session: what a program of the suite holds for its whole life to talk to the engine.
#pragma once

#include "engine/icoordsysmanager.h"
#include "engine/ifeature.h"
#include "engine/ilogger.h"
#include "engine/iquarnkit.h"
#include "engine/istring.h"
#include "engine/istringarray.h"
#include "engine/izyvobjectsdialog.h"

#include <QtCore/QString>

namespace zyv::v1_1 {

class ISession
{
public:
    virtual ~ISession() = default;

    // The application name the session was created for.
    virtual QString applicationName() const = 0;

    // The logger through which engine messages leave the session.
    virtual ILogger& logger() = 0;

    // Creates the engine dialog object into dialog (null when it cannot be made); the session owns it
    // and destroys it through destroyZYVObjectsDialog.
    virtual void createZYVObjectsDialog(IZYVObjectsDialog*& dialog) = 0;
    virtual void destroyZYVObjectsDialog(IZYVObjectsDialog* dialog) = 0;

    // The Quarnkit interface of the session, or null when the session has none.
    virtual IQuarnkit* quarnkit() = 0;

    // Creates an empty feature into feature; the session owns it and destroys it through destroyFeature.
    virtual void createFeature(IFeature*& feature) = 0;
    virtual void destroyFeature(IFeature* feature) = 0;

    // The coordinate systems the session knows.
    virtual ICoordSysManager& coordSysManager() = 0;

    // A request to generate a workspace. On entry both strings hold the directives file named by the
    // user (empty: none, the session asks for the formats and datasets); on true the first holds the
    // path of the workspace to generate and the second the directives file to generate it from, both
    // the session's own temporary files. False when there is no request (nothing given, a file that
    // cannot be read or holds no generation, a folder that cannot be made).
    virtual bool generationRequest(IString& workspace, IString& directives) = 0;

    // Session properties by category, answered in values (UTF-8). "zyv_session_prop_formats": values is
    // filled with the short name of every format. "zyv_session_prop_format_info": values holds
    // "FORMAT_NAME" and a name on entry and is replaced by the format's information as a flat list of
    // keys and values (empty for an unknown format). False for any other category.
    virtual bool getProperties(const char* category, IStringArray& values) = 0;
};

} // namespace zyv::v1_1
