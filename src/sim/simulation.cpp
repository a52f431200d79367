#include "simulation.h"
#include "model/block_library.h"
#include "model/diagram.h"
#include "platform/state_dump.h"
#include "sim/block_kinds.h"
#include "sim/equations.h"
#include "sim/evaluation_order.h"
#include "sim/integration.h"
#include "sim/results.h"
#include "sim/run.h"
#include "sim/settings.h"
#include "sim/sim_faults.h"
#include "sim/simulation_menu.h"
#include "sim/result_plots.h"
#include "sim/results_menu.h"
#include "ui/result_table.h"

namespace {
struct SimulationHooks {
  bool registered = false;
};
SimulationHooks hooks;
}  // namespace

void releaseSimulationData() {
  releaseResults();
  releaseRunStorage();
  releaseCompiledModel();
}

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
  setEquationParamCounts(kindParamCount);  // the library's records are checked against them
  if (hooks.registered) return;
  hooks.registered = true;
  registerModelChangeHook(releaseSimulationData);
  registerStatePart(writeSimulationState);
  registerStatePart(writeSimulationMenuState);
  registerStatePart(writePlotState);
  registerStatePart(writePrinterState);
}

void resetSimulation() {
  releaseSimulationData();
  equations = EquationState{};
  integration = IntegrationState{};
  run = RunState{};
  simSettings = SimSettings{};
  settingsPanel = SettingsPanel{};
  simReporting = SimReporting{};
  resetTables();
  resetPrinting();
  resetPlots();
}
