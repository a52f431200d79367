// A clean simulation for the engine's tests: an empty diagram built block by block in code, the
// settings at their initial values, faults kept instead of shown.
#pragma once
#include <gtest/gtest.h>
#include <initializer_list>
#include <vector>
#include "model/diagram.h"
#include "platform/heap.h"
#include "platform/random.h"
#include "engine/equations.h"
#include "engine/evaluation_order.h"
#include "engine/integration.h"
#include "engine/results.h"
#include "engine/run.h"
#include "engine/run_faults.h"
#include "engine/run_settings.h"
#include "engine/simulation_data.h"

class SimTest : public ::testing::Test {
 public:
  // Watches a run that is stopped at its first poll, as Esc typed before it stops it.
  static constexpr RunObserver stoppingWatcher = {.shouldStop = [] { return true; }};

  void SetUp() override {
    resetAll();
  }
  void TearDown() override { resetAll(); }

  static void resetAll() {
    resetEngine();
    resetDiagram();
    resetHeap();
    resetRandom();
  }

  // Appends a block of `kind` fed by in1 and in2 with the given parameters; its number.
  static int add(int kind, std::initializer_list<Single> params, int in1 = 0, int in2 = 0) {
    return appendNewBlock(static_cast<BlockType>(kind), params, in1, in2);
  }
  static void connect(int block, int in1, int in2 = 0) {
    Block* b = blockNode(block);
    b->input1 = static_cast<int16_t>(in1);
    b->input2 = static_cast<int16_t>(in2);
  }
  static Single param(int block, int k) { return blockNode(block)->params[k]; }

  // The run settings of a case: the method, its fixed step or tolerance, and tK.
  static void useMethod(int method, Single step, Single tolerance, Single tK) {
    simSettings.integrationMethod = static_cast<uint8_t>(method);
    simSettings.fixedStep = step;
    simSettings.tolerance = tolerance;
    simSettings.tK = tK;
  }
  // A recorded run from t0 to tK as the menu's run command makes it.
  static bool simulate(const RunObserver& watcher = {}) {
    if (!compileModel(watcher) || !startRun(true, watcher)) return false;
    runLoop(watcher);
    return true;
  }
  // The recorded column of a block.
  static std::vector<Single> column(int block) {
    int16_t rows = 0;
    const Single* c = resultColumn(block, rows);
    return c ? std::vector<Single>(c, c + rows) : std::vector<Single>{};
  }
};
