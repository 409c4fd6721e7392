// The editor's shared fixed words: include this to reach every constant table.
#pragma once

#include "app/tlcommandlineoptions.h"
#include "app/tlfileextensions.h"
#include "app/tlotherconstants.h"
#include "app/tlparametermimetypes.h"
#include "app/tlparameternames.h"
#include "app/tlrequestkeys.h"
#include "app/tltransformertypenames.h"
