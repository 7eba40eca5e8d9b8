#pragma once

namespace klonkeroo {

// Short vibrations that accompany a tap, a win and a loss.
class HapticsService {
 public:
  virtual ~HapticsService() = default;
  virtual void Light() = 0;
  virtual void Success() = 0;
  virtual void Failure() = 0;
};

}  // namespace klonkeroo
