/*
 * Holds the menu's shared state and switches a caption between inverted and normal by putting its
 * stored image.
 */
#include "sim/simulation_menu_state.h"
#include "platform/graph.h"

SimulationMenuState simMenu;

void invertCaption(int functionKey, bool inverted) {
  for (int i = 0; i < 4; ++i)
    if (captionKeys[i] == functionKey && simMenu.captionImage[i])
      putImage(simMenu.captionX[i], 1, simMenu.captionImage[i], inverted ? notPut : copyPut);
}
