// Real types of the system: every model value is a Single, expressions run in Extended.
#pragma once

using Single = float;
using Extended = long double;
