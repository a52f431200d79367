// PNG output of RGB images.
#pragma once
#include <string>
#include "render.h"

// Writes `image` to `path`; false when the file cannot be written.
bool writePng(const std::string& path, const RgbImage& image);
// Reads an 8-bit RGB or RGBA PNG into `image` (alpha dropped); false when it cannot.
bool readPng(const std::string& path, RgbImage& image);
