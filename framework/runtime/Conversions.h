#pragma once
// Number and text conversions of the runtime. None has undefined behaviour for
// any input.
#include <cstdint>

#include "framework/runtime/Value.h"

namespace fw {

// Truncates toward zero; NaN gives 0; values beyond the 32-bit range saturate.
int32_t RuntimeCvtReal64ToSInt32(double value);
double RuntimeCvtSInt32ToReal64(int32_t value);

// The shortest decimal text of the integer, "-" for negatives, no blanks.
String Str(int32_t value);

// Locale-independent. Skips leading blanks (ASCII white space), reads the longest
// decimal number at the start (sign, digits, point, exponent) and gives 0 when
// there is none. "inf", "nan" and hex are not numbers. A number too large for a
// double gives +/-infinity, one too small gives (signed) zero.
double CDbl(const String& text);

// a then b.
String RuntimeAddString(const String& a, const String& b);

}  // namespace fw
