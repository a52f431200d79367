// Model files: the diagram as 16-bit little-endian words without a header: N and M, then N
// block entries (type, input1, input2, paramCount, x, y, and each parameter as two words, low
// word first) and M segment entries (x1, y1, x2, y2, source, direction).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The largest file any model can be: 255 blocks of 32767 parameters and 32767 segments.
constexpr size_t maxModelFileBytes = 4 + 255 * (12 + 4 * size_t{32767}) + 12 * size_t{32767};

// Clears the model and loads the file. A refused file (missing, not a regular file, not a
// model file, N < 1 or M < 1, damaged, too big for the heap) leaves the model empty and
// `error` saying why; a file larger than any model is refused before it is read.
bool readModelFile(const std::string& path, std::string& error);
// Writes the model to the file, the old file of that name first becoming its backup; on a
// failure the backup stays and `error` says why. Does not touch modelSaved.
bool writeModelFile(const std::string& path, std::string& error);

// The words of the present model, byte for byte as a model file holds them.
std::vector<uint8_t> modelBytes();
// Clears the model and loads it from the bytes of a model file; false, with the model empty
// and `error` saying why, when the bytes are refused.
bool loadModelBytes(const uint8_t* data, size_t size, std::string& error);
// Replaces the model by the bytes of a model kept earlier (an empty model, or one without
// lines, too); false, with the model untouched, when they are refused or do not fit in memory.
// Both chart blocks become 0, and the derived data goes.
bool restoreModelBytes(const uint8_t* data, size_t size);
// Why the last load was refused.
// notModel: the counts or the size cannot be a model's (a text, a picture, random bytes).
enum class ModelRefusal { none, cannotOpen, notModel, noBlockOrSegment, damaged, tooBig };
ModelRefusal lastModelRefusal();

// The backup name: the name up to and including its first point, then BAK.
std::string backupName(const std::string& name);
// The backup of a model file's host path as found: in its folder, its name's stem in the case
// it has there (mylag.zkm keeps mylag.BAK), an existing backup found ignoring case.
std::string backupPath(const std::string& target);
