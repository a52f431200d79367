// The message file zenk.hlp: built from data/messages/*.txt and checked against the list of
// places where each record is shown.
#pragma once
#include <string>

// Builds the message file from the sources under `srcDir` (the data/ folder) into `outPath`.
// False with `error` naming the source file and line when a source breaks the layout. With
// `widthsSource`, also the C++ source of the program's table of the widest text that fits
// where each record is shown (messageWidths, 0 for a record shown nowhere; messageWidthCount,
// the highest record).
bool makeMessageFile(const std::string& srcDir, const std::string& outPath, std::string& error,
                     std::string* widthsSource = nullptr);
