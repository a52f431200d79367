/*
 * Composes the window title afresh on each call from two optional hooks.
 */
#include "platform/window_title.h"

TitleSource titleSource;

std::string windowTitle() {
  std::string title = "ZENK";
  // Without the hook the name stays empty, so no dash follows.
  std::string name = titleSource.modelName ? titleSource.modelName() : std::string();
  if (!name.empty()) title += " \u2014 " + name;
  if (titleSource.unsaved && titleSource.unsaved()) title += " *";
  return title;
}
