// A clean simulation for the engine's tests: an empty diagram built block by block in code, the
// settings at their initial values, faults kept instead of shown.
#pragma once
#include <gtest/gtest.h>
#include <initializer_list>
#include <vector>
#include "model/diagram.h"
#include "platform/heap.h"
#include "platform/keyboard.h"
#include "platform/random.h"
#include "sim/equations.h"
#include "sim/evaluation_order.h"
#include "sim/integration.h"
#include "sim/results.h"
#include "sim/run.h"
#include "sim/settings.h"
#include "sim/sim_faults.h"
#include "sim/simulation.h"

class SimTest : public ::testing::Test {
 public:
  void SetUp() override {
    resetAll();
    simReporting.batch = true;
  }
  void TearDown() override { resetAll(); }

  static void resetAll() {
    resetSimulation();
    resetDiagram();
    resetHeap();
    resetRandom();
    resetKeyboard();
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

  // A recorded run from t0 to tK as the menu's run command makes it.
  static bool simulate() {
    if (!compileModel() || !startRun(true)) return false;
    runLoop();
    return true;
  }
  // The recorded column of a block.
  static std::vector<Single> column(int block) {
    int16_t rows = 0;
    const Single* c = resultColumn(block, rows);
    return c ? std::vector<Single>(c, c + rows) : std::vector<Single>{};
  }
};
