// Real types of the system: every model value is a Single, expressions run in Extended.
#pragma once

using Single = float;
#ifdef __EMSCRIPTEN__
// WebAssembly has no extended type: its long double is a 128-bit type done in software, some
// sixty times slower than double, so the browser build computes its intermediates in double.
using Extended = double;
#else
using Extended = long double;
#endif

// The bits of a single, for exact comparisons and sign-free magnitudes (std::bit_cast is not in
// every library the program is built with).
inline unsigned singleBits(Single x) { return __builtin_bit_cast(unsigned, x); }
