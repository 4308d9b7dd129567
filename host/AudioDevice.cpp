/*
 * Holds the installed device pointer, passes notices from play threads to whoever takes them, and
 * lets real-time play threads sleep on a condition variable that WakeSleepers can interrupt.
 */
#include <chrono>

#include "host/Audio.h"
#include "host/Clock.h"

namespace host {
namespace {

AudioDevice* g_audioDevice = nullptr;

}  // namespace

void AudioDevice::PostNotice(const std::string& textSjis) {
  std::lock_guard<std::mutex> lock(noticeMutex_);
  notices_.push_back(textSjis);
}

std::vector<std::string> AudioDevice::TakeNotices() {
  std::lock_guard<std::mutex> lock(noticeMutex_);
  std::vector<std::string> taken;
  taken.swap(notices_);
  return taken;
}

void RealTimeAudioDevice::ThreadSleep(double ms, const std::function<bool()>& wake) {
  std::unique_lock<std::mutex> lock(sleepMutex_);
  if (ms <= 0) return;
  sleepCv_.wait_for(lock, std::chrono::duration<double, std::milli>(ms), [&] { return wake && wake(); });
}

void RealTimeAudioDevice::WakeSleepers() {
  // The wake test runs under this mutex too, so a sleeper that has just found its condition false
  // is already waiting when the notification goes out and cannot miss it.
  std::lock_guard<std::mutex> lock(sleepMutex_);
  sleepCv_.notify_all();
}

void RealTimeAudioDevice::MainSleep(double ms) {
  if (ms > 0) GetClock().SleepFor(ms);
}

HeadlessAudioDevice& GetHeadlessAudioDevice() {
  static HeadlessAudioDevice device;
  return device;
}

AudioDevice& GetAudioDevice() { return g_audioDevice ? *g_audioDevice : GetHeadlessAudioDevice(); }

void SetAudioDevice(AudioDevice* device) { g_audioDevice = device; }

}  // namespace host
