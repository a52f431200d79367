/*
 * Connects the simulation screens to the state dump and resets their records together.
 * initSimulation registers the writers, which read the shared settings, results and run records
 * when they are called.
 */
#include "sim/simulation.h"
#include "engine/results.h"
#include "engine/run.h"
#include "platform/state_dump.h"
#include "sim/settings.h"
#include "sim/simulation_menu.h"
#include "sim/result_plots.h"
#include "sim/results_menu.h"
#include "sim/result_table.h"

namespace {
struct SimulationHooks {
  bool registered = false;
};
SimulationHooks hooks;
}  // namespace

void writeSimulationState(nlohmann::json& state) {
  state["settings"] = {{"integrationMethod", simSettings.integrationMethod},
                       {"fixedStep", jsonReal(simSettings.fixedStep)},
                       {"tolerance", jsonReal(simSettings.tolerance)},
                       {"t0", jsonReal(simSettings.t0)},
                       {"tK", jsonReal(simSettings.tK)},
                       {"outputPoints", simSettings.outputPoints}};
  state["results"] = {{"exist", results.resultsExist},
                      {"pointCount", results.pointCount},
                      {"outputInterval", jsonReal(run.outputInterval)}};
}

void initSimulation() {
  // Guards against registering the same writers twice. resetSimulation leaves this flag alone, so
  // the registrations outlast a reset.
  if (hooks.registered) return;
  hooks.registered = true;
  registerStatePart(writeSimulationState);
  registerStatePart(writeSimulationMenuState);
  registerStatePart(writePlotState);
  registerStatePart(writePrinterState);
}

void resetSimulation() {
  resetEngine();
  // A fresh panel has drawn false, so showTimeValue and showEndTime write nothing until it is
  // drawn again.
  settingsPanel = SettingsPanel{};
  resetTables();
  resetPrinting();
  resetPlots();
}
