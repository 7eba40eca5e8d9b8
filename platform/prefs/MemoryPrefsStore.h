#pragma once
// Saved progress that lives only as long as the object: for tests, and as the read cache of the
// on-disk store. Its writes never fail.

#include <map>

#include "platform/prefs/PrefsStore.h"

namespace klonkeroo {

class MemoryPrefsStore final : public PrefsStore {
 public:
  std::optional<std::int32_t> Find(const std::string& key) const override;
  bool SetInt(const std::string& key, std::int32_t value) override;
  bool DeleteKey(const std::string& key) override;
  bool DeleteAll() override;
  std::vector<std::pair<std::string, std::int32_t>> All() const override;
  const std::string& LastError() const override;

  bool Empty() const { return _values.empty(); }

 private:
  // std::less<std::string> compares bytes as unsigned char, which gives All() its byte order.
  std::map<std::string, std::int32_t> _values;
};

}  // namespace klonkeroo
