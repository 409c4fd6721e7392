// Helpers of the application tests.
#pragma once

#include "app/tlapp.h"

#include <QStringList>

#include <memory>

namespace appfixture {

// An application object, not started, whose command line is the arguments (program path left out).
std::unique_ptr<TLApp> appWith(const QStringList& arguments = {});

} // namespace appfixture
