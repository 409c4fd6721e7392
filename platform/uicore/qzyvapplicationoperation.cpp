#include "qzyvapplicationoperation.h"

QZYVApplicationOperation::~QZYVApplicationOperation() = default;
