#pragma once

namespace klonkeroo {

// Short vibrations that accompany a tap, a kill, a win and a loss.
class HapticsService {
 public:
  virtual ~HapticsService() = default;
  virtual void Light() = 0;
  // The shortest: one on every kill.
  virtual void Tick() = 0;
  virtual void Success() = 0;
  virtual void Failure() = 0;
};

}  // namespace klonkeroo
