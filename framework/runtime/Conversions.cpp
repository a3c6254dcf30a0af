#include "framework/runtime/Conversions.h"

#include <locale.h>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace fw {

int32_t RuntimeCvtReal64ToSInt32(double value) {
  if (std::isnan(value)) return 0;
  // Compared before the cast: casting an out-of-range double is undefined.
  if (value >= 2147483648.0) return std::numeric_limits<int32_t>::max();
  if (value <= -2147483649.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

double RuntimeCvtSInt32ToReal64(int32_t value) { return static_cast<double>(value); }

String Str(int32_t value) { return std::to_string(value); }

namespace {

bool IsAsciiBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The "C" locale, made once: the number's decimal point must not follow the
// user's locale.
locale_t CLocale() {
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", nullptr);
  return locale;
}

// The longest [+-] digits [. digits] [(e|E) [+-] digits] at `begin`, with at
// least one mantissa digit; empty when there is none.
String::size_type DecimalNumberLength(const String& text, String::size_type begin) {
  const String::size_type size = text.size();
  String::size_type i = begin;
  if (i < size && (text[i] == '+' || text[i] == '-')) ++i;
  String::size_type digits = 0;
  while (i < size && IsDigit(text[i])) ++i, ++digits;
  if (i < size && text[i] == '.') {
    ++i;
    while (i < size && IsDigit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return 0;
  if (i < size && (text[i] == 'e' || text[i] == 'E')) {
    String::size_type j = i + 1;
    if (j < size && (text[j] == '+' || text[j] == '-')) ++j;
    if (j < size && IsDigit(text[j])) {
      while (j < size && IsDigit(text[j])) ++j;
      i = j;
    }
  }
  return i - begin;
}

}  // namespace

double CDbl(const String& text) {
  String::size_type begin = 0;
  while (begin < text.size() && IsAsciiBlank(text[begin])) ++begin;
  const String::size_type length = DecimalNumberLength(text, begin);
  if (length == 0) return 0.0;
  const locale_t locale = CLocale();
  if (locale == nullptr) return 0.0;
  // strtod_l only ever sees text already checked to be a plain decimal number, so
  // its own extras (hex, inf, nan) cannot apply; it gives +/-HUGE_VAL on overflow
  // and zero on underflow.
  const String number = text.substr(begin, length);
  return strtod_l(number.c_str(), nullptr, locale);
}

String RuntimeAddString(const String& a, const String& b) { return a + b; }

}  // namespace fw
