/*
 * Checks how annotation JSON turns into display lines. A table of texts goes through
 * FormatAnnotation and is compared with the expected lines, while separate tests feed in text that
 * is broken, is not an object or nests too deep. The tests for a failure of the whole text share
 * ExpectErrorLines, which knows the layout of the error block.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "marks/AnnotationFormatter.h"

namespace marvisto {
namespace {

using Lines = std::vector<std::string>;

struct FormatCase {
  std::string name;
  std::string text;
  Lines lines;
};

void PrintTo(const FormatCase& c, std::ostream* out) { *out << c.text; }

class AnnotationLines : public testing::TestWithParam<FormatCase> {};

TEST_P(AnnotationLines, FormatsEveryPropertyInOrder) {
  EXPECT_EQ(AnnotationFormatter::FormatAnnotation(GetParam().text), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AnnotationLines,
    testing::Values(
        FormatCase{"NestedSample",
                   R"({"a":"x","b":[1,2],"c":{"d":true}})",
                   {"a:     x", "b:     (1, 2)", "c:", "\td:     true"}},
        FormatCase{"Scalars",
                   R"({"n":null,"f":false,"i":-3,"r":2.50,"w":1.0,"e":1e3})",
                   {"n:     null", "f:     false", "i:     -3", "r:     2.5", "w:     1.0", "e:     1000.0"}},
        FormatCase{"ArraysOfStringsAndArrays",
                   R"({"s":["p","q"],"m":[[1],[true,"t"]],"z":[]})",
                   {"s:     (p, q)", R"(m:     ([1], [true,"t"]))", "z:     ()"}},
        FormatCase{"KeysKeepFileOrderAndDuplicates", R"({"z":1,"a":2,"z":3})", {"z:     1", "a:     2", "z:     3"}},
        FormatCase{"DoubledBracesBecomeSingle", R"({"set":"{{x}}"})", {"set:     {x}"}},
        FormatCase{"EmptyObject", "{}", {}},
        FormatCase{"TwoLevelsDeep", R"({"a":{"b":{"c":1}},"d":2})", {"a:", "\tb:", "\t\tc:     1", "d:     2"}}),
    [](const testing::TestParamInfo<FormatCase>& info) { return info.param.name; });

// The block must come last in lines: with at = 1 the size has to be 6, so a line after the error
// fails here. The wording of the two message lines is left open.
void ExpectErrorLines(const Lines& lines, std::size_t at, const std::string& unparsed) {
  ASSERT_EQ(lines.size(), at + 5);
  EXPECT_EQ(lines[at], "");
  EXPECT_FALSE(lines[at + 1].empty());
  EXPECT_FALSE(lines[at + 2].empty());
  EXPECT_EQ(lines[at + 3], "Unparsed: " + unparsed);
  EXPECT_EQ(lines[at + 4], "");
}

TEST(AnnotationFormatter, TextThatIsNotJsonGivesTheFiveErrorLines) {
  ExpectErrorLines(AnnotationFormatter::FormatAnnotation("hello there"), 0, "hello there");
}

TEST(AnnotationFormatter, JsonThatIsNotAnObjectIsAnError) {
  ExpectErrorLines(AnnotationFormatter::FormatAnnotation("[1,2]"), 0, "[1,2]");
}

TEST(AnnotationFormatter, AStrayBraceKeepsEarlierLinesAndEndsTheLevel) {
  const std::string text = R"({"a":1,"b":"{0}","c":2})";
  const Lines lines = AnnotationFormatter::FormatAnnotation(text);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "a:     1");
  // The size check in the helper also proves that c, which follows the bad value, gives no line.
  ExpectErrorLines(lines, 1, text);
}

TEST(AnnotationFormatter, AnErrorInsideANestedObjectLetsTheOuterLevelGoOn) {
  const Lines lines = AnnotationFormatter::FormatAnnotation(R"({"o":{"x":"}"},"after":1})");
  // One line for o, five for the error and one for after make 7; the block starts at index 1,
  // which puts its Unparsed line at 4.
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0], "o:");
  EXPECT_EQ(lines[4], R"(Unparsed: {"x":"}"})");
  EXPECT_EQ(lines[6], "after:     1");
}

TEST(AnnotationFormatter, ObjectsBeyondTheMaximumDepthGiveNoLine) {
  Lines lines;
  // The object under a is dropped along with its key line, while the scalar beside it is still
  // written, with one tab at level 1.
  AnnotationFormatter::AppendJsonLines(lines, R"({"a":{"b":1},"c":2})", 1, 1);
  EXPECT_EQ(lines, (Lines{"\tc:     2"}));
}

}  // namespace
}  // namespace marvisto
