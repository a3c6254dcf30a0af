/*
 * Holds the one current Platform; installing another destroys the previous one, so references from
 * CurrentPlatform must not be kept across InstallPlatform.
 */
#include "framework/ui/Peers.h"

namespace fw::ui {
namespace {
std::unique_ptr<Platform>& Installed() {
  static std::unique_ptr<Platform> platform;
  return platform;
}
}  // namespace

Platform& CurrentPlatform() {
  auto& platform = Installed();
  if (!platform) platform = CreateGtkPlatform();
  return *platform;
}

void InstallPlatform(std::unique_ptr<Platform> platform) { Installed() = std::move(platform); }

}  // namespace fw::ui
