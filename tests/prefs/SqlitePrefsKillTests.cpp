// A player's game can be killed at any instant. Whatever instant it is, every write that had
// returned must be there afterwards, and the store must open cleanly.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "platform/prefs/SqlitePrefsStore.h"
#include "tests/prefs/ForkedChild.h"
#include "tests/support/TempDirectory.h"

namespace klonkeroo {
namespace {

constexpr int KeyCount = 3;
constexpr std::int32_t AboutToOpen = 0;

// Value v goes to key v % KeyCount, so every key keeps rising and any lost write shows.
std::string KeyOf(std::int32_t value) {
  return "Progress" + std::to_string(value % KeyCount);
}

struct KillCase {
  const char* Name;
  // One round per entry, all on the same data directory: the child is killed after this many
  // acknowledged writes (0: while it opens the store).
  std::vector<int> AcknowledgedBeforeKill;
};

void PrintTo(const KillCase& killCase, std::ostream* out) {
  *out << killCase.Name;
}

class SqlitePrefsKill : public ::testing::TestWithParam<KillCase> {};

TEST_P(SqlitePrefsKill, EveryAcknowledgedWriteSurvivesAKill) {
  test::TempDirectory directory;
  std::array<std::int32_t, KeyCount> acknowledged{};
  std::int32_t next = 1;

  for (const int killAfter : GetParam().AcknowledgedBeforeKill) {
    SCOPED_TRACE("round killed after " + std::to_string(killAfter) + " acknowledged writes");
    test::ForkedChild child([&](int reportTo) {
      test::ForkedChild::Report(reportTo, AboutToOpen);
      auto opened = SqlitePrefsStore::Open(directory.Path());
      if (!opened.Store) return 1;
      for (std::int32_t value = next;; ++value) {
        if (!opened.Store->SetInt(KeyOf(value), value)) return 2;
        test::ForkedChild::Report(reportTo, value);
      }
    });
    ASSERT_EQ(child.Read(), AboutToOpen);
    std::int32_t lastAcknowledged = next - 1;
    for (int i = 0; i < killAfter; ++i) {
      const auto value = child.Read();
      ASSERT_TRUE(value) << "the child stopped writing; exit status " << child.Wait();
      lastAcknowledged = *value;
    }
    child.Kill();
    // Acknowledgements still in the pipe count too: those writes had returned.
    while (const auto value = child.Read()) lastAcknowledged = *value;
    for (std::int32_t value = next; value <= lastAcknowledged; ++value) {
      acknowledged[static_cast<std::size_t>(value % KeyCount)] = value;
    }
    const std::int32_t inFlight = lastAcknowledged + 1;

    auto reopened = SqlitePrefsStore::Open(directory.Path());
    ASSERT_TRUE(reopened.Store) << reopened.Error;
    EXPECT_EQ(reopened.Notice, "");
    ASSERT_LE(reopened.Store->All().size(), static_cast<std::size_t>(KeyCount));
    next = inFlight;
    for (std::int32_t key = 0; key < KeyCount; ++key) {
      const std::int32_t stored = reopened.Store->GetInt(KeyOf(key));
      const std::int32_t saved = acknowledged[static_cast<std::size_t>(key)];
      // The write under way at the kill may or may not have committed; nothing else may differ.
      const bool inFlightCommitted = inFlight % KeyCount == key && stored == inFlight;
      EXPECT_TRUE(stored == saved || inFlightCommitted)
          << KeyOf(key) << " holds " << stored << ", last acknowledged " << saved;
      if (inFlightCommitted) {
        acknowledged[static_cast<std::size_t>(key)] = stored;
        next = inFlight + 1;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(KillPoints, SqlitePrefsKill,
                         ::testing::Values(KillCase{"WhileCreatingTheStore", {0}},
                                           KillCase{"AfterTheFirstWrite", {1}},
                                           KillCase{"WhileReopeningAfterAKill", {7, 0, 2}},
                                           KillCase{"DeepInTheStreamRepeatedly", {40, 1, 90}}),
                         [](const auto& test) { return test.param.Name; });

}  // namespace
}  // namespace klonkeroo
