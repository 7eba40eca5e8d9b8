#pragma once
// The level's sound effects. A scene holds one, reachable through Instance; every effect is a
// one-shot on the audio source of the same object, so effects overlap freely. Whether sound
// is on is the callers' business (they check the player's setting first): this plays
// whatever it is asked to.

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/objects/Component.h"

namespace klonkeroo {

class SoundManager : public Component {
 public:
  // Set when the scene object is created; reads as null once it is gone.
  static inline Ref<SoundManager> Instance;

  void Awake() override;

  void PlayHitEnemy();
  void PlayBreakeGlass();
  void PlayBallHit();
  void PlayBarrelExplode();
  void PlayWoodBarrelExplode();
  void PlayMoney();
  void PlayMoneyChest();
  void PlayRocketThrow();
  void PlayCheers();
  void PlayHitBox();
  void PlayDie();
  void PlayFinish();
  void PlayOpenSkin();
  void PlayRandomSkin();
  void PlayWhoosh();
  // A body landing, louder the harder it comes down (0..1).
  void PlayThud(float volume);

 private:
  friend void RegisterSoundTypes();

  void Play(const AudioClip& clip, float volumeScale);
  void PlayAny(const std::vector<AudioClip>& clips, float volumeScale);

  std::vector<AudioClip> _batHitEnemy;
  std::vector<AudioClip> _breakeGlass;
  std::vector<AudioClip> _ballHit;
  std::vector<AudioClip> _barrelExplode;
  std::vector<AudioClip> _money;
  std::vector<AudioClip> _woodBarrelSmash;
  AudioClip _moneyChest;
  AudioClip _rocketThrow;
  std::vector<AudioClip> _cheers;
  AudioClip _batHitBox;
  AudioClip _playerDie;
  AudioClip _playerOnFinish;
  AudioClip _openSkin;
  std::vector<AudioClip> _randomSkin;
  AudioClip _batWhoosh;
  AudioClip _bodyThud;

  Ref<AudioSource> _source;
};

}  // namespace klonkeroo
