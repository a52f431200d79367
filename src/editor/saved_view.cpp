/*
 * Saves the diagram area's bottom and the view origin around a command, then puts them back.
 */
#include "editor/saved_view.h"
#include "model/diagram.h"
#include "ui/frame.h"

SavedView currentView() { return SavedView{frame.diagramBottom, diagram.originX, diagram.originY}; }

void restoreOrigin(const SavedView& v) {
  diagram.originX = v.originX;
  diagram.originY = v.originY;
}

SavedView openCommandView() {
  // Copied first, since placeDiagramArea may move the bottom.
  SavedView v = currentView();
  placeDiagramArea(true);
  return v;
}

void closeCommandView(const SavedView& v, bool keepOrigin) {
  restoreDiagramBottom(v.diagramBottom);
  if (!keepOrigin) restoreOrigin(v);
}
