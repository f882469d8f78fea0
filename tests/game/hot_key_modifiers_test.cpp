#include "game/hot_key_modifiers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace gamelogin {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

constexpr uint32_t kLock = 1u << 1;
constexpr uint32_t kMod2 = 1u << 4;
constexpr uint32_t kMod3 = 1u << 5;

TEST(HotKeyModifiersTest, EveryCombinationOfTheLocksOnce) {
  EXPECT_THAT(LockModifierCombinations({kLock, kMod2, kMod3}),
              UnorderedElementsAre(0u, kLock, kMod2, kMod3, kLock | kMod2, kLock | kMod3,
                                   kMod2 | kMod3, kLock | kMod2 | kMod3));
  // The common keyboard map: Scroll Lock sets no modifier.
  EXPECT_THAT(LockModifierCombinations({kLock, kMod2, 0}),
              ElementsAre(0u, kLock, kMod2, kLock | kMod2));
  // Two lock keys on one modifier give no duplicate grabs.
  EXPECT_THAT(LockModifierCombinations({kLock, kMod2, kMod2}),
              ElementsAre(0u, kLock, kMod2, kLock | kMod2));
  EXPECT_THAT(LockModifierCombinations({}), ElementsAre(0u));
}

TEST(HotKeyModifiersTest, FindsTheModifierRowOfAKey) {
  // Two key codes per modifier; Num Lock (77) on Mod2, a second key on Mod5.
  const std::vector<uint8_t> map{50, 62, 66, 0, 37, 105, 64, 108, 77, 0, 0, 0, 133, 134, 92, 77};
  EXPECT_EQ(ModifierMaskOfKeycode(map, 2, 77), kMod2) << "the first row that holds it";
  EXPECT_EQ(ModifierMaskOfKeycode(map, 2, 66), kLock);
  EXPECT_EQ(ModifierMaskOfKeycode(map, 2, 78), 0u) << "a key on no modifier";
  EXPECT_EQ(ModifierMaskOfKeycode(map, 2, 0), 0u) << "empty slots are no key";
  EXPECT_EQ(ModifierMaskOfKeycode({}, 0, 77), 0u);
  // A short map is read only as far as its rows are whole.
  EXPECT_EQ(ModifierMaskOfKeycode({77, 0, 50}, 2, 77), 1u);
  EXPECT_EQ(ModifierMaskOfKeycode({77, 0, 50}, 2, 50), 0u);
}

}  // namespace
}  // namespace gamelogin
