/*
 * Plays the level's effects on one audio source. The public methods choose a clip, or a list from
 * which PlayAny draws one at random, together with a volume. They all end in Play, the single
 * place that uses the source, so Awake must have found it before anything is heard.
 */
#include "services/SoundManager.h"

#include "platform/engine/Debug.h"
#include "platform/engine/Random.h"

namespace klonkeroo {

namespace {

constexpr float kCheersVolume = 0.7f;

}  // namespace

void SoundManager::Awake() {
  // The manager that wakes last is the one callers reach.
  Instance = this;
  _source = GetComponent<AudioSource>();
  // Reported once here; afterwards Play skips each request without a word, so a missing source
  // costs the sound and nothing else.
  if (!_source)
    Debug::LogError("SoundManager on " + GetGameObject().Path() + " has no AudioSource to play on");
}

void SoundManager::PlayHitEnemy() {
  PlayAny(_batHitEnemy, 1.0f);
}
void SoundManager::PlayBreakeGlass() {
  PlayAny(_breakeGlass, 1.0f);
}
void SoundManager::PlayBallHit() {
  PlayAny(_ballHit, 1.0f);
}
void SoundManager::PlayBarrelExplode() {
  PlayAny(_barrelExplode, 1.0f);
}
void SoundManager::PlayWoodBarrelExplode() {
  PlayAny(_woodBarrelSmash, 1.0f);
}
void SoundManager::PlayMoney() {
  PlayAny(_money, 1.0f);
}
void SoundManager::PlayMoneyChest() {
  Play(_moneyChest, 1.0f);
}
void SoundManager::PlayRocketThrow() {
  Play(_rocketThrow, 1.0f);
}
void SoundManager::PlayCheers() {
  PlayAny(_cheers, kCheersVolume);
}
void SoundManager::PlayHitBox() {
  Play(_batHitBox, 1.0f);
}
void SoundManager::PlayDie() {
  Play(_playerDie, 1.0f);
}
void SoundManager::PlayFinish() {
  Play(_playerOnFinish, 1.0f);
}
void SoundManager::PlayOpenSkin() {
  Play(_openSkin, 1.0f);
}
void SoundManager::PlayRandomSkin() {
  PlayAny(_randomSkin, 1.0f);
}
void SoundManager::PlayWhoosh() {
  Play(_batWhoosh, 1.0f);
}
// The volume is passed on as given, with no clamping.
void SoundManager::PlayThud(float volume) {
  Play(_bodyThud, volume);
}

void SoundManager::Play(const AudioClip& clip, float volumeScale) {
  if (_source) _source->PlayOneShot(clip, volumeScale);
}

void SoundManager::PlayAny(const std::vector<AudioClip>& clips, float volumeScale) {
  // An empty list would index past its end; the content is wrong, the game goes on silently.
  if (clips.empty()) {
    Debug::LogError("SoundManager on " + GetGameObject().Path() +
                    " was asked for a sound from an empty list");
    return;
  }
  // A list of three needs an index from 0 to 2, so this relies on Range leaving out its upper
  // bound.
  Play(clips[static_cast<std::size_t>(Random::Range(0, static_cast<std::int32_t>(clips.size())))],
       volumeScale);
}

}  // namespace klonkeroo
