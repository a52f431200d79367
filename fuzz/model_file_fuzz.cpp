// Fuzzing the model file reader: any bytes either load or are refused with the model empty;
// a loaded model saves to bytes that load again to the same model.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>
#include "editor/model_file.h"
#include "model/block_library.h"
#include "model/diagram.h"
#include "platform/files.h"
#include "platform/heap.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setDataDirectory(ZENK_FUZZ_DATA_DIR);
  if (!openBlockLibrary()) std::abort();  // the kinds' parameter counts come from it
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  const size_t empty = heapHeld();
  if (loadModelBytes(data, size, error)) {
    const std::vector<uint8_t> saved = modelBytes();
    if (saved.size() > size) std::abort();  // never more than the file announced
    if (!loadModelBytes(saved.data(), saved.size(), error) || modelBytes() != saved) std::abort();
  } else if (diagram.blockCount != 0 || diagram.segmentCount != 0 || heapHeld() != empty) {
    std::abort();  // a refusal leaves nothing loaded
  }
  clearModel();
  resetDiagram();
  ioResult();
  return 0;
}
