#include "editor/parameter_dialog.h"
#include "model/block_library.h"

// Until the dialog exists: a new block takes its kind's defaults, an existing one is kept.
void editParameters(BlockType kind, Single*& params, int16_t& paramCount, bool existing,
                    int& result) {
  result = 1;
  if (existing) return;
  LibraryRecord record = readLibraryRecord(kind);
  paramCount = record.paramCount;
  params = newParams(paramCount);
  for (int i = 0; i < paramCount; ++i) params[i] = record.defaults[i];
}
