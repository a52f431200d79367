// Fuzzing the model file reader: any bytes, written to a file and read through the program's
// own open path (its file-type and size rules included), either load or are refused with the
// model empty; a loaded model saves to bytes that load again to the same model.
#include <unistd.h>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include "editor/model_file.h"
#include "model/block_library.h"
#include "model/diagram.h"
#include "platform/files.h"
#include "platform/heap.h"

namespace {
std::string modelPath;  // the file of this process that each input is written to
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  modelPath = (std::filesystem::temp_directory_path() / ("zenk_fuzz_" + std::to_string(::getpid()) + ".ZKM")).string();
  std::atexit([] { std::filesystem::remove(modelPath); });
  setDataDirectory(ZENK_FUZZ_DATA_DIR);
  if (!openBlockLibrary()) std::abort();  // the kinds' parameter counts come from it
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  const size_t empty = heapHeld();
  std::ofstream(modelPath, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  if (readModelFile(modelPath, error)) {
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
