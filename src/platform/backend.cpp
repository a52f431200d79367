#include "backend.h"

BackendHooks backend;
void (*onCloseRequest)() = nullptr;
