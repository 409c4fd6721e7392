/*
 * Keeps the interface's virtual destructor out of line, in one place.
 */
#include "canvas/tlcanvasactionhandler.h"

TLCanvasActionHandler::~TLCanvasActionHandler() = default;
