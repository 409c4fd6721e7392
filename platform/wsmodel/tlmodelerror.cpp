/*
 * Hands the message to the base exception and adds no state.
 */
#include "tlmodelerror.h"

TLModelError::TLModelError(const QString& message) : vxk::Exception(message) { }
