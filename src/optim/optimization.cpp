#include "optim/optimization.h"

void optimizationCommand() {}
