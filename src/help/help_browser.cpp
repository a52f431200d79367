#include "help/help_browser.h"

void openHelp() {}

void openHelpAt(int) {}
