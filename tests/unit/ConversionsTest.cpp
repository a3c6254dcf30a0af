/*
 * Runs the conversions between text, doubles and 32-bit integers against fixed inputs with known
 * results. The larger tests loop over a table, so a new case is one more row, and the failure
 * message prints the input because the loop has one shared expectation. Text goes to a double
 * through CDbl and on to an integer through RuntimeCvtReal64ToSInt32, and the round-trip test
 * joins both with Str. One test changes the process-wide locale and must put it back before it
 * checks its results.
 */
#include "framework/runtime/Conversions.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

using fw::CDbl;
using fw::RuntimeCvtReal64ToSInt32;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

struct TextCase {
  // A std::string keeps its own length, so a row can hold a null byte in the middle of the text; a
  // plain literal would end there.
  std::string text;
  double expected;
};

TEST(CDbl, ReadsTheLongestDecimalNumberAtTheStart) {
  const TextCase cases[] = {
      {"", 0},
      {"abc", 0},
      {"   ", 0},
      {" 42\n", 42},
      {"\t\r\n\v\f 7", 7},
      {"42abc", 42},
      {"4.5", 4.5},
      {"-4.5", -4.5},
      {"+4.5", 4.5},
      {"-", 0},
      {"-.", 0},
      {".", 0},
      {".5", 0.5},
      {"5.", 5},
      {"-.5e1", -5},
      {"1e3", 1000},
      {"1E+3", 1000},
      {"25e-1", 2.5},
      {"1e", 1},
      {"1e+", 1},
      {"1e-x", 1},
      {"1.5.5", 1.5},
      {"4,5", 4},  // a decimal comma is no part of the number
      {"0x10", 0},
      {"0x1A", 0},
      {"inf", 0},
      {"-inf", 0},
      {"infinity", 0},
      {"nan", 0},
      {"NaN", 0},
      {"- 5", 0},
      {"x5", 0},
      {std::string("4\0"
                   "5",
                   3),
       4},
      {"2147483647", 2147483647.0},
      {"-2147483648", -2147483648.0},
      {"1e400", kInf},
      {"-1e400", -kInf},
      {"1e99999999999999999999", kInf},
      {"1e-400", 0},
      {"0e400", 0},
  };
  for (const TextCase& c : cases) {
    // Infinities compare equal to themselves here, but so do -0.0 and 0.0. The sign of a zero
    // therefore needs its own test with signbit.
    EXPECT_EQ(CDbl(c.text), c.expected) << "text: \"" << c.text << "\"";
  }
}

TEST(CDbl, UnderflowKeepsTheSign) {
  const double value = CDbl("-1e-400");
  EXPECT_EQ(value, 0.0);
  EXPECT_TRUE(std::signbit(value));
}

TEST(CDbl, IgnoresALocaleWithADecimalComma) {
  // The returned pointer may be overwritten by a later setlocale call, so the name is copied
  // before the loop changes the locale.
  const std::string saved = std::setlocale(LC_ALL, nullptr);
  const char* names[] = {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "fr_FR.utf8"};
  const char* chosen = nullptr;
  for (const char* name : names) {
    if (std::setlocale(LC_ALL, name) != nullptr) {
      chosen = name;
      break;
    }
  }
  if (chosen == nullptr) GTEST_SKIP() << "no locale with a decimal comma is installed here";
  // The conversions run under the comma locale, but their results are checked only after the old
  // locale is back, so a failed check cannot leave it changed.
  const double point = CDbl("4.5");
  const double comma = CDbl("4,5");
  const double exponent = CDbl("-1.25e2");
  std::setlocale(LC_ALL, saved.c_str());
  EXPECT_EQ(point, 4.5) << chosen;
  EXPECT_EQ(comma, 4) << chosen;
  EXPECT_EQ(exponent, -125) << chosen;
}

struct RealCase {
  double value;
  int32_t expected;
};

TEST(RuntimeCvtReal64ToSInt32, TruncatesTowardZeroAndSaturates) {
  // The rows around the limits separate truncation from saturation: 2147483647.9 truncates to the
  // maximum, while 2147483648.0 is already out of range and is clamped to it.
  const RealCase cases[] = {
      {0.5, 0},
      {-0.5, 0},
      {2.5, 2},
      {-2.5, -2},
      {1.9999, 1},
      {kNaN, 0},
      {-kNaN, 0},
      {kInf, kMax},
      {-kInf, kMin},
      {2147483647.9, kMax},
      {2147483648.0, kMax},
      {1e300, kMax},
      {-2147483648.9, kMin},
      {-2147483649.0, kMin},
      {-1e300, kMin},
  };
  for (const RealCase& c : cases) {
    EXPECT_EQ(RuntimeCvtReal64ToSInt32(c.value), c.expected) << "value: " << c.value;
  }
}

TEST(RuntimeCvtReal64ToSInt32, CentringAWindowDropsTheHalf) {
  // Halves are exact in binary, so 540 - 338.5 is exactly 201.5 and no rounding error can decide
  // the result.
  EXPECT_EQ(RuntimeCvtReal64ToSInt32(1080.0 / 2 - 677.0 / 2), 201);  // 201.5
  EXPECT_EQ(RuntimeCvtReal64ToSInt32(1081.0 / 2 - 677.0 / 2), 202);  // exactly 202
}

TEST(Str, GivesTheShortestDecimalText) {
  // The minimum has no positive counterpart in int32_t, so code that negates first and then prints
  // digits would fail on that row.
  const std::pair<int32_t, std::string> cases[] = {
      {0, "0"}, {1, "1"}, {-1, "-1"}, {10, "10"}, {kMax, "2147483647"}, {kMin, "-2147483648"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(fw::Str(value), text);
}

TEST(Str, RoundTripsThroughCDblAndCvt) {
  for (int32_t value : {kMin, -1, 0, 1, kMax}) {
    EXPECT_EQ(RuntimeCvtReal64ToSInt32(CDbl(fw::Str(value))), value);
    EXPECT_EQ(fw::RuntimeCvtSInt32ToReal64(value), static_cast<double>(value));
  }
}

TEST(RuntimeAddString, ConcatenatesBytes) {
  EXPECT_EQ(fw::RuntimeAddString("ab", "cd"), "abcd");
  EXPECT_EQ(fw::RuntimeAddString("", ""), "");
  // The explicit lengths keep the null byte inside the strings; built from the literal alone, both
  // would end after "a".
  EXPECT_EQ(fw::RuntimeAddString(std::string("a\0", 2), "b"), std::string("a\0b", 3));
}

}  // namespace
