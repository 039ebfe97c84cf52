/*
 * Checks the share form's address test at the edges of its pattern and length limits, including
 * missing and oversized text.
 */
#include <gtest/gtest.h>

#include "services/ShareCuevaneController.h"

namespace marvisto {
namespace {

struct AddressCase {
  std::string address;
  bool valid;
};

class EmailAddress : public testing::TestWithParam<AddressCase> {};

TEST_P(EmailAddress, IsCheckedByThePattern) {
  EXPECT_EQ(ShareCuevaneController::IsValidEmail(GetParam().address), GetParam().valid) << GetParam().address;
}

// The cases come in pairs around a limit. A last number of 255 passes and 256 fails; an ending of
// 24 letters passes, while 25 or a single one fails. With the 12 characters of "@example.org", 240
// letters make 252 and pass, 243 make 255 and fail.
INSTANTIATE_TEST_SUITE_P(
    Addresses, EmailAddress,
    testing::Values(AddressCase{"ana@example.org", true}, AddressCase{"a@example.org", true},
                    AddressCase{"ana.maria-x@mail.example.co", true}, AddressCase{"ana@192.168.0.255", true},
                    AddressCase{"ana@192.168.0.256", false}, AddressCase{"ana@example.o", false},
                    AddressCase{"ana@example.abcdefghijklmnopqrstuvwxy", false},
                    AddressCase{"ana@example.abcdefghijklmnopqrstuvwx", true}, AddressCase{"ana@e.org", false},
                    AddressCase{"ana example.org", false}, AddressCase{"", false}, AddressCase{"@example.org", false},
                    AddressCase{std::string(240, 'a') + "@example.org", true},
                    AddressCase{std::string(243, 'a') + "@example.org", false}));

TEST(EmailAddressCheck, NoTextIsNoAddress) { EXPECT_FALSE(ShareCuevaneController::IsValidEmail(std::nullopt)); }

// The pattern backtracks heavily on long near-misses; such text is refused before it.
TEST(EmailAddressCheck, AHugeTextIsRefusedBeforeThePattern) {
  std::string text;
  // This builds 400,000 characters of repeated letter and dot, the shape that gives the pattern
  // the most ways to split the text.
  for (int i = 0; i < 200000; ++i) text += "a.";
  EXPECT_FALSE(ShareCuevaneController::IsValidEmail(text + "@example.org"));
}

}  // namespace
}  // namespace marvisto
