// Values saved together stay together: killed at every sync SQLite asks for while a store is
// created and written in batches, the reopened store holds each batch whole or not at all.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/prefs/SqlitePrefsStore.h"
#include "tests/prefs/ForkedChild.h"
#include "tests/support/SyncKillVfs.h"
#include "tests/support/TempDirectory.h"

namespace klonkeroo {
namespace {

constexpr int KeyCount = 5;
constexpr std::int32_t Batches = 3;
constexpr int KilledBySignal = 128 + SIGKILL;

std::vector<std::pair<std::string, std::int32_t>> Batch(std::int32_t value) {
  std::vector<std::pair<std::string, std::int32_t>> batch;
  for (int k = 0; k < KeyCount; ++k) batch.emplace_back("Part" + std::to_string(k), value);
  return batch;
}

// Killed at every sync, or at every write and sync: a commit does not wait for the disk, so a
// kill can land halfway through the log's write of a batch.
class SqlitePrefsBatchKill : public ::testing::TestWithParam<bool> {};

TEST_P(SqlitePrefsBatchKill, EveryBatchIsWholeOrAbsentAfterAKillAtAnySync) {
  const bool writesToo = GetParam();
  int killPoints = 0;
  for (int killAt = 1;; ++killAt) {
    SCOPED_TRACE(std::string(writesToo ? "killed at write or sync " : "killed at sync ") +
                 std::to_string(killAt));
    ASSERT_LT(killAt, 1000) << "the run never got through";
    test::TempDirectory directory;
    test::ForkedChild child([&](int reportTo) {
      test::KillAtSync(killAt, writesToo);
      auto opened = SqlitePrefsStore::Open(directory.Path());
      if (!opened.Store) return 1;
      for (std::int32_t value = 1; value <= Batches; ++value) {
        if (!opened.Store->SetInts(Batch(value))) return 2;
        test::ForkedChild::Report(reportTo, value);
      }
      return 0;
    });
    std::int32_t acknowledged = 0;
    while (const auto value = child.Read()) acknowledged = *value;
    const int status = child.Wait();
    ASSERT_TRUE(status == 0 || status == KilledBySignal) << "child exit status " << status;

    auto reopened = SqlitePrefsStore::Open(directory.Path());
    ASSERT_TRUE(reopened.Store) << reopened.Error;
    EXPECT_EQ(reopened.Notice, "");
    const auto all = reopened.Store->All();
    if (all.empty()) {
      EXPECT_EQ(acknowledged, 0) << "an acknowledged batch was lost";
    } else {
      ASSERT_EQ(all.size(), static_cast<std::size_t>(KeyCount)) << "a batch was cut in two";
      const std::int32_t saved = all.front().second;
      for (const auto& [key, value] : all)
        EXPECT_EQ(value, saved) << key << ": a batch was cut in two";
      EXPECT_TRUE(saved == acknowledged || saved == acknowledged + 1)
          << "holds batch " << saved << ", last acknowledged " << acknowledged;
    }
    if (status == 0) break;
    ++killPoints;
  }
  // Creating the store and each batch write at least once each.
  EXPECT_GE(killPoints, Batches + 1);
}

INSTANTIATE_TEST_SUITE_P(KillPoints, SqlitePrefsBatchKill, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& kind) {
                           return std::string(kind.param ? "AtEveryWriteAndSync" : "AtEverySync");
                         });

}  // namespace
}  // namespace klonkeroo
