/*
 * Checks how text from a server is turned into one short line for display, and that secrets
 * registered with ConcealInServerText are replaced by stars. Registered secrets are kept between
 * calls, so the order of the calls matters.
 */
#include <gtest/gtest.h>

#include "platform/net/ServerText.h"

namespace marvisto {
namespace {

struct ShownCase {
  const char* name;
  std::string serverText;
  std::string shown;
};

class ServerTextShown : public testing::TestWithParam<ShownCase> {};

// The limit of 12 counts characters and not bytes, and the ellipsis is added on top of it.
TEST_P(ServerTextShown, IsOneShortCleanLine) { EXPECT_EQ(ShownServerText(GetParam().serverText, 12), GetParam().shown); }

// Some literals are split because a hex escape takes in all hex digits that follow: "\x07b" would
// be read as a single character.
INSTANTIATE_TEST_SUITE_P(
    Texts, ServerTextShown,
    testing::Values(ShownCase{"PlainTextStays", "Quota  left", "Quota  left"},
                    ShownCase{"LineBreaksBecomeOneSpace", "a\r\n\r\n[Error] b", "a [Error] b"},
                    ShownCase{"LeadingAndTrailingBreaksGo", "\n\tok\n", "ok"},
                    ShownCase{"ControlCharactersGo", "a\x1b]0;x\x07" "b\x7f\x01", "a]0;xb"},
                    ShownCase{"BidiOverridesGo", "a\u202Ebc", "abc"},
                    ShownCase{"LongTextIsCut", "0123456789abcdef", "0123456789ab\u2026"},
                    ShownCase{"CutsWholeCharacters", "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9",
                              "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u2026"},
                    ShownCase{"InvalidBytesAreReplaced", "a\xff" "b", "a\ufffd" "b"}),
    [](const testing::TestParamInfo<ShownCase>& info) { return info.param.name; });

TEST(ServerTextSecrets, AConcealedSecretIsCutOutWhereverItStands) {
  ConcealInServerText("S3cr3tK3y");
  // Each occurrence becomes three stars, so two in a row give six.
  EXPECT_EQ(ShownServerText("key=S3cr3tK3y&to=S3cr3tK3yS3cr3tK3y"), "key=***&to=******");
  // Control characters cannot break it up past notice.
  EXPECT_EQ(ShownServerText("S3cr\x1b" "3tK3y"), "***");
  // One character short of the secret is no match and stays readable.
  EXPECT_EQ(ShownServerText("S3cr3tK3"), "S3cr3tK3");
}

TEST(ServerTextSecrets, AnEmptySecretConcealsNothing) {
  ConcealInServerText("");
  EXPECT_EQ(ShownServerText("anything"), "anything");
}

}  // namespace
}  // namespace marvisto
